/*
 * Exercises the deck services together over one save: slot and rank unlocks, bans, modules,
 * upgrades, card placement, the deck check and the battle effects. A test fills the tables, calls
 * Make to wire the services, and then acts through them. Results are read from the save record,
 * the wallet, the toasts, the red dots and the message log. The services share the record and the
 * wallet, so a purchase or grant in one shows in the others. Tests also write to the record
 * directly, and then publish the season message to have the dots worked out again.
 */
#include "framework/services/MainInstaller.h"
#include "game/data/commands/ProfileCommands.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/messages/EventMessages.h"
#include "game/data/support/BatchLog.h"
#include "game/modes/ark/ArkLobbyFakes.h"
#include "game/modes/ark/deck/ArkCardService.h"
#include "game/modes/ark/deck/ArkDeckRules.h"
#include "game/modes/ark/modules/ArkModuleService.h"
#include "game/modes/ark/season/ArkBanService.h"
#include "game/modes/ark/slots/ArkUnitSlotService.h"
#include "game/modes/ark/stats/ArkStatService.h"
#include "game/modes/ark/stats/ArkUpgradeService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/server/wire/ArkRecords.h"

#include <gtest/gtest.h>

namespace Quellmark::Modes {
namespace {

using Tavrik::Services::MainInstaller;

// No texts are loaded, so a toast shows its key inside this marker, and the tests can compare keys
// instead of wording.
const std::string Missing = "[MISSING:";

std::string Toast(std::string_view key)
{
    return Missing + std::string(key) + "]";
}

ArkModuleConfig Module(std::int32_t id, ArkModuleEffectType type, std::string values)
{
    ArkModuleConfig row;
    row.Id = id;
    row.EffectType = type;
    row.EffectValues = std::move(values);
    row.Weight = 10;
    return row;
}

// Each card raises damage by 10 unless a test overwrites its effects. The default count of -1 sets
// no limit: card 11 below is placed twice.
ArkCardConfig Card(std::int32_t id, ArkCardType type, std::int32_t target, std::int32_t rank, std::string parents = "",
                   std::int32_t maxCount = -1)
{
    ArkCardConfig row;
    row.Id = id;
    row.CardType = type;
    row.TargetUnitId = target;
    row.CardRank = rank;
    row.ParentCardIds = std::move(parents);
    row.MaxCount = maxCount;
    row.EffectTypes = "CommonIncreaseDamage";
    row.EffectValues = "10";
    row.Weight = 10;
    return row;
}

// The deck services over one save: modules, bans, slots, cards, stats and upgrades, made as the
// composition makes them once the tables are in place.
class ArkDeckTest : public ::testing::Test, protected ::Testing::ArkLobbyGround
{
protected:
    ArkDeckTest()
    {
        // The services find the red dots and the broker in the locator.
        MainInstaller::Bind<Contracts::IRedDotService>(
            std::shared_ptr<Contracts::IRedDotService>(&RedDots, [](Contracts::IRedDotService*) {}));
        // The empty deleters matter: the fixture owns both objects, and an ordinary shared pointer
        // would delete them when the locator lets go.
        MainInstaller::Bind<Tavrik::Services::IMessageBrokerService>(
            std::shared_ptr<Tavrik::Services::IMessageBrokerService>(&Log,
                                                                     [](Tavrik::Services::IMessageBrokerService*) {}));
        std::vector<UnitConfig> units;
        for (std::int32_t id : {4, 1, 3, 2, 5})
        {
            UnitConfig unit;
            unit.Id = id;
            units.push_back(unit);
        }
        ::Testing::PutArkRows(Configs, units);
    }
    // Runs before the members and the base are destroyed, so the locator does not keep pointers
    // into a fixture that is gone.
    ~ArkDeckTest() override { MainInstaller::Clean(); }

    // Call it after the tables and the starting record are in place. The order is fixed by the
    // pointers handed on: bans to slots, slots to cards, modules and cards to stats, and modules
    // and stats to upgrades.
    void Make()
    {
        modules = std::make_unique<ArkModuleService>(&Configs, &Store, &ArkWalletCommands);
        bans = std::make_unique<ArkBanService>(&Configs);
        bans->Clear();
        slots = std::make_unique<ArkUnitSlotService>(ArkUnitSlotServiceDependencies{
            .ConfigsProvider = &Configs,
            .DataService = &Store,
            .WalletCommandService = &ArkWalletCommands,
            .ArkWallet = &ArkWallet,
            .ToastService = &Toasts,
            .LocalizationService = &Localization,
            .BanService = bans.get(),
            .MessageBroker = &Log,
            .RedDotService = &RedDots,
        });
        cards = std::make_unique<ArkCardService>(&Configs, &Store, &Toasts, &Localization, slots.get(), &RedDots, &Log);
        stats = std::make_unique<ArkStatService>(&Configs, &Store, modules.get(), cards.get());
        upgrades = std::make_unique<ArkUpgradeService>(ArkUpgradeServiceDependencies{
            .ConfigsProvider = &Configs,
            .DataService = &Store,
            .StatService = stats.get(),
            .ModuleService = modules.get(),
            .ArkWallet = &ArkWallet,
            .WalletCommandService = &ArkWalletCommands,
            .RedDotService = &RedDots,
            .ToastService = &Toasts,
            .LocalizationService = &Localization,
            .MessageBroker = &Log,
            .PersistGate = &Batches,
        });
    }

