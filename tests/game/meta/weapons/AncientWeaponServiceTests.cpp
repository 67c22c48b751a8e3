/*
 * Exercises the ancient weapon service: opening the system, buying weapons and slots, equipping,
 * upgrading parameters, computing damage and lighting red dots. The fixture fills the config
 * tables, and Start builds the progress model and the service over a shared store and wallet.
 * Tests save a progress record before Start, act through the service or by changing the wallet,
 * then read the record, balance, toasts and red dots. Two small fakes supply the best wave and the
 * total skill level.
 */
#include "game/meta/weapons/AncientWeaponService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "game/contracts/IStageService.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/models/AncientWeaponProgressModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/AncientWeaponProgressData.h"
#include "game/data/support/BatchLog.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"
#include "support/CollectionFakes.h"

#include <gtest/gtest.h>

#include <functional>

namespace Quellmark {
namespace {

using Contracts::AncientWeaponSlotState;
using Contracts::RedDotPaths::AncientWeaponEquipLeaf;
constexpr auto EntryLeaf = Contracts::RedDotPaths::Lobby_UnitTab_AncientWeapon_Entry;

// Stands in for the stage service. Stage 2 reports a wave the test can set, and the other answers
// are neutral.
class BestWave final : public Contracts::IStageService
{
public:
    // Has to be set before Start when a test wants the wave to count as already reached.
    std::int32_t Stage2 = 0;

