#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/MetaTypes.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
struct Sprite;
}

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

enum class Language : std::int32_t;

// How a price is paid, and so how its button looks: an amount of a currency of the game (gold, gems,
// Ark cores...) on blue, a rewarded ad on violet, the store's own price text on gold, free on green,
// and sold out on grey, which takes no taps.
enum class PriceKind : std::int32_t
{
    Currency = 0,
    Ad = 1,
    Store = 2,
    Free = 3,
    SoldOut = 4,
};

// A price as a shop cell or a purchase button shows it.
struct Price
{
    PriceKind Kind = PriceKind::Free;
    StageRewardType Currency = StageRewardType::None;
    std::int32_t Amount = 0;
    // The store's localized price, the label after the ad's icon (none reads as the localized "free"),
    // or the label of a sold-out price (none reads as the localized "sold out").
    std::optional<std::string> Text;
    // False greys the button and takes its taps away; callers that rather explain the shortfall on a
    // tap leave it true.
    bool Affordable = true;
    // False writes a currency's amount as plain digits ("1000"), where a screen's price is given so;
    // every other price groups its thousands as the player's language does.
    bool GroupsDigits = true;

    static Price Of(StageRewardType currency, std::int32_t amount, bool affordable = true);
    static Price OfPlainAmount(StageRewardType currency, std::int32_t amount);
    static Price Ad(std::optional<std::string> label = std::nullopt);
    static Price Store(std::string localizedPrice);
    static Price Free();
    // A label in place of "sold out", such as a bought track's "purchased".
    static Price SoldOut(std::optional<std::string> label = std::nullopt);
};

// A button that shows a price: the amount after its currency's inline icon, the ad's icon, the store's
// price, "free" or "sold out", each on the button art of its kind. The template lists that art under
// `looks` in PriceKind's order, a normal and a pressed sprite for each kind that can be bought, and last
// the grey of a sold-out or unaffordable price.
//
//     <Include template="kit/PriceButton" id="buyButton"/>
class PriceButtonView final : public Engine::TemplateBound<PriceButtonView>
{
public:
    static constexpr std::string_view FreeKey = LocalizationKeys::UiCommonFree;
    static constexpr std::string_view SoldOutKey = LocalizationKeys::UiCommonSoldOut;

    static void DescribeReferences(Engine::ReferenceList<PriceButtonView>& list);

    const Engine::Handle<Engine::Ui::Button>& Button() const { return _button; }
    const Price& Shown() const { return _price; }
    // False for a sold-out or unaffordable price.
    bool TakesTaps() const;

    void SetPrice(Price price);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Normal and pressed for currency, ad, store and free, then grey.
    static constexpr std::size_t LookSpriteCount = 9;

    std::string PriceText() const;
    void ApplyLook();
    // An amount's thousands and the "free" and "sold out" words follow the player's language.
    void OnLanguageChanged(const Language& previous, const Language& current);

    Engine::Handle<Engine::Ui::Button> _button;
    Engine::Handle<Engine::Ui::Label> _priceText;
    Engine::Handle<Engine::SceneObject> _looks;
    std::array<std::shared_ptr<Engine::Sprite>, LookSpriteCount> _lookSprites{};
    Price _price;
    std::shared_ptr<ILocalizationService> _localization;
    bool _priceSet = false;
};

} // namespace Quellmark