    // Through the command, as every change of an Ark currency goes.
    void Gold(std::int32_t amount)
    {
        // Sets the balance instead of adding to it: the command gets the difference, which may be
        // negative. With 99 in the wallet, Gold(100) adds 1.
        ArkWalletCommands.ExecuteCommand(
            AddArkCurrencyCommand{.Type = ArkCurrencyType::ArkGold, .Amount = amount - ArkWallet.ArkGold().Value()});
    }
    std::int32_t Dot(std::string_view path) { return RedDots.GetValue(std::string(path)); }
    void Watch(std::string_view path) { RedDots.RegisterNode(std::string(path)); }

    // The order follows the dependencies, so destruction in reverse takes each service down before
    // those it was given.
    std::unique_ptr<ArkModuleService> modules;
    std::unique_ptr<ArkBanService> bans;
    std::unique_ptr<ArkUnitSlotService> slots;
    std::unique_ptr<ArkCardService> cards;
    std::unique_ptr<ArkStatService> stats;
    std::unique_ptr<ArkUpgradeService> upgrades;
    ::Testing::BatchLog Batches{Store};
};

TEST_F(ArkDeckTest, WithoutAnOptionRowPositions1_3_0_4Cost100_500_1000And1500ArkGold)
{
    Watch(Contracts::RedDotPaths::Lobby_Ark_SlotUnlock);
    Make();
    EXPECT_EQ(slots->UnlockedSlots(), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(Dot(Contracts::RedDotPaths::Lobby_Ark_SlotUnlock), 0);
    // One short of the first price: the purchase is refused with a toast and the 99 stay.
    Gold(99);
    EXPECT_FALSE(slots->UnlockNextSlot());
    EXPECT_EQ(TakeToasts(), (std::vector<std::string>{Toast(LocalizationKeys::ToastArkGoldInsufficient)}));
    EXPECT_EQ(ArkWallet.ArkGold().Value(), 99);

    std::vector<ArkSlotUnlock> bought;
    for (std::int32_t price : {100, 500, 1000, 1500})
    {
        Gold(price);
        EXPECT_EQ(Dot(Contracts::RedDotPaths::Lobby_Ark_SlotUnlock), 1) << "any Ark currency change re-checks it";
        // The offer is read before buying, because the purchase moves it on to the next position.
        bought.push_back(*slots->TryGetNextSlotUnlock());
        ASSERT_TRUE(slots->UnlockNextSlot());
        EXPECT_EQ(ArkWallet.ArkGold().Value(), 0) << "exactly the price leaves nothing";
    }
    EXPECT_EQ(bought, (std::vector<ArkSlotUnlock>{{1, 100}, {3, 500}, {0, 1000}, {4, 1500}}));
    EXPECT_EQ(slots->UnlockedSlots(), (std::vector<std::int32_t>{2, 1, 3, 0, 4}));
    EXPECT_FALSE(slots->TryGetNextSlotUnlock());
    EXPECT_FALSE(slots->UnlockNextSlot());
    EXPECT_EQ(TakeToasts(), (std::vector<std::string>{Toast(LocalizationKeys::ToastArkSlotNoMore)}));

    // The ranks cost 500 and 1,000; the bunker has its ranks too.
    EXPECT_EQ(slots->GetUnitRank(0), 1);
    EXPECT_EQ(slots->TryGetRankUnlockCost(0), 500);
    // 500 for rank 2 and 1,000 for rank 3, so two unlocks use up the balance exactly.
    Gold(1500);
    ASSERT_TRUE(slots->UnlockNextRank(0));
    ASSERT_TRUE(slots->UnlockNextRank(0));
    EXPECT_EQ(slots->GetUnitRank(0), 3);
    EXPECT_EQ(Record().UnitConfigurations.front().UnlockedRankLevel, 3);
    // The wallet is empty here, yet the toast names the top rank: that check comes before the
    // price.
    EXPECT_FALSE(slots->UnlockNextRank(0));
    EXPECT_EQ(TakeToasts(), (std::vector<std::string>{Toast(LocalizationKeys::ToastArkRankMax)}));
    EXPECT_EQ(ArkWallet.ArkGold().Value(), 0);

    // A new season empties the positions and zeroes the gold without a currency message; the dot
    // follows the season's message and no longer offers position 1 to a player without gold.
    Record().UnlockedUnitSlots = {2};
    Gold(5000);
    EXPECT_EQ(Dot(Contracts::RedDotPaths::Lobby_Ark_SlotUnlock), 1);
    // Written past the command, so nothing tells the dot about it; it stays lit until the season
    // message below.
    ArkWallet.ArkGold().SetValue(0);
    Log.Publish(ArkSeasonStateChangedMessage{});
    EXPECT_EQ(Dot(Contracts::RedDotPaths::Lobby_Ark_SlotUnlock), 0);
}

TEST_F(ArkDeckTest, TheDeckRefusesUnit3TheBunkerSlotLockedAndBannedUnitsAndOneUnitTwice)
{
    // Two prices of 1 let Gold(2) open positions 1 and 3, while 0 stays locked for the checks
    // below.
    ArkOptionConfig cheap{.Id = 1, .SlotUnlockCost1 = 1, .SlotUnlockCost2 = 1};
    ::Testing::PutArkRows(Configs, std::vector<ArkOptionConfig>{cheap});
    Make();
    Gold(2);
    ASSERT_TRUE(slots->UnlockNextSlot());
    ASSERT_TRUE(slots->UnlockNextSlot());
    // Position 1 is open and empty, so the refusal is about the unit id, and it comes without a
    // toast.
    for (std::int32_t silent : {3, 0, -4})
        EXPECT_FALSE(slots->EquipUnit(1, silent));
    EXPECT_TRUE(TakeToasts().empty());
    // Position 2 belongs to the bunker and can be neither filled nor emptied; position 0 is still
    // locked.
    EXPECT_FALSE(slots->EquipUnit(2, 4));
    EXPECT_FALSE(slots->UnequipUnit(2));
    EXPECT_FALSE(slots->EquipUnit(0, 4));
    EXPECT_EQ(TakeToasts(), (std::vector<std::string>{Toast(LocalizationKeys::ToastArkBunkerSlotFixed),
                                                      Toast(LocalizationKeys::ToastArkBunkerSlotFixed),
                                                      Toast(LocalizationKeys::ToastArkSlotLocked)}));

    // Position 3 is filled before position 1, so the battle order {5, 4} can be told apart from
    // the order by position.
    ASSERT_TRUE(slots->EquipUnit(3, 5));
    ASSERT_TRUE(slots->EquipUnit(1, 4));
    EXPECT_FALSE(slots->EquipUnit(3, 4));
    EXPECT_EQ(TakeToasts(), (std::vector<std::string>{Toast(LocalizationKeys::ToastArkUnitAlreadyEquipped)}));
    // Of the five units, 4 and 5 are placed and 3 cannot be used in the deck, which leaves 1 and
    // 2.
    EXPECT_EQ(slots->GetSelectableUnitIds(), (std::vector<std::int32_t>{1, 2}));
    // In the order the positions were first equipped.
    EXPECT_EQ(slots->GetBattleUnitIds(), (std::vector<std::int32_t>{5, 4}));

    // A unit banned after it was placed stays placed but leaves the battle and the choice.
    Server::ArkSeasonData season;
    // The season data sets nothing for units, so the bans on 5 and 2 come from the ForcedBan rows,
    // whose weight is 0.
    season.BannedModuleIds.emplace();
    ::Testing::PutArkRows(Configs, std::vector<ArkUnitBanConfig>{{.Id = 1, .UnitId = 5, .Weight = 0, .ForcedBan = 1},
                                                                 {.Id = 2, .UnitId = 2, .Weight = 0, .ForcedBan = 1}});
    // One banned unit is placed and one is not, which shows both effects: 5 leaves the battle list
    // but keeps its position, and 2 leaves the choice.
    bans->SetBans(season);
    EXPECT_EQ(slots->GetEquippedUnit(3), 5);
    EXPECT_EQ(slots->GetBattleUnitIds(), (std::vector<std::int32_t>{4}));
    EXPECT_EQ(slots->GetSelectableUnitIds(), (std::vector<std::int32_t>{1}));
    ASSERT_TRUE(slots->UnequipUnit(1));
    // Emptying an empty or a locked position reports false.
    EXPECT_FALSE(slots->UnequipUnit(1));
    EXPECT_FALSE(slots->UnequipUnit(0));
    // Unit 5 still sits in position 3, so equipping here also replaces the unit that was there.
    EXPECT_TRUE(slots->EquipUnit(3, 4)) << "once unequipped, the unit may move";
}

TEST_F(ArkDeckTest, ModulesSumEveryActiveOneByPositionAndPayTheirGemBonusOnlyForLaterModules)
{
    ::Testing::PutArkRows(Configs, std::vector<ArkModuleConfig>{
                                       Module(1, ArkModuleEffectType::PeriodicHealthRegen, "30|5"),
                                       Module(2, ArkModuleEffectType::PeriodicHealthRegen, " 20 | 3 "),
                                       Module(3, ArkModuleEffectType::PeriodicHealthRegen, "7"),
                                       Module(4, ArkModuleEffectType::ModuleGainGemBonus, "2.5"),
                                       Module(5, ArkModuleEffectType::ModuleGainGemBonus, "1|x"),
                                       Module(6, ArkModuleEffectType::ArkGoldRewardBonus, "10"),
                                   });
    Watch(Contracts::RedDotPaths::ArkModuleNewLeaf(1));
    Make();
    modules->GrantModule(1);
    modules->GrantModule(2);
    modules->GrantModule(3);
    // Values are added by position across the active modules, with spaces trimmed: 30 + 20 + 7 =
    // 57.
    EXPECT_EQ(modules->TryGetActiveModuleEffectValue(ArkModuleEffectType::PeriodicHealthRegen, 0), 57.0f);
    // Module 3 has no second value and adds nothing: 5 + 3 = 8.
    EXPECT_EQ(modules->TryGetActiveModuleEffectValue(ArkModuleEffectType::PeriodicHealthRegen, 1), 8.0f);
    // A position that no module fills gives no value at all, which callers can tell from a sum of
    // 0.
    EXPECT_FALSE(modules->TryGetActiveModuleEffectValue(ArkModuleEffectType::PeriodicHealthRegen, 2));
    EXPECT_FALSE(modules->TryGetActiveModuleEffectValue(ArkModuleEffectType::None, 0));
    EXPECT_FALSE(modules->TryGetActiveModuleEffectValue(ArkModuleEffectType::PeriodicHealthRegen, -1));
    EXPECT_EQ(Dot(Contracts::RedDotPaths::ArkModuleNewLeaf(1)), 1);
    modules->MarkModuleSeen(1);
    EXPECT_EQ(Dot(Contracts::RedDotPaths::ArkModuleNewLeaf(1)), 0);

    ASSERT_TRUE(modules->SetActive(1, false));
    // Module 1 takes its 5 out of the sum, 8 - 5 = 3, but stays owned and can be switched on again
    // below.
    EXPECT_EQ(modules->TryGetActiveModuleEffectValue(ArkModuleEffectType::PeriodicHealthRegen, 1), 3.0f);
    EXPECT_EQ(modules->GetActiveModuleCount(), 2);
    EXPECT_TRUE(modules->IsOwned(1));
    EXPECT_FALSE(modules->SetActive(6, true)) << "a module not owned cannot be switched on";
    EXPECT_TRUE(modules->SetActive(1, true));

    // The gem bonus module pays nothing for itself, 2 gems (2.5) for the next, and 2.5 + 1 rounds to 4.
    modules->GrantModule(4);
    // The bonus is taken from the modules held before the grant, so the first bonus module finds
    // none.
    EXPECT_EQ(ArkWallet.ArkGem().Value(), 0);
    modules->GrantModule(5);
    // Halves go to the even number: 2.5 becomes 2 here, and 3.5 becomes 4 for module 6, which
    // makes 2 + 4 = 6 gems.
    EXPECT_EQ(ArkWallet.ArkGem().Value(), 2);
    // An unreadable part becomes 0 instead of being dropped, so the values after it would keep
    // their positions.
    EXPECT_EQ(ArkModuleService::ParseEffectValues("1|x"), (std::vector<float>{1.0f, 0.0f}));
    modules->GrantModule(6);
    EXPECT_EQ(ArkWallet.ArkGem().Value(), 6);
    modules->GrantModule(6);
    modules->GrantModule(99);
    EXPECT_EQ(ArkWallet.ArkGem().Value(), 6) << "an owned or unknown module grants nothing";
    EXPECT_EQ(modules->OwnedModules(), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));

    // A new season's reset empties the marks; the message clears their dots.
    Watch(Contracts::RedDotPaths::ArkModuleNewLeaf(2));
    Record().NewModuleIds.clear();
    // The dot is lit by hand while the record has no new modules, so only a fresh look at the
    // record can clear it.
    RedDots.SetLeafValue(Contracts::RedDotPaths::ArkModuleNewLeaf(2), 1);
    Log.Publish(ArkSeasonStateChangedMessage{});
    EXPECT_EQ(Dot(Contracts::RedDotPaths::ArkModuleNewLeaf(2)), 0);
}

TEST_F(ArkDeckTest, UpgradesShareOneLevelAndEachTrackPricesItsOwnCount)
{
    // Each row can be worked out from its level, 10 * level power and 1000 + level hit points, so
    // an expected number shows which level was used.
    std::vector<ArkAtkConfig> levels;
    for (std::int32_t level = 1; level <= 50; ++level)
        levels.push_back({.Id = level, .TechPower = 10 * level, .BunkerHp = 1000 + level});
    ::Testing::PutArkRows(Configs, levels);
    ::Testing::PutArkRows(Configs,
                          std::vector<ArkCostConfig>{
                              {.Id = 1, .CurrencyType = ArkCurrencyType::ArkGold, .Cost = 100, .IncreasePerUse = 20},
                              {.Id = 2, .CurrencyType = ArkCurrencyType::ArkGold, .Cost = 50, .IncreasePerUse = 0},
                              {.Id = 3, .CurrencyType = ArkCurrencyType::ArkGem, .Cost = 300, .IncreasePerUse = 0},
                              {.Id = 4, .CurrencyType = ArkCurrencyType::ArkGem, .Cost = 5, .IncreasePerUse = 1},
                          });
    ::Testing::PutArkRows(Configs, std::vector<ArkModuleConfig>{
                                       Module(1, ArkModuleEffectType::StatUpgradeGoldCostCap, "120"),
                                       Module(3, ArkModuleEffectType::CardCountAttackBonus, "5|2.5"),
                                   });
    ::Testing::PutArkRows(Configs, std::vector<ArkCardConfig>{Card(101, ArkCardType::Common, 0, 1)});
    for (auto path : {Contracts::RedDotPaths::Lobby_Ark_NormalUpgrade, Contracts::RedDotPaths::Lobby_Ark_SpecialUpgrade,
                      Contracts::RedDotPaths::Lobby_Ark_AttackUpgrade})
        Watch(path);
    // Kept as a reference and changed again after Make; the services see each change because they
    // read the record when asked.
    auto& record = Record();
    record.AtkLevel = 2;
    record.HpPremiumLevel = 1;
    Make();
    // The shared level is 1 plus all the upgrades bought: 1 + 2 + 1 = 4, which gives 40 tech
    // power.
    EXPECT_EQ(stats->UpgradeLevel(), 4);
    EXPECT_EQ(stats->TechPower(), 40);
    EXPECT_EQ(upgrades->GetNextTechPower(), 50);

    // Counters 2, 0, 1 (premium hit points): a premium hit-point upgrade raises both numbers.
    ArkWalletCommands.ExecuteCommand(AddArkCurrencyCommand{.Type = ArkCurrencyType::ArkGem, .Amount = 6});
    // Six gems are far from the 300 of the premium attack track, so its dot stays dark.
    EXPECT_EQ(Dot(Contracts::RedDotPaths::Lobby_Ark_AttackUpgrade), 0);
    // Marks the log so that only the saves made by this upgrade are looked at.
    const auto beforeUpgrade = Batches.Mark();
    // The premium hit-point track has one upgrade bought: 5 + 1 * 1 = 6, exactly the gems in the
    // wallet.
    ASSERT_TRUE(upgrades->TryUpgrade(true, true));
    const auto saves = Batches.BatchesSince(beforeUpgrade, "ArkProgressData");
    ASSERT_EQ(saves.size(), 2u) << "the spent gems, then the level";
    EXPECT_GT(saves[0], 0);
    // If the two saves went out in separate batches, an interruption between them could take the
    // gems without raising the level.
    EXPECT_EQ(saves[1], saves[0]) << "in one write batch";
    EXPECT_EQ(ArkWallet.ArkGem().Value(), 0);
    EXPECT_EQ(stats->UpgradeLevel(), 5);
    EXPECT_EQ(stats->TechPower(), 50);
    EXPECT_EQ(stats->BunkerMaxHp(), 1005);
    EXPECT_EQ(Log.Names.back(), "ArkStatUpgradedMessage");

    // A gold track of 100 + 20 a step with 3 bought costs 160; a cap module of 120 makes it 120.
    record.AtkLevel = 3;
    EXPECT_EQ(upgrades->GetUpgradeCost(false, false), 160);
    modules->GrantModule(1);
    EXPECT_EQ(upgrades->GetUpgradeCost(false, false), 120);
    EXPECT_EQ(upgrades->GetUpgradeCost(false, true), 300) << "a gem track is never capped";
    Gold(120);
    // 120 gold meets the capped price, so the normal and the attack dot light up. The special one
    // stays dark because no gems are left.
    EXPECT_EQ(Dot(Contracts::RedDotPaths::Lobby_Ark_NormalUpgrade), 1);
    EXPECT_EQ(Dot(Contracts::RedDotPaths::Lobby_Ark_AttackUpgrade), 1);
    EXPECT_EQ(Dot(Contracts::RedDotPaths::Lobby_Ark_SpecialUpgrade), 0);
    EXPECT_FALSE(upgrades->TryUpgrade(false, true));
    EXPECT_EQ(TakeToasts(), (std::vector<std::string>{Toast(LocalizationKeys::ToastArkGemInsufficient)}));

    // 23 copies, 5 a step at 2.5 tech power: 4 steps, 10 more.
    cards->GrantCard(101, 23);
    modules->GrantModule(3);
    EXPECT_EQ(stats->ModuleTechPowerBonus(), 10);
    // Three attack and two premium hit-point upgrades make level 1 + 3 + 2 = 6, so 60 from the
    // table plus 10 from the module.
    EXPECT_EQ(stats->TechPower(), 70);

    // Level 50 is the top: its row stands even past it, and no upgrade is left.
    record.AtkLevel = 60;
    EXPECT_TRUE(upgrades->IsMaxLevel());
    // The counters now add up to level 63, and the row of level 50 answers with 500; the module's
    // 10 still come on top.
    EXPECT_EQ(stats->TechPower(), 510);
    EXPECT_FALSE(upgrades->TryUpgrade(false, false));
    EXPECT_EQ(TakeToasts(), (std::vector<std::string>{Toast(LocalizationKeys::ToastArkUpgradeMaxLevel)}));

    // A new season zeroes the counters and the currencies; the dots follow the message.
    record.AtkLevel = 0;
    record.HpPremiumLevel = 0;
    ArkWallet.ArkGold().SetValue(0);
    // Neither the record nor SetValue announces the change, so the dot is lit by hand to show that
    // the message clears it.
    RedDots.SetLeafValue(std::string(Contracts::RedDotPaths::Lobby_Ark_AttackUpgrade), 1);
    Log.Publish(ArkSeasonStateChangedMessage{});
    EXPECT_EQ(Dot(Contracts::RedDotPaths::Lobby_Ark_AttackUpgrade), 0);
}

TEST_F(ArkDeckTest, WithoutTablesTheStatsFallBackAndTheUpgradesHaveNoPrice)
{
    Make();
    // Level 1 without a row falls back to 10 tech power and 1,000 hit points.
    EXPECT_EQ(stats->TechPower(), 10);
    EXPECT_EQ(stats->BunkerMaxHp(), 1000);
    EXPECT_FALSE(upgrades->IsMaxLevel());
    // A price of 0 means that no row was found, not that the upgrade is free: TryUpgrade below
    // refuses it. The currency falls back to gold even for a premium track.
    EXPECT_EQ(upgrades->GetUpgradeCost(true, false), 0);
    EXPECT_EQ(upgrades->GetUpgradeCurrency(true, true), ArkCurrencyType::ArkGold);
    EXPECT_FALSE(upgrades->TryUpgrade(true, false));
    EXPECT_EQ(TakeToasts(), (std::vector<std::string>{Toast(LocalizationKeys::ToastArkUpgradeFailed)}));
}

TEST_F(ArkDeckTest, CardsGoWhereTheirKindRankParentsAndCountsAllow)
{
    ::Testing::PutArkRows(Configs, std::vector<ArkCardConfig>{
                                       Card(11, ArkCardType::Common, 4, 1),
                                       Card(12, ArkCardType::Common, 4, 2),
                                       Card(13, ArkCardType::Chain, 4, 1, "11"),
                                       Card(14, ArkCardType::Promotion, 4, 1),
                                       Card(15, ArkCardType::Common, 4, 1, "", 1),
                                       Card(16, ArkCardType::Chain, 4, 1, "11|x"),
                                       Card(21, ArkCardType::Common, 5, 1),
                                   });
    Watch(Contracts::RedDotPaths::ArkUnitEditLeaf(4));
    Make();
    cards->GrantCard(11, 2);
    cards->GrantCard(12, 1);
    cards->GrantCard(13, 1);
    cards->GrantCard(14, 1);
    cards->GrantCard(15, 2);
    EXPECT_EQ(Dot(Contracts::RedDotPaths::ArkUnitEditLeaf(4)), 1);
    // Five grants for the same unit leave a single entry.
    EXPECT_EQ(Record().NewCardUnitIds, (std::vector<std::int32_t>{4}));

    // A rank-2 card on a target at rank 1.
    EXPECT_FALSE(cards->TryPlaceCardAuto(4, 12));
    // The same card is refused in two ways: the automatic search finds no slot for it, while
    // naming a rank-2 slot runs into the locked rank.
    EXPECT_FALSE(cards->PlaceCard(4, 2, 0, 12));
    // A chain card whose parent sits only in the slot being filled, a promotion without a full row.
    ASSERT_TRUE(cards->PlaceCard(4, 1, 0, 11));
    // Placing card 13 here would push out card 11, the parent it needs, so that slot does not
    // count when parents are looked up.
    EXPECT_FALSE(cards->PlaceCard(4, 1, 0, 13));
    EXPECT_FALSE(cards->TryPlaceCardAuto(4, 14));
    // Slot 3 of a row is kept for promotion cards, so a common card is refused there. Card 21 is
    // refused in the next line because it belongs to unit 5.
    EXPECT_FALSE(cards->PlaceCard(4, 1, 3, 11));
    EXPECT_FALSE(cards->PlaceCard(4, 1, 1, 21));
    EXPECT_EQ(TakeToasts(),
              (std::vector<std::string>{
                  Toast(LocalizationKeys::ToastArkCardNoEmptySlot), Toast(LocalizationKeys::ToastArkRankLocked),
                  Toast(LocalizationKeys::ToastArkCardParentRequired), Toast(LocalizationKeys::ToastArkCardNoEmptySlot),
                  Toast(LocalizationKeys::ToastArkCardInvalidSlot), Toast(LocalizationKeys::ToastArkCardInvalidSlot)}));

    // Into the same slot again counts neither for the limit nor for the stock.
    EXPECT_TRUE(cards->PlaceCard(4, 1, 0, 11));
    ASSERT_TRUE(cards->TryPlaceCardAuto(4, 11));
    EXPECT_EQ(cards->GetPlacedCardId(4, 1, 1), 11);
    // Both copies of card 11 now lie in slots 0 and 1, so the stock is used up.
    EXPECT_FALSE(cards->TryPlaceCardAuto(4, 11));
    EXPECT_EQ(TakeToasts(), (std::vector<std::string>{Toast(LocalizationKeys::ToastArkCardInsufficient)}));
    ASSERT_TRUE(cards->TryPlaceCardAuto(4, 15));
    // Two copies of card 15 are owned, so it is the card's own limit of 1 that stops the second,
    // not the stock.
    EXPECT_FALSE(cards->PlaceCard(4, 1, 1, 15));
    EXPECT_EQ(TakeToasts(), (std::vector<std::string>{Toast(LocalizationKeys::ToastArkCardMaxPlaced)}));
    // The row is full now: the promotion goes to slot 3, the chain card's parent is placed.
    ASSERT_TRUE(cards->TryPlaceCardAuto(4, 14));
    EXPECT_EQ(cards->GetPlacedCardId(4, 1, 3), 14);
    // The check needs every listed parent in the target's grid. A parent that cannot be read, as
    // in "11|x", counts as missing, and so does every parent when there is no card service.
    EXPECT_TRUE(ArkChainRequirement::AreParentCardsEquipped(cards.get(), Card(13, ArkCardType::Chain, 4, 1, "11"), 4));
    EXPECT_FALSE(
        ArkChainRequirement::AreParentCardsEquipped(cards.get(), Card(16, ArkCardType::Chain, 4, 1, "11|x"), 4));
    EXPECT_FALSE(ArkChainRequirement::AreParentCardsEquipped(nullptr, Card(13, ArkCardType::Chain, 4, 1, "11"), 4));
    // Looks at the cards owned, not at those placed.
    EXPECT_TRUE(cards->AreParentCardsOwned(13));
    EXPECT_FALSE(cards->AreParentCardsOwned(16));

    // A target without a grid.
    EXPECT_TRUE(cards->GetCardSlots(7).empty());
    EXPECT_EQ(cards->GetPlacedCardId(7, 1, 0), 0);
    EXPECT_FALSE(cards->RemoveCard(7, 1, 0));
    ASSERT_TRUE(cards->RemoveCard(4, 1, 1));
    // The slot was emptied by the line before, so there is nothing left to remove.
    EXPECT_FALSE(cards->RemoveCard(4, 1, 1));

    cards->MarkNewCardsSeen(4);
    EXPECT_EQ(Dot(Contracts::RedDotPaths::ArkUnitEditLeaf(4)), 0);
    EXPECT_TRUE(Record().NewCardUnitIds.empty());
}

TEST_F(ArkDeckTest, TheDeckCheckWantsEveryRowBelowTheHighestFull)
{
    ::Testing::PutArkRows(Configs, std::vector<ArkCardConfig>{Card(11, ArkCardType::Common, 0, 1),
                                                              Card(14, ArkCardType::Promotion, 0, 1),
                                                              Card(24, ArkCardType::Promotion, 0, 3)});
    Make();
    // The grid is written straight into the record, because PlaceCard would refuse some of the
    // states the check has to find.
    auto& grid = Record().UnitConfigurations.emplace_back();
    grid.UnitId = 0;
    grid.UnlockedRankLevel = 3;
    auto place = [&](std::int32_t rank, std::int32_t slot, std::int32_t card) {
        grid.CardSlots.push_back({.Rank = rank, .SlotIndex = slot, .CardId = card});
    };
    // An empty grid passes: with no card placed, no row has to be full.
    EXPECT_TRUE(ArkDeckCompletion::IsDeckComplete(cards.get(), &Configs, slots.get()).IsComplete);

    // One card in row 2 makes row 1 a lower row that must be full, and the first gap found, slot
    // 0, is reported.
    place(2, 0, 11);
    auto gap = ArkDeckCompletion::IsDeckComplete(cards.get(), &Configs, slots.get());
    EXPECT_FALSE(gap.IsComplete);
    EXPECT_EQ(gap.IncompleteTargetId, 0);
    EXPECT_EQ(gap.Reason, "target=0 rank=1 빈 칸 slot=0");

    for (std::int32_t slot : {0, 1, 2})
        place(1, slot, 11);
    // The promotion slot is filled, but with a card of rank 3 in a row of rank 1, so the row is
    // still refused.
    place(1, 3, 24);
    EXPECT_EQ(ArkDeckCompletion::IsTargetDeckComplete(cards.get(), &Configs, 0).Reason,
              "target=0 rank=1 진급 카드 랭크 초과 cardId=24 cardRank=3");
    // The last entry is the promotion slot just added; card 14 has the rank that the row allows.
    grid.CardSlots.back().CardId = 14;
    place(2, 2, 11);
    EXPECT_TRUE(ArkDeckCompletion::IsTargetDeckComplete(cards.get(), &Configs, 0).IsComplete)
        << "a full row 1 and row 2 with gaps";
    // The highest row may have gaps, but a card in it that has no config row is still reported.
    place(2, 1, 99);
    EXPECT_EQ(ArkDeckCompletion::IsTargetDeckComplete(cards.get(), &Configs, 0).Reason,
              "target=0 rank=2 카드 설정 없음 cardId=99");
}

TEST_F(ArkDeckTest, TheBattleEffectsComeFromTheBunkerTheBattleUnitsAndTheTemporaryCards)
{
    auto two = Card(11, ArkCardType::Common, 0, 1);
    two.EffectTypes = "CommonIncreaseDamage|BunkerIncreasePenetration";
    // One value for two effects: the second effect has no value and is left out of the battle
    // effects.
    two.EffectValues = "15";
    auto bad = Card(12, ArkCardType::Common, 4, 1);
    // An unknown name is dropped along with its 5, while a number is taken as the effect's id
    // after trimming: 27 with 12.5 becomes UnitIncreaseAttackSpeed.
    bad.EffectTypes = "NoSuchEffect| 27 ";
    bad.EffectValues = "5|12.5";
    auto temporary = Card(13, ArkCardType::Common, 5, 1);
    ::Testing::PutArkRows(Configs, std::vector<ArkCardConfig>{two, bad, temporary});
    // This row sets no unlock costs, so the slot below opens without any gold being given.
    ArkOptionConfig cheap{.Id = 1};
    ::Testing::PutArkRows(Configs, std::vector<ArkOptionConfig>{cheap});
    Make();
    cards->GrantCard(11, 1);
    cards->GrantCard(12, 1);
    ASSERT_TRUE(cards->PlaceCard(0, 1, 0, 11));
    ASSERT_TRUE(cards->PlaceCard(4, 1, 0, 12));
    EXPECT_EQ(cards->CollectBattleCardEffects(),
              (std::vector<ArkActiveCardEffect>{{0, ArkCardEffectType::CommonIncreaseDamage, 15.0f}}))
        << "unit 4 is not in the battle yet";
    ASSERT_TRUE(slots->UnlockNextSlot());
    ASSERT_TRUE(slots->EquipUnit(1, 4));
    // Temporary cards need neither ownership nor a slot, and their target need not be in the
    // battle: card 13 was not granted and unit 5 is not equipped. Id 77 has no row and is skipped.
    // The result lists the bunker first, then the battle units, then the temporary cards.
    EXPECT_EQ(cards->CollectBattleCardEffects({13, 77}),
              (std::vector<ArkActiveCardEffect>{{0, ArkCardEffectType::CommonIncreaseDamage, 15.0f},
                                                {4, ArkCardEffectType::UnitIncreaseAttackSpeed, 12.5f},
                                                {5, ArkCardEffectType::CommonIncreaseDamage, 10.0f}}));
}

} // namespace
} // namespace Quellmark::Modes