    std::int32_t GetHighestWaveForStage(std::int32_t stageId) const override { return stageId == 2 ? Stage2 : 0; }
    std::int32_t SelectedStageId() const override { return 1; }
    std::int32_t GetHighestWaveForSelected() const override { return 0; }
    Contracts::StageButtonState GetState(std::int32_t) const override { return {}; }
    const std::vector<std::int32_t>& GetCatalogStageIds() const override { return _none; }
    std::optional<StageConfig> TryGetStageConfig(std::int32_t) const override { return std::nullopt; }
    void HandleStageButtonClicked(std::int32_t) override {}
    bool TrySelect(std::int32_t) override { return false; }
    bool TryUnlockNextStage(std::int32_t) override { return false; }
    std::int32_t GetUnlockNextStageWave(std::int32_t) const override { return 0; }
    bool TryUnlockNextStageByWave(std::int32_t, std::int32_t) override { return false; }
    const std::vector<std::int32_t>& GetNewlyUnlockedStageIds() const override { return _none; }
    void MarkNewlyUnlockedStagesSeen() override {}
    void MarkNewlyUnlockedStageSeen(std::int32_t) override {}
    void RecordWaveReached(std::int32_t, std::int32_t) override {}
    void MarkStageCleared(std::int32_t) override {}
    bool HasClearedStage(std::int32_t) const override { return false; }
    bool HasAnyStageRecord() const override { return false; }

private:
    // The list getters return references, so they need an empty list that lives as long as the
    // fake.
    std::vector<std::int32_t> _none;
};

// Lets a test choose the total skill level from which the service derives its tech power.
class TechPower final : public Testing::NeutralSkillCollection
{
public:
    std::int32_t Total = 0;
    std::int32_t GetTotalSkillLevel() const override { return Total; }
};

// Sale is on by default, so a hidden weapon has to be asked for explicitly.
AncientWeaponListConfig Weapon(std::int32_t id, std::int32_t sortOrder, bool onSale = true)
{
    AncientWeaponListConfig row;
    row.Id = id;
    row.SaleEnabled = onSale;
    row.SortOrder = sortOrder;
    return row;
}

// Makes one parameter row. The value is the base plus the delta for each level, and the next level
// costs 100 plus 50 for each level reached.
AncientWeaponUpgradeParamConfig Param(std::int32_t weaponId, std::int32_t order, std::string key, float base,
                                      float delta, std::int32_t maxLevel)
{
    AncientWeaponUpgradeParamConfig row;
    // Joins weapon and order into a unique row id as long as orders stay below 10: weapon 3, order
    // 1 gives 31.
    row.Id = weaponId * 10 + order;
    row.WeaponId = weaponId;
    row.ParamOrder = order;
    row.EffectKey = std::move(key);
    row.BaseValue = base;
    row.PerLevelDelta = delta;
    row.MaxLevel = maxLevel;
    row.CostBase = 100;
    row.CostPerLevel = 50;
    return row;
}

class AncientWeaponServiceTest : public ::testing::Test
{
protected:
    AncientWeaponServiceTest()
    {
        // One generic lambda serves as the id reader for each of the config types below.
        auto byId = [](const auto& row) { return row.Id; };
        // Weapon 4 has the lowest sort order but is off sale, so it would lead the list if the
        // sale flag were ignored.
        configs.AddConfigs<AncientWeaponListConfig>(
            byId,
            std::vector<AncientWeaponListConfig>{Weapon(1, 30), Weapon(2, 10), Weapon(3, 20), Weapon(4, 5, false)});
        // This single row prices each weapon the tests buy at 300.
        configs.AddConfigs<AncientWeaponPurchaseConfig>(byId, std::vector<AncientWeaponPurchaseConfig>{{1, 300}});
        // Rows count from 1 while the service's slots count from 0. Slot 0 is open from the start,
        // slot 1 costs 200 and slot 2 costs 400.
        configs.AddConfigs<AncientWeaponSlotUnlockConfig>(
            byId, std::vector<AncientWeaponSlotUnlockConfig>{
                      {1, true, false, 0}, {2, false, true, 200}, {3, false, true, 400}});
        // Weapon 3's first parameter has a price below zero, as a broken table would give it.
        auto belowZero = Param(3, 1, "CooldownSec", 60, -2, 10);
        belowZero.CostBase = -500;
        // Weapon 2's only parameter is its third, with a base of -1, which the damage test uses to
        // bring a weapon down to zero.
        configs.AddConfigs<AncientWeaponUpgradeParamConfig>(
            byId, std::vector<AncientWeaponUpgradeParamConfig>{Param(1, 1, "CooldownSec", 60, -2, 10),
                                                               Param(1, 2, "DamageBonusRate", 0.1f, 0.05f, 3),
                                                               Param(2, 3, "DamageBonusRate", -1, 0, 1), belowZero});
        // Weapon 1 has two rows with the same key, so one of them must win. Weapon 3 has none,
        // which covers the missing case.
        configs.AddConfigs<AncientWeaponEffectConfig>(
            byId, std::vector<AncientWeaponEffectConfig>{
                      {.Id = 1,
                       .WeaponId = 1,
                       .EffectKey = "BaseDamage",
                       .TechScaleBase = 100,
                       .TechScaleCoeff = 2,
                       .TechScaleExp = 1.5f},
                      {.Id = 2, .WeaponId = 1, .EffectKey = "DurationSec", .Value = 3},
                      {.Id = 3, .WeaponId = 1, .EffectKey = "DurationSec", .Value = 4},
                      {.Id = 4, .WeaponId = 2, .EffectKey = "BaseDamage", .TechScaleBase = 500}});
        for (auto id : {1, 2, 3})
            redDots.RegisterNode(AncientWeaponEquipLeaf(id));
        redDots.RegisterNode(std::string(EntryLeaf));
        localization.Texts = {{LocalizationKeys::ToastAncientWeaponLocked, "locked"},
                              {LocalizationKeys::ToastResonanceStoneInsufficient, "stones"},
                              {LocalizationKeys::ToastAncientWeaponNoSlot, "no slot"},
                              {LocalizationKeys::ToastAncientWeaponMaxLevel, "max"},
                              {LocalizationKeys::ToastAncientWeaponUpgradeAfterOwn, "own first"}};
    }

    // Stores a progress record. It belongs before Start, which builds the progress model from this
    // store.
    void Saved(AncientWeaponProgressData record)
    {
        store.AddOrReplaceData(std::make_shared<AncientWeaponProgressData>(std::move(record)));
        store.SaveData<AncientWeaponProgressData>();
    }

    // Sets the balance before building anything, so the first red dots already reflect it. The
    // lists of saves and messages are then emptied, so tests see what follows the start.
    AncientWeaponService& Start(std::int32_t stones = 0)
    {
        wallet.ResonanceStone().SetValue(stones);
        progress = std::make_unique<AncientWeaponProgressModel>(store);
        service = std::make_unique<AncientWeaponService>(&configs, *progress, walletCommands, wallet, log, toasts,
                                                         localization, &redDots, &stages, &skills, &batches);
        store.Saved.clear();
        log.Names.clear();
        return *service;
    }

    // Reads the stored record rather than the service's answers, so a test can tell that a change
    // was really written.
    AncientWeaponProgressData& Record() { return *store.GetData<AncientWeaponProgressData>(); }

