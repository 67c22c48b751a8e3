/*
 * Binds the trait screen's widgets to their template names and puts small setters and text getters
 * over them. Each reference is registered as optional, so a template may lack a widget. The label
 * and button methods test the handle before using it: without the widget a setter does nothing and
 * a getter returns an empty string. The view holds no balances, costs or levels of its own; what
 * was last set lives in the labels alone.
 */
#include "game/meta/traits/ui/TraitView.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/UiAnimationUtility.h"
#include "game/ui/kit/lists/CellListView.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

namespace Quellmark {

void TraitView::DescribeReferences(Engine::ReferenceList<TraitView>& list)
{
    list.Optional("closeButton", &TraitView::_closeButton);
    list.Optional("normalCurrencyIcon", &TraitView::_normalCurrencyIcon);
    list.Optional("premiumCurrencyIcon", &TraitView::_premiumCurrencyIcon);
    list.Optional("totalUnitLevelLabel", &TraitView::_totalUnitLevelLabel);
    list.Optional("totalUnitLevelButton", &TraitView::_totalUnitLevelButton);
    list.Optional("helpButton", &TraitView::_helpButton);
    list.Optional("slotList", &TraitView::_slotList);
    list.Optional("normalRerollButton", &TraitView::_normalRerollButton);
    list.Optional("normalRerollCostIcon", &TraitView::_normalRerollCostIcon);
    list.Optional("normalRerollCostLabel", &TraitView::_normalRerollCostLabel);
    list.Optional("premiumRerollButton", &TraitView::_premiumRerollButton);
    list.Optional("premiumRerollCostIcon", &TraitView::_premiumRerollCostIcon);
    list.Optional("premiumRerollCostLabel", &TraitView::_premiumRerollCostLabel);
    list.Optional("refineEffect", &TraitView::_refineEffect);
}

// The dim belongs to the popup frame on the same object, not to this view's references, so it is
// looked up on every call and returned by value. Without a PopupFrame the result is an empty
// handle, which callers must test.
Engine::Handle<Engine::Ui::Button> TraitView::DimBackground() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void TraitView::SetTotalUnitLevel(std::int32_t totalLevel)
{
    if (_totalUnitLevelLabel)
        _totalUnitLevelLabel->SetText(Engine::FormatValue(totalLevel, "N0"));
}

void TraitView::SetNormalRerollCostText(std::string text)
{
    if (_normalRerollCostLabel)
        _normalRerollCostLabel->SetText(std::move(text));
}

void TraitView::SetPremiumRerollCostText(std::string text)
{
    if (_premiumRerollCostLabel)
        _premiumRerollCostLabel->SetText(std::move(text));
}

void TraitView::PlayRefineEffect()
{
    UiOneShotVfx::Play(_refineEffect);
}

void TraitView::SetRerollButtonsInteractable(bool interactable)
{
    // Walks over the addresses of the two handles, so none is copied. Each is tested by itself, so
    // a missing button does not stop the other from being set.
    for (const auto* button : {&_normalRerollButton, &_premiumRerollButton})
        if (*button)
            (*button)->SetInteractable(interactable);
}

// Returns the text as formatted by SetTotalUnitLevel, not the bare number.
std::string TraitView::TotalUnitLevelText() const
{
    return _totalUnitLevelLabel ? _totalUnitLevelLabel->Text() : std::string();
}

std::string TraitView::NormalRerollCostText() const
{
    return _normalRerollCostLabel ? _normalRerollCostLabel->Text() : std::string();
}

std::string TraitView::PremiumRerollCostText() const
{
    return _premiumRerollCostLabel ? _premiumRerollCostLabel->Text() : std::string();
}

} // namespace Quellmark
