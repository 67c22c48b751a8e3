/*
 * Checks the deck rules that turn card and module data into what the player reads: ranks and
 * stars, descriptions, icon addresses, which cards are listed and in what order. The functions are
 * called directly, and two small fakes stand in for the localization and the module service. The
 * echoing localization lets a test write a format string as the key and see exactly how its places
 * are filled.
 */
#include "game/contracts/modes/IArkModuleService.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/modes/ark/ui/deck/ArkDeckTexts.h"
#include "game/modes/ark/ui/deck/ArkLobbyDeckPresenter.h"
#include "game/modes/ark/ui/deck/ArkUnitDisplayRank.h"
#include "game/modes/ark/ui/deck/ArkUnitEditPopupPresenter.h"
#include "game/platform/localization/ILocalizationService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <tuple>

namespace Quellmark::Ui {
namespace {

// Writes a key's text as the key itself, with its arguments filled in.
class EchoLocalization final : public ILocalizationService
{
public:
    Tavrik::DataExtensions::ObservableField<Language>& CurrentLanguage() override { return _language; }
    std::string Get(std::string_view key) const override { return std::string(key); }
    std::string Get(std::string_view key, std::span<const Engine::FormatArg> args) const override
    {
        return Engine::FormatComposite(key, args);
    }
    std::optional<std::string> TryGet(std::string_view key) const override { return std::string(key); }
    void SetLanguage(Language) override {}
    Engine::NumberCulture NumberFormat() const override { return {}; }

private:
    Tavrik::DataExtensions::ObservableField<Language> _language;
};

TEST(ArkUnitDisplayRankTest, FourCardsMakeARankAndStarsCountWithinItUntilAllTwelveAreFull)
{
    // Each row holds placed cards, rank and stars. Seven cards are one full four and three over,
    // so rank 2 with 3 stars. Twelve would begin a fourth rank but stay at rank 3 with 4 stars,
    // and a negative count is taken as none.
    const std::array cases{std::tuple{0, 1, 0}, std::tuple{3, 1, 3},  std::tuple{4, 2, 0},  std::tuple{7, 2, 3},
                           std::tuple{8, 3, 0}, std::tuple{11, 3, 3}, std::tuple{12, 3, 4}, std::tuple{-2, 1, 0}};
    for (const auto& [placed, rank, stars] : cases)
    {
        EXPECT_EQ(ArkUnitDisplayRank::GetDisplayRank(placed), rank) << placed;
        EXPECT_EQ(ArkUnitDisplayRank::GetStarCount(placed), stars) << placed;
    }
    EXPECT_EQ(ArkUnitDisplayRank::CountPlacedCards(nullptr, 1), 0);
}

TEST(ArkDeckTextsTest, AModuleDescriptionTakesItsValuesInOrderAndAnEmptyListLeavesItAsWritten)
{
    EchoLocalization localization;
    ArkModuleConfig module;
    module.DescriptionKey = "deal {0}% more for {1} s";
    // The values are split at the bar and fill the places by position: 10 goes to {0} and 5 to
    // {1}.
    module.EffectValues = "10|5";
    EXPECT_EQ(ArkDeckTexts::ModuleDescription(&localization, module), "deal 10% more for 5 s");
    module.EffectValues.clear();
    EXPECT_EQ(ArkDeckTexts::ModuleDescription(&localization, module), "deal {0}% more for {1} s");
    // A part left empty keeps the places of those after it.
    module.EffectValues = "|7";
    EXPECT_EQ(ArkDeckTexts::ModuleDescription(&localization, module), "deal % more for 7 s");
    // Without a localization the bare key comes back, and without a key the result is empty.
    EXPECT_EQ(ArkDeckTexts::ModuleDescription(nullptr, module), module.DescriptionKey);
    module.DescriptionKey.clear();
    EXPECT_EQ(ArkDeckTexts::ModuleDescription(&localization, module), "");
}

TEST(ArkDeckTextsTest, ACardWithoutItsOwnPictureShowsItsTargetsAndTheBunkerIsTargetZero)
{
    ArkCardConfig card;
    card.TargetUnitId = 12;
    EXPECT_EQ(ArkDeckTexts::CardIconAddress(card), "Sprites/Units/12");
    // The card still has its target unit, so this shows that its own picture goes before the
    // unit's.
    card.IconAddressable = "Sprites/Cards/Spark";
    EXPECT_EQ(ArkDeckTexts::CardIconAddress(card), "Sprites/Cards/Spark");
    // The bunker's zero has a picture like any unit, and -1 yields no address.
    EXPECT_EQ(ArkDeckTexts::UnitIconAddress(0), "Sprites/Units/0");
    EXPECT_EQ(ArkDeckTexts::UnitIconAddress(-1), "");
}

TEST(ArkUnitEditInventoryTest, ACardThatDoesNothingIsLeftOutAndTheOwnedAreListedMostOwnedFirst)
{
    ArkCardConfig card;
    // One part other than zero is enough for an effect. Spaces around a number do not matter, and
    // a part that is no number, such as x, counts as nothing.
    const std::array cases{std::pair{"", false},    std::pair{"0", false},    std::pair{"0| 0.0", false},
                           std::pair{"x|0", false}, std::pair{"0|2.5", true}, std::pair{" 10 ", true}};
    for (const auto& [values, effective] : cases)
    {
        card.EffectValues = values;
        EXPECT_EQ(ArkUnitEditPopupPresenter::HasEffect(card), effective) << values;
    }

    auto entry = [](std::int32_t id, std::int32_t owned) {
        ArkUnitEditPopupPresenter::InventoryEntry e;
        e.Card.Id = id;
        e.OwnedCount = owned;
        return e;
    };
    // Card 90 leads with 7 owned. Cards 40 and 12 tie at 5, and the lower id goes first. The tie
    // needs a rule because std::sort does not keep equal entries in their old order.
    std::vector entries{entry(40, 5), entry(12, 5), entry(90, 7)};
    std::sort(entries.begin(), entries.end(), &ArkUnitEditPopupPresenter::OwnedOrder);
    EXPECT_EQ(entries[0].Card.Id, 90);
    EXPECT_EQ(entries[1].Card.Id, 12);
    EXPECT_EQ(entries[2].Card.Id, 40);
}

// Owns the modules it is given, in grant order, and holds some of them active.
class HeldModules final : public Contracts::IArkModuleService
{
public:
    // The test fills both lists directly, since granting and activating do nothing in this fake.
    const std::vector<std::int32_t>& OwnedModules() const override { return owned; }
    const std::vector<std::int32_t>& ActiveModules() const override { return active; }
    bool IsOwned(std::int32_t id) const override { return std::ranges::find(owned, id) != owned.end(); }
    bool IsActive(std::int32_t id) const override { return std::ranges::find(active, id) != active.end(); }
    void GrantModule(std::int32_t) override {}
    void MarkModuleSeen(std::int32_t) override {}
    bool SetActive(std::int32_t, bool) override { return false; }
    std::optional<float> TryGetActiveModuleEffectValue(ArkModuleEffectType, std::int32_t) const override
    {
        return std::nullopt;
    }
    std::int32_t GetActiveModuleCount() const override { return static_cast<std::int32_t>(active.size()); }

    std::vector<std::int32_t> owned;
    std::vector<std::int32_t> active;
};

TEST(ArkLobbyDeckTest, TheModuleRowShowsTheActiveModulesFirstEachStateByItsIds)
{
    HeldModules modules;
    // The grant order is mixed on purpose: 5 was granted before 3, yet the active part reads 3, 5
    // and the rest 1, 2, 9. So neither part follows the order of granting.
    modules.owned = {5, 2, 3, 9, 1};
    modules.active = {3, 5};
    EXPECT_EQ(ArkLobbyDeckPresenter::BuildOrderedModuleIds(modules), (std::vector<std::int32_t>{3, 5, 1, 2, 9}));
    // With none active the whole row is one run by ascending id.
    modules.active.clear();
    EXPECT_EQ(ArkLobbyDeckPresenter::BuildOrderedModuleIds(modules), (std::vector<std::int32_t>{1, 2, 3, 5, 9}));
}

} // namespace
} // namespace Quellmark::Ui