    // Built from top to bottom and destroyed in reverse. The service comes last because it is
    // given the progress model, the wallet and the fakes above it, and so it goes away before
    // them.
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    Testing::BatchLog batches{store};
    Testing::MessageLog log;
    Testing::RecordingToasts toasts;
    Testing::RecordingRedDots redDots;
    Testing::FakeLocalization localization;
    Tavrik::DataExtensions::ConfigsProvider configs;
    WalletModel wallet{store};
    Tavrik::Services::CommandService<WalletModel> walletCommands{wallet, log};
    BestWave stages;
    TechPower skills;
    std::unique_ptr<AncientWeaponProgressModel> progress;
    std::unique_ptr<AncientWeaponService> service;
};

// A record with the system open and the sub-tab already entered. By default nothing is owned, the
// first slot alone is open, and -1 marks an empty slot.
AncientWeaponProgressData Unlocked(std::vector<std::int32_t> owned = {}, std::vector<bool> slots = {true, false, false},
                                   std::vector<std::int32_t> assigned = {-1, -1, -1})
{
    AncientWeaponProgressData record;
    record.SystemUnlocked = true;
    record.SubTabEntered = true;
    record.OwnedWeaponIds = std::move(owned);
    record.SlotUnlocked = std::move(slots);
    record.SlotAssignments = std::move(assigned);
    return record;
}

TEST_F(AncientWeaponServiceTest, WaveTenOfStageTwoOpensTheSystemOnceAndLightsTheEntryUntilTheSubTabIsEntered)
{
    // 1000 stones would cover the purchase, so the refusals below come from the locked system
    // alone.
    auto& weapons = Start(1000);
    EXPECT_FALSE(weapons.IsSystemUnlocked());
    EXPECT_FALSE(weapons.CanPurchase(1));
    EXPECT_FALSE(weapons.TryPurchase(1));
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{"locked"}));

    // Another stage's wave does not count however high, and wave 9 is one short. Wave 10 of stage
    // 2 opens the system.
    log.Publish(StageHighestWaveChangedMessage{.StageId = 1, .Wave = 30});
    log.Publish(StageHighestWaveChangedMessage{.StageId = 2, .Wave = 9});
    EXPECT_FALSE(weapons.IsSystemUnlocked());
    log.Publish(StageHighestWaveChangedMessage{.StageId = 2, .Wave = 10});
    EXPECT_TRUE(weapons.IsSystemUnlocked());
    EXPECT_TRUE(Record().SystemUnlocked);
    EXPECT_EQ(redDots.GetValue(std::string(EntryLeaf)), 1);

    weapons.MarkSubTabEntered();
    EXPECT_TRUE(Record().SubTabEntered);
    EXPECT_EQ(redDots.GetValue(std::string(EntryLeaf)), 0) << "everything doable now has been shown";
}

TEST_F(AncientWeaponServiceTest, ABestWaveAlreadyReachedOpensTheSystemAtStart)
{
    // No message is published here, so the service has to ask the stage service itself when it is
    // built.
    stages.Stage2 = 12;
    EXPECT_TRUE(Start().IsSystemUnlocked());
    EXPECT_TRUE(Record().SystemUnlocked);
}

TEST_F(AncientWeaponServiceTest, TheListHoldsTheWeaponsOnSaleBySortOrder)
{
    auto& weapons = Start();
    std::vector<std::int32_t> ids;
    for (const auto& row : weapons.GetWeapons())
        ids.push_back(row.Id);
    // Sort orders 10, 20 and 30 belong to weapons 2, 3 and 1. Weapon 4 is off sale and 9 has no
    // row, and both count as not visible.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{2, 3, 1}));
    EXPECT_FALSE(weapons.IsVisible(4));
    EXPECT_FALSE(weapons.IsVisible(9));
}

TEST_F(AncientWeaponServiceTest, APurchaseSpendsTheStonesOnceAndRefusesWhatCannotBeBought)
{
    Saved(Unlocked({2}));
    auto& weapons = Start(500);

    // Both refusals are silent and free; a toast is kept for reasons the player can act on.
    EXPECT_FALSE(weapons.TryPurchase(2)) << "owned";
    EXPECT_FALSE(weapons.TryPurchase(4)) << "not on sale";
    EXPECT_TRUE(toasts.Shown.empty());
    EXPECT_EQ(wallet.ResonanceStone().Value(), 500);

    EXPECT_TRUE(weapons.TryPurchase(1));
    // 500 less the price of 300 leaves 200, which is why weapon 3 is refused further down with the
    // toast about stones.
    EXPECT_EQ(wallet.ResonanceStone().Value(), 200);
    EXPECT_TRUE(weapons.IsOwned(1));
    // The new weapon is appended, so the record keeps the order of purchase and not the order of
    // ids.
    EXPECT_EQ(Record().OwnedWeaponIds, (std::vector<std::int32_t>{2, 1}));
    ASSERT_FALSE(log.Names.empty());
    EXPECT_EQ(log.Names.back(), "AncientWeaponChangedMessage");

    EXPECT_FALSE(weapons.TryPurchase(3));
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{"stones"}));
    EXPECT_FALSE(weapons.IsOwned(3));
}

