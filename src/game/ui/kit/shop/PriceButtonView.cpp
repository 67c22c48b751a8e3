/*
 * Turns a price into a button's text, art and readiness for taps. The factories build a Price, and
 * SetPrice stores it and has it read twice: PriceText picks the wording by kind, and ApplyLook
 * picks the sprites and the interactable state. Awake fills the sprite list those looks draw on,
 * then applies the look once itself. While enabled, the view watches the language and rewrites
 * only the text, since the art does not depend on it.
 */
#include "game/ui/kit/shop/PriceButtonView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/MainInstaller.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/kit/SampleSprites.h"
#include "game/ui/kit/rewards/CurrencySpriteHelper.h"

#include <algorithm>

namespace Quellmark {

namespace {
const Engine::TemplateClassRegistrar<PriceButtonView> registrar{"PriceButtonView"};

// The key itself stands in where no texts are loaded, so that a missing text shows.
std::string Localized(std::string_view key)
{
    auto localization = Tavrik::Services::MainInstaller::ResolveOrNull<ILocalizationService>();
    return localization ? localization->Get(key) : std::string(key);
}

} // namespace

Price Price::Of(StageRewardType currency, std::int32_t amount, bool affordable)
{
    Price price;
    price.Kind = PriceKind::Currency;
    price.Currency = currency;
    price.Amount = amount;
    price.Affordable = affordable;
    return price;
}

Price Price::OfPlainAmount(StageRewardType currency, std::int32_t amount)
{
    // Affordable keeps its default of true here, so such a price takes taps.
    auto price = Of(currency, amount);
    price.GroupsDigits = false;
    return price;
}

Price Price::Ad(std::optional<std::string> label)
{
    Price price;
    price.Kind = PriceKind::Ad;
    price.Text = std::move(label);
    return price;
}

Price Price::Store(std::string localizedPrice)
{
    Price price;
    price.Kind = PriceKind::Store;
    price.Text = std::move(localizedPrice);
    return price;
}

Price Price::Free()
{
    // A default Price is already a free one: kind Free, affordable and without a text.
    return {};
}

Price Price::SoldOut(std::optional<std::string> label)
{
    Price price;
    price.Kind = PriceKind::SoldOut;
    price.Text = std::move(label);
    return price;
}

void PriceButtonView::DescribeReferences(Engine::ReferenceList<PriceButtonView>& list)
{
    list.Required("button", &PriceButtonView::_button);
    list.Required("priceText", &PriceButtonView::_priceText);
    list.Required("looks", &PriceButtonView::_looks);
}

void PriceButtonView::Awake()
{
    const auto sprites = SampleSprites::Take(_looks);
    // Copies at most as many sprites as there are slots. When the template lists fewer than nine,
    // the slots left over stay null, the grey in the last one among them.
    std::copy_n(sprites.begin(), std::min(sprites.size(), _lookSprites.size()), _lookSprites.begin());
    _priceText->SetRichText(true);
    ApplyLook();
}

void PriceButtonView::OnEnable()
{
    // The service is kept while the button is enabled, so that OnDisable stops observing on the
    // very instance that was observed here.
    _localization = Tavrik::Services::MainInstaller::ResolveOrNull<ILocalizationService>();
    if (_localization)
        _localization->CurrentLanguage().Observe({this, &PriceButtonView::OnLanguageChanged});
    // A change of language while the button was hidden shows once it is shown again.
    if (_priceSet)
        _priceText->SetText(PriceText());
}

void PriceButtonView::OnDisable()
{
    if (_localization)
        _localization->CurrentLanguage().StopObserving({this, &PriceButtonView::OnLanguageChanged});
    _localization.reset();
}

void PriceButtonView::OnLanguageChanged(const Language&, const Language&)
{
    // Before the first SetPrice, _price is the default free one; the flag keeps the word for
    // "free" from replacing the template's text.
    if (_priceSet)
        _priceText->SetText(PriceText());
}

bool PriceButtonView::TakesTaps() const
{
    // Compared as a signed number, so that a kind below zero is refused just like SoldOut and
    // anything above it.
    const auto kind = static_cast<std::int32_t>(_price.Kind);
    return kind >= 0 && kind < static_cast<std::int32_t>(PriceKind::SoldOut) && _price.Affordable;
}

void PriceButtonView::SetPrice(Price price)
{
    _price = std::move(price);
    _priceSet = true;
    _priceText->SetText(PriceText());
    ApplyLook();
}

std::string PriceButtonView::PriceText() const
{
    switch (_price.Kind)
    {
    case PriceKind::Currency:
        return CurrencySpriteHelper::FormatCost(_price.Currency, _price.Amount, _price.GroupsDigits);
    case PriceKind::Ad: return CurrencySpriteHelper::FormatAdFree(_price.Text);
    case PriceKind::Store: return _price.Text.value_or(std::string());
    // Localized looks the service up itself instead of using _localization, which is empty while
    // the button is disabled, so a price set on a hidden button gets its word too.
    case PriceKind::Free: return Localized(FreeKey);
    // Only an absent label falls back to the localized words; an empty one is shown as it is.
    case PriceKind::SoldOut: return _price.Text ? *_price.Text : Localized(SoldOutKey);
    }
    return {};
}

void PriceButtonView::ApplyLook()
{
    const auto& grey = _lookSprites.back();
    // A kind that no art is listed for, sold out among them, shows grey.
    const auto kind = static_cast<std::size_t>(_price.Kind);
    // The unsigned cast turns a negative kind into a huge number, so this one test also keeps the
    // indices below in range. Store (2) takes sprites 4 and 5, Free (3) takes 6 and 7, and the
    // grey sits at 8.
    const bool buyable = kind < static_cast<std::size_t>(PriceKind::SoldOut);
    const auto& normal = buyable ? _lookSprites[kind * 2] : grey;
    const auto& pressed = buyable ? _lookSprites[kind * 2 + 1] : grey;
    if (auto image = _button->TargetImage())
        image->SetSprite(normal);
    // An unaffordable price still gets its kind's normal and pressed sprites; its grey is the
    // third one, for the button that the next line makes non-interactable.
    _button->SetStateSprites(normal, pressed, grey);
    _button->SetInteractable(TakesTaps());
}

} // namespace Quellmark
