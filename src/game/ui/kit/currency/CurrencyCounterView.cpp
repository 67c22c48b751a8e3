/*
 * Shows one currency as an icon and a grouped amount, and raises taps with the currency set at
 * that moment. SetCurrency swaps the icon through an asynchronous load, while SetAmount writes the
 * text at once and keeps the number so that a language change can format it again. The button
 * listeners last from Awake to OnDestroy, but the language is observed just between OnEnable and
 * OnDisable.
 */
#include "game/ui/kit/currency/CurrencyCounterView.h"

#include "game/platform/localization/ILocalizationService.h"

#include "framework/services/MainInstaller.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/ui/kit/ViewSprites.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

namespace Quellmark {

namespace {
const Engine::TemplateClassRegistrar<CurrencyCounterView> registrar{"CurrencyCounterView"};

constexpr const char* IconSlotKey = "icon";
// The amount's right margin beside the plus and without it.
constexpr float MarginBesidePlus = 96;
constexpr float Margin = 24;

} // namespace

void CurrencyCounterView::DescribeReferences(Engine::ReferenceList<CurrencyCounterView>& list)
{
    list.Required("iconImage", &CurrencyCounterView::_iconImage);
    list.Required("amountText", &CurrencyCounterView::_amountText);
    list.Optional("button", &CurrencyCounterView::_button);
    list.Optional("plusButton", &CurrencyCounterView::_plusButton);
}

void CurrencyCounterView::Awake()
{
    if (_button)
        _button->AddListener({this, &CurrencyCounterView::OnClicked});
    if (_plusButton)
        _plusButton->AddListener({this, &CurrencyCounterView::OnPlusClicked});
}

void CurrencyCounterView::OnDestroy()
{
    if (_button)
        _button->RemoveListener({this, &CurrencyCounterView::OnClicked});
    if (_plusButton)
        _plusButton->RemoveListener({this, &CurrencyCounterView::OnPlusClicked});
    if (_sprites)
        _sprites->Dispose();
}

// The previous sprite stays on the image until the new one arrives. The amount is untouched, so a
// caller that changes the currency must set the amount too.
void CurrencyCounterView::SetCurrency(StageRewardType currency)
{
    _currency = currency;
    const auto row = CurrencyIconView::TryGetDescriptor(currency);
    _iconImage->SetEnabled(row.has_value());
    if (row)
        (void)LoadIconAsync(currency, row->IconAddressable);
}

// The address is taken by value because the caller's row is gone by the time a suspended load
// resumes. If one currency is set and then another, a late first icon no longer matches _currency
// and is discarded.
Engine::Task<> CurrencyCounterView::LoadIconAsync(StageRewardType currency, std::string address)
{
    auto sprite = co_await ViewSprites::LoadSlotAsync(ViewSprites::EnsureScope(_sprites), IconSlotKey,
                                                      std::move(address), DestroyToken());
    // A newer currency's icon wins.
    if (sprite && currency == _currency)
        _iconImage->SetSprite(std::move(sprite));
}

void CurrencyCounterView::SetAmount(std::int64_t amount)
{
    _amount = amount;
    // No decimals: 1234567 reads 1,234,567 where commas group the thousands.
    _amountText->SetText(Engine::Format("{0:N0}", amount));
}

void CurrencyCounterView::OnEnable()
{
    _localization = Tavrik::Services::MainInstaller::ResolveOrNull<ILocalizationService>();
    if (_localization)
        _localization->CurrentLanguage().Observe({this, &CurrencyCounterView::OnLanguageChanged});
}

void CurrencyCounterView::OnDisable()
{
    // Unsubscribes from the same instance that OnEnable subscribed to, then lets go of it; the
    // next OnEnable resolves the service afresh.
    if (_localization)
        _localization->CurrentLanguage().StopObserving({this, &CurrencyCounterView::OnLanguageChanged});
    _localization.reset();
}

void CurrencyCounterView::OnLanguageChanged(const Language&, const Language&)
{
    // Until SetAmount has run there is no number to format and the label keeps its text. Zero does
    // count as an amount, since the optional is tested for presence, not value.
    if (_amount)
        SetAmount(*_amount);
}

void CurrencyCounterView::SetPlusVisible(bool visible)
{
    if (!_plusButton)
        return;
    if (_plusButton->Owner().IsActiveSelf() != visible)
        _plusButton->Owner().SetActive(visible);
    // The amount takes the room that a hidden plus leaves.
    auto amount = _amountText->Owner().GetComponent<Engine::Ui::RectTransform>();
    // The margin is an inset from the right, hence the minus: -96 with the plus, -24 without. The
    // vertical offset is carried over.
    amount->SetOffsetMax({-(visible ? MarginBesidePlus : Margin), amount->OffsetMax().Y});
}

void CurrencyCounterView::OnClicked()
{
    Clicked.InvokeLoggingFailures("CurrencyCounter", _currency);
}

void CurrencyCounterView::OnPlusClicked()
{
    PlusClicked.InvokeLoggingFailures("CurrencyCounter", _currency);
}

} // namespace Quellmark