TEST_F(AncientWeaponServiceTest, EquippingFillsTheLowestOpenEmptySlot)
{
    // Weapon 1 sits in slot 0, slot 1 is open and empty, and slot 2 is locked.
    Saved(Unlocked({1, 2, 3}, {true, true, false}, {1, -1, -1}));
    auto& weapons = Start();
    EXPECT_EQ(redDots.GetValue(AncientWeaponEquipLeaf(2)), 1);

    EXPECT_FALSE(weapons.TryEquip(1)) << "already in a slot";
    EXPECT_TRUE(weapons.TryEquip(2));
    EXPECT_EQ(weapons.GetEquippedSlotIndex(2), 1);
    EXPECT_EQ(weapons.GetSlotState(1), AncientWeaponSlotState::Equipped);
    EXPECT_EQ(weapons.GetSlotState(2), AncientWeaponSlotState::Locked);
    // Weapon 3 is owned but cannot be equipped now, so its red dot has to go out when weapon 2
    // takes the last open slot.
    EXPECT_EQ(redDots.GetValue(AncientWeaponEquipLeaf(3)), 0) << "no open slot left";

    EXPECT_FALSE(weapons.TryEquip(3));
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{"no slot"}));

    // Emptying slot 0 does not move weapon 2 forward: it stays in slot 1, as the record shows.
    EXPECT_TRUE(weapons.TryUnequip(1));
    EXPECT_EQ(weapons.GetSlotState(0), AncientWeaponSlotState::OpenEmpty);
    EXPECT_FALSE(weapons.TryUnequip(1));
    EXPECT_EQ(Record().SlotAssignments, (std::vector<std::int32_t>{-1, 2, -1}));
}

TEST_F(AncientWeaponServiceTest, AHiddenWeaponsSlotCountsAsEmptyAndEquippingFillsIt)
{
    // The record still names weapon 4 in the single open slot, although that weapon is off sale.
    Saved(Unlocked({1, 4}, {true, false, false}, {4, -1, -1}));
    auto& weapons = Start();
    EXPECT_EQ(weapons.GetSlotWeaponId(0), -1);
    EXPECT_EQ(weapons.GetSlotState(0), AncientWeaponSlotState::OpenEmpty);
    // If the hidden weapon blocked its slot, the player could neither see it nor make room, so
    // equipping overwrites the entry.
    EXPECT_TRUE(weapons.TryEquip(1));
    EXPECT_EQ(weapons.GetSlotWeaponId(0), 1);
}

TEST_F(AncientWeaponServiceTest, SlotsOpenInOrderForTheirPrice)
{
    Saved(Unlocked());
    auto& weapons = Start(500);

    // 500 stones would pay the 400 for slot 2, so the refusal comes from the order alone. Slot 0
    // is already open and slot 3 does not exist. None of these shows a toast.
    EXPECT_FALSE(weapons.TryUnlockSlot(2)) << "slot 1 is still locked";
    EXPECT_FALSE(weapons.CanUnlockSlot(2));
    EXPECT_FALSE(weapons.TryUnlockSlot(0)) << "open from the start";
    EXPECT_FALSE(weapons.CanUnlockSlot(3));
    EXPECT_TRUE(toasts.Shown.empty());
    EXPECT_EQ(wallet.ResonanceStone().Value(), 500);

    // 500 less 200 leaves 300. Slot 2 is next in order now but costs 400, so this refusal is about
    // stones and does show a toast.
    EXPECT_TRUE(weapons.TryUnlockSlot(1));
    EXPECT_EQ(wallet.ResonanceStone().Value(), 300);
    EXPECT_EQ(weapons.GetSlotState(1), AncientWeaponSlotState::OpenEmpty);
    EXPECT_FALSE(weapons.TryUnlockSlot(2));
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{"stones"}));
    EXPECT_EQ(Record().SlotUnlocked, (std::vector<bool>{true, true, false}));
}

