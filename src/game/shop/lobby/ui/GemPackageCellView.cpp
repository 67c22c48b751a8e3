/*
 * Shows a gem package: its grade, amount, first-purchase bonus and store price. SetPackage fills
 * the contents, while SetPrice takes the price separately as ready-made text, so either can be
 * refreshed alone. The parts are optional, and the setters skip those that the cell lacks.
 */
#include "game/shop/lobby/ui/GemPackageCellView.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/LocalizedTextView.h"
#include "game/ui/kit/shop/PriceButtonView.h"

namespace Quellmark::Shop {

namespace {

const Engine::TemplateClassRegistrar<GemPackageCellView> registrar{"GemPackageCellView"};

} // namespace

void GemPackageCellView::DescribeReferences(Engine::ReferenceList<GemPackageCellView>& list)
{
    DescribeCellReferences(list);
    list.Optional("gradeLabel", &GemPackageCellView::_gradeLabel);
    list.Optional("amountText", &GemPackageCellView::_amountText);
    list.Optional("bonusText", &GemPackageCellView::_bonusText);
    list.Optional("firstPurchaseBadge", &GemPackageCellView::_firstPurchaseBadge);
    list.Optional("effectObject", &GemPackageCellView::_effectObject);
}

void GemPackageCellView::SetPackage(std::string productId, std::string gradeLabelKey, std::int32_t baseAmount,
                                    bool firstPurchaseAvailable)
{
    _productId = std::move(productId);
    if (_gradeLabel)
        _gradeLabel->SetKey(std::move(gradeLabelKey));
    // The same formatted amount serves both labels, so a package of 500 shows 500 and, while the
    // first purchase is available, +500 as its bonus.
    const auto amount = Engine::FormatArg(baseAmount).ToString("N0");
    SetPlainText(_amountText, amount);
    if (_bonusText)
    {
        // The label's whole object is switched, so a bonus text left from an earlier call is
        // hidden along with it.
        _bonusText->Owner().SetActive(firstPurchaseAvailable);
        if (firstPurchaseAvailable)
            SetPlainText(_bonusText, "+" + amount);
    }
    SetPartActive(_firstPurchaseBadge, firstPurchaseAvailable);
}

void GemPackageCellView::SetPrice(std::string localizedPrice)
{
    if (!PriceButton())
        return;
    // Read before the price is set and applied again afterwards, so a price that arrives late
    // doesn't change whether the button can be pressed.
    const bool interactable = PriceButton()->Button() && PriceButton()->Button()->IsInteractable();
    PriceButton()->SetPrice(Price::Store(std::move(localizedPrice)));
    SetInteractable(interactable);
}

void GemPackageCellView::SetEffectActive(bool active)
{
    SetPartActive(_effectObject, active);
}

void GemPackageCellView::SetInteractable(bool interactable)
{
    if (PriceButton() && PriceButton()->Button())
        PriceButton()->Button()->SetInteractable(interactable);
}

} // namespace Quellmark::Shop