TEST_F(AncientWeaponServiceTest, ParametersGrowByLevelAndCostMoreUpToTheirMaximum)
{
    Saved(Unlocked({1}));
    auto& weapons = Start(1000);
    // The level is set straight on the model after Start, so no stones are spent getting there.
    progress->SetParamLevel(1, 2, 2);

    // At level 2 the value is 0.1 + 2 x 0.05 = 0.2, one level more gives 0.25, and the next level
    // costs 100 + 2 x 50 = 200.
    EXPECT_FLOAT_EQ(weapons.GetParamCurrentValue(1, 2), 0.2f);
    EXPECT_FLOAT_EQ(weapons.GetParamNextValue(1, 2), 0.25f);
    EXPECT_EQ(weapons.GetParamUpgradeCost(1, 2), 200);
    EXPECT_EQ(weapons.GetParamCurrentValue(1, 3), 0.0f) << "no row";
    // A cost of -1 means there is nothing to buy: here no row exists, and further down the maximum
    // is reached. Code that uses the cost must check for it first.
    EXPECT_EQ(weapons.GetParamUpgradeCost(1, 3), -1);
    EXPECT_EQ(weapons.GetParamMaxLevel(1, 3), 0);

    EXPECT_TRUE(weapons.TryUpgradeParam(1, 2));
    EXPECT_EQ(weapons.GetParamLevel(1, 2), 3);
    EXPECT_EQ(wallet.ResonanceStone().Value(), 800);
    EXPECT_EQ(weapons.GetParamUpgradeCost(1, 2), -1);
    // Being able to afford it says nothing about the maximum. CanUpgradeParamNow is the answer
    // that includes it.
    EXPECT_TRUE(weapons.CanAffordParamUpgrade(1, 2));
    EXPECT_FALSE(weapons.CanUpgradeParamNow(1, 2));
    EXPECT_FALSE(weapons.TryUpgradeParam(1, 2));
    // Weapon 2 has this parameter but is not owned, so the toast asks the player to own it first.
    EXPECT_FALSE(weapons.TryUpgradeParam(2, 3));
    EXPECT_FALSE(weapons.TryUpgradeParam(1, 3)) << "no row, no message";
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{"max", "own first"}));
    // The three parameters of a weapon share one record entry, so upgrading adds no second one.
    ASSERT_EQ(Record().ParamLevels.size(), 1u);
    EXPECT_EQ(Record().ParamLevels[0].Param2Level, 3);
}

TEST_F(AncientWeaponServiceTest, EachSpendLandsWithWhatItBuysAndAPriceBelowZeroBuysNothing)
{
    Saved(Unlocked({1, 3}));
    auto& weapons = Start(1000);
    // Names each way of spending and wraps it in a call, so all three pass through the same
    // checks.
    struct Case
    {
        const char* What;
        std::function<bool()> Buy;
    };
    // The purchases run in this order on one balance: 1000 less 300, 200 and 100 leaves 400, so
    // none fails for lack of stones.
    const Case cases[] = {{"a weapon", [&] { return weapons.TryPurchase(2); }},
                          {"a slot", [&] { return weapons.TryUnlockSlot(1); }},
                          {"a parameter level", [&] { return weapons.TryUpgradeParam(1, 1); }}};
    for (const auto& buy : cases)
    {
        const auto stones = wallet.ResonanceStone().Value();
        // The mark is taken before the purchase, so batches from the start or an earlier case are
        // left out.
        const auto mark = batches.Mark();
        EXPECT_TRUE(buy.Buy()) << buy.What;
        EXPECT_LT(wallet.ResonanceStone().Value(), stones) << buy.What;
        // The first save of the progress records the purchase; the seen marks of its red dots follow.
        const auto spent = batches.BatchesSince(mark, "WalletData");
        const auto bought = batches.BatchesSince(mark, "AncientWeaponProgressData");
        // The wallet must be saved exactly once. The progress may be saved several times, of which
        // the first is compared.
        ASSERT_EQ(spent.size(), 1u) << buy.What;
        ASSERT_FALSE(bought.empty()) << buy.What;
        EXPECT_GT(spent[0], 0) << buy.What;
        // Equal batch numbers mean that stones and purchase are written in one batch, so neither
        // can be stored without the other.
        EXPECT_EQ(bought[0], spent[0]) << buy.What << ": the stones and what they bought land together";
    }

    const auto stones = wallet.ResonanceStone().Value();
    // The raw price is reported as it stands, -500 at level 0. It passes any test against the
    // balance, so the upgrade has to refuse it for being negative, or the spend would add stones.
    EXPECT_EQ(weapons.GetParamUpgradeCost(3, 1), -500);
    EXPECT_FALSE(weapons.CanUpgradeParamNow(3, 1));
    EXPECT_FALSE(weapons.TryUpgradeParam(3, 1));
    EXPECT_EQ(wallet.ResonanceStone().Value(), stones) << "no stones paid out";
    EXPECT_EQ(weapons.GetParamLevel(3, 1), 0);
    EXPECT_TRUE(toasts.Shown.empty());
}

TEST_F(AncientWeaponServiceTest, DamageFollowsTheTechPowerAndTheDamageParameter)
{
    Saved(Unlocked({1, 2}));
    auto& weapons = Start();
    skills.Total = 16;
    // 16 to the power 1.5 is 64, so the base is 100 + 2 x 64 = 228.
    EXPECT_FLOAT_EQ(weapons.GetWeaponBaseDamage(1), 228.0f) << "100 + 2 x 16^1.5";
    EXPECT_FLOAT_EQ(weapons.GetDamageUpgradeRatio(1), 0.1f);
    // The damage parameter is at level 0 with a base of 0.1, so 228 x 1.1 = 250.8.
    EXPECT_FLOAT_EQ(weapons.GetWeaponDamage(1), 250.8f);
    // A total of 0 is raised to a tech power of 1, which gives 100 + 2 x 1 = 102.
    skills.Total = 0;
    EXPECT_EQ(weapons.GetTechPower(), 1);
    EXPECT_FLOAT_EQ(weapons.GetWeaponBaseDamage(1), 102.0f);
    // Weapon 2 starts at 500 and its parameter gives -1, so 500 x (1 - 1) = 0. Weapon 3 has no
    // damage row and gives 0 as well.
    EXPECT_EQ(weapons.GetWeaponDamage(2), 0.0f) << "a ratio of -1 leaves nothing";
    EXPECT_EQ(weapons.GetWeaponBaseDamage(3), 0.0f);
    // An exponent below zero is treated as 1: 100 + 2 x 16 = 132.
    EXPECT_EQ(AncientWeaponTechScale::EvaluateBaseDamage(100, 2, -1, 16), 132.0f);
}

TEST_F(AncientWeaponServiceTest, EffectValuesComeFromTheLastRowOfAKeyOrTheFallback)
{
    auto& weapons = Start();
    // Rows 3 and 4 or 2 and 3 may repeat a key; here the values 3 and 4 share one, and the later 4
    // wins.
    EXPECT_EQ(weapons.GetEffectValue(1, "DurationSec", 9), 4.0f);
    // An unknown key, an empty key and a key that only another weapon has all return the fallback
    // the caller passed.
    EXPECT_EQ(weapons.GetEffectValue(1, "Missing", 9), 9.0f);
    EXPECT_EQ(weapons.GetEffectValue(1, "", 9), 9.0f);
    EXPECT_EQ(weapons.GetEffectValue(2, "DurationSec", 7), 7.0f);
}

TEST_F(AncientWeaponServiceTest, AnActionShownOnceLightsAgainOnlyAfterItWasImpossible)
{
    Saved(Unlocked());
    // 300 stones are exactly the price of a weapon, so a balance equal to the price is enough.
    auto& weapons = Start(300);
    EXPECT_EQ(redDots.GetValue(std::string(EntryLeaf)), 1) << "three weapons can be bought";
    weapons.MarkSubTabEntered();
    EXPECT_EQ(redDots.GetValue(std::string(EntryLeaf)), 0);

    // At 100 stones neither a weapon at 300 nor slot 1 at 200 can be bought, so their seen marks
    // are removed. Keeping them would leave the entry dark once the stones return.
    wallet.ResonanceStone().SetValue(100);
    EXPECT_TRUE(Record().SeenRedDotKeys.empty()) << "forgotten once they cannot be done";
    wallet.ResonanceStone().SetValue(300);
    EXPECT_EQ(redDots.GetValue(std::string(EntryLeaf)), 1);

    // The balance drops to 0, yet weapon 2 could now be equipped in the open first slot. The entry
    // stays dark because the purchase itself marks that new action as seen.
    EXPECT_TRUE(weapons.TryPurchase(2));
    EXPECT_EQ(redDots.GetValue(std::string(EntryLeaf)), 0) << "a change marks what it shows as seen";
}

} // namespace
} // namespace Quellmark
