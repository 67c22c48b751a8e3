/*
 * Drives the trait slots from config tables through free draws, rerolls and locks to the effect
 * sums. The fixture owns the store, message log, wallet, profile and recording fakes, and Start
 * builds a service over them that works on the one stored TraitData record. Destroying a service
 * and starting another over the same store plays a later session. Other tests take the cost
 * resolver, the weight table and the draw pipeline on their own, without the fixture's service.
 */
#include "game/meta/traits/TraitService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include "engine/core/Error.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "framework/services/RngService.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/support/MetaFakes.h"
#include "game/meta/traits/TraitDrawPipeline.h"
#include "game/meta/traits/TraitEffectService.h"
#include "game/platform/FakeLocalization.h"
#include "support/CollectionFakes.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <map>

namespace Quellmark {
namespace {

using Names = std::vector<std::string>;
namespace Paths = Contracts::RedDotPaths;

// A target of 0 means that the effect belongs to the account and not to one unit. The name and
// texts keep their defaults.
TraitConfig Trait(std::int32_t id, TraitGrade grade, TraitEffectType effect, std::int32_t min, std::int32_t max,
                  std::int32_t target = 0)
{
    TraitConfig row;
    row.Id = id;
    row.Grade = grade;
    row.EffectType = effect;
    row.TargetUnitId = target;
    row.MinValue = min;
    row.MaxValue = max;
    return row;
}

// The units' total level and which units are owned, as a test sets them.
class ScriptedUnits final : public ::Testing::NeutralUnitCollection
{
public:
    // Tests set this directly. The service does not notice by itself: it counts again when it is
    // started or when a level-up message arrives.
    std::int32_t TotalLevel = 0;
    std::set<std::int32_t> Unlocked;

    std::int32_t GetTotalUnitLevel() const override { return TotalLevel; }
    bool IsUnitUnlocked(std::int32_t id) const override { return Unlocked.contains(id); }
};

// A fixed seed repeats the same draws on every run, so a failure can be reproduced.
std::shared_ptr<Tavrik::Services::IRngService> Seeded(std::int32_t seed)
{
    return std::make_shared<Tavrik::Services::RngService>(Tavrik::Services::RngService::CreateRngData(seed));
}

// One trait of each of the fourteen account-wide effects, spread over the grades.
std::vector<TraitConfig> GeneralTraits()
{
    std::vector<TraitConfig> rows;
    // Effect n becomes trait n with grade n % 5, so traits 1, 6 and 11 share a grade. Since id and
    // effect are the same number, two slots with different ids also hold different effects, which
    // the tests rely on. Every value lies in 1 to 5.
    for (std::int32_t effect = 1; effect <= 14; ++effect)
        rows.push_back(Trait(effect, static_cast<TraitGrade>(effect % 5), static_cast<TraitEffectType>(effect), 1, 5));
    return rows;
}

class TraitServiceTest : public ::testing::Test
{
protected:
    TraitServiceTest()
    {
        for (auto path : {Paths::Lobby_UnitTab_Trait_Unlock, Paths::Lobby_UnitTab_Trait_RerollNormal,
                          Paths::Lobby_UnitTab_Trait_RerollPremium})
            redDots.RegisterNode(std::string(path));
        // Short texts let a test compare the whole list of toasts shown. The two formats take a
        // number in place of {0}: a slot that needs level 20 gives "opens at 20".
        localization.Texts = {{LocalizationKeys::ToastTraitRerollInsufficient, "tickets"},
                              {LocalizationKeys::ToastTraitRerollPremiumInsufficient, "premium tickets"},
                              {LocalizationKeys::ToastTraitLockLimitFormat, "limit {0}"},
                              {LocalizationKeys::ToastTraitSlotLockedFormat, "opens at {0}"},
                              {LocalizationKeys::ToastTraitRerollAllLocked, "all locked"}};
        // This player level is what SystemUnlockLevel reports and what IsSystemUnlocked compares
        // with. It does not hold back the slots, which follow the total unit level.
        configs.AddSingletonConfig(ArkSettingsConfig{.UnlockPlayerLevel = 5});
    }

    // Three slots at total unit levels 0, 10 and 20, and costs by locked count. A second start in one
    // test keeps the tables of the first.
    std::unique_ptr<TraitService> Start(std::vector<TraitConfig> traits = GeneralTraits(),
                                        std::vector<TraitSlotUnlockConfig> slots = {{1, 0}, {2, 10}, {3, 20}},
                                        std::vector<TraitRerollCostConfig> costs = {{1, 0, 1, 1}, {2, 1, 2, 3}})
    {
        // The provider is filled once per test. The weights are read here too, so a test that
        // wants other weights has to assign them before its first Start.
        if (!tablesAdded)
        {
            configs.AddConfigs<TraitConfig>([](const TraitConfig& row) { return row.Id; }, traits);
            configs.AddConfigs<TraitSlotUnlockConfig>([](const auto& row) { return row.Id; }, slots);
            configs.AddConfigs<TraitRerollCostConfig>([](const auto& row) { return row.Id; }, costs);
            configs.AddConfigs<TraitGradeWeightConfig>([](const auto& row) { return row.Id; }, weights);
            tablesAdded = true;
        }
        auto service = std::make_unique<TraitService>(configs, store, log, units, profile, wallet, walletCommands,
                                                      toasts, localization, redDots, Seeded(7));
        // Building the service already opens slots and draws their first traits. What that saved
        // and published is dropped here, so a test sees only the effects of its own calls.
        store.Saved.clear();
        log.Names.clear();
        return service;
    }

    // Returns the live record and not a copy: it shows what the service wrote, also after that
    // service is gone, and a write through it changes the stored data. Copy a slot before an
    // action if the old state is needed for comparison.
    TraitData& Record() { return *store.GetData<TraitData>(); }

    bool tablesAdded = false;
    // The last two columns are the normal and the premium weight. Normal draws give each grade 20
    // of 100; premium draws give only S or SS, 50 each.
    std::vector<TraitGradeWeightConfig> weights = {{1, TraitGrade::C, 20, 0},
                                                   {2, TraitGrade::B, 20, 0},
                                                   {3, TraitGrade::A, 20, 0},
                                                   {4, TraitGrade::S, 20, 50},
                                                   {5, TraitGrade::SS, 20, 50}};
    // Members are built in this order and destroyed in reverse. The store takes the preferences,
    // the profile takes the store and the configs, and the wallet commands take the wallet and the
    // log, so none of them may move above what it is given.
    Engine::MemoryPreferences preferences;
    ::Testing::RecordStore store{preferences};
    ::Testing::MessageLog log;
    ::Testing::RecordingToasts toasts;
    ::Testing::RecordingRedDots redDots;
    ::Testing::FakeLocalization localization;
    Tavrik::DataExtensions::ConfigsProvider configs;
    ScriptedUnits units;
    UserProfileModel profile{store, configs};
    WalletModel wallet{store};
    Tavrik::Services::CommandService<WalletModel> walletCommands{wallet, log};
};

TEST_F(TraitServiceTest, SlotsOpenByTotalUnitLevelWithAFreeDrawAndNeverRepeatAnEffect)
{
    // Level 10 meets the requirements 0 and 10 but not 20, so two slots open. The wallet is never
    // filled in this test, so their first draws cannot have cost anything.
    units.TotalLevel = 10;
    auto traits = Start();
    EXPECT_EQ(traits->UnlockedSlotCount(), 2);
    EXPECT_EQ(redDots.GetValue(std::string(Paths::Lobby_UnitTab_Trait_Unlock)), 1);
    // These are copies, because GetSlots returns a reference to the service's own list, which may
    // change at the next unlock.
    auto first = traits->GetSlots()[0];
    auto second = traits->GetSlots()[1];
    EXPECT_NE(first.TraitId, 0);
    EXPECT_NE(second.TraitId, 0);
    EXPECT_NE(first.TraitId, second.TraitId) << "each trait here has its own effect";
    EXPECT_EQ(traits->GetSlots()[2].TraitId, 0);
    EXPECT_FALSE(traits->GetSlots()[2].IsUnlocked);

    units.TotalLevel = 25;
    // The new total comes from the units and not from the message, so it must be set before
    // publishing; the message only makes the service count again.
    log.Publish(UnitLevelUpMessage{.UnitConfigId = 1, .NewLevel = 2});
    EXPECT_EQ(traits->UnlockedSlotCount(), 3);
    EXPECT_EQ(traits->GetSlots()[0].TraitId, first.TraitId) << "open slots keep their traits";
    // The unlock dot was lit when slots opened, and entering the screen puts it out.
    traits->OnTraitScreenEntered();
    EXPECT_EQ(redDots.GetValue(std::string(Paths::Lobby_UnitTab_Trait_Unlock)), 0);
}

TEST_F(TraitServiceTest, ARequirementNotMetEndsTheCountAndLostSlotsAreCleared)
{
    units.TotalLevel = 25;
    auto traits = Start(GeneralTraits(), {{1, 10}, {2, 30}, {3, 20}});
    EXPECT_EQ(traits->UnlockedSlotCount(), 1) << "the row of 30 stops the count before the row of 20";
    // The old service goes before the next one starts, so that two never work on the same record
    // and log at once.
    traits.reset();

    units.TotalLevel = 100;
    traits = Start(GeneralTraits(), {{1, 10}, {2, 30}, {3, 20}});
    ASSERT_EQ(traits->UnlockedSlotCount(), 3);
    // Index 2 is the third slot. It is locked so that the later drop in level has to clear the
    // lock as well as the trait.
    ASSERT_TRUE(traits->TryToggleLock(2));
    traits.reset();

    // Level 15 meets only the first requirement of 10. The entry of a lost slot stays in the
    // stored list, emptied, so index 2 can still be read.
    units.TotalLevel = 15;
    traits = Start(GeneralTraits(), {{1, 10}, {2, 30}, {3, 20}});
    EXPECT_EQ(traits->UnlockedSlotCount(), 1);
    EXPECT_EQ(Record().Slots[2].TraitId, 0);
    EXPECT_FALSE(Record().Slots[2].IsLocked);
}

TEST_F(TraitServiceTest, ARerollRedrawsOnlyTheUnlockedSlotsAndSpendsItsTickets)
{
    units.TotalLevel = 20;
    // Ten tickets pay for four rerolls at 2 each and leave 10 - 4 * 2 = 2.
    wallet.TraitReroll().SetValue(10);
    auto traits = Start();
    ASSERT_TRUE(traits->TryToggleLock(1));
    auto locked = Record().Slots[1];
    // Cost rows hold the id, the locked count, the normal cost and the premium cost. One locked
    // slot picks {2, 1, 2, 3}, so 2 normal tickets.
    EXPECT_EQ(traits->GetNormalRerollCost(), 2) << "the row for one locked slot";

    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(traits->TryNormalReroll());
    EXPECT_EQ(wallet.TraitReroll().Value(), 2);
    EXPECT_EQ(Record().Slots[1].TraitId, locked.TraitId);
    EXPECT_EQ(Record().Slots[1].Value, locked.Value);
    EXPECT_TRUE(Record().Slots[1].IsLocked);
    // Three different ids after four rerolls show that the redrawn slots avoid the effect of the
    // locked slot as well as each other's.
    std::set<std::int32_t> held;
    for (const auto& slot : Record().Slots)
        held.insert(slot.TraitId);
    EXPECT_EQ(held.size(), 3u);
}

TEST_F(TraitServiceTest, RefusedRerollsAndLocksSpendAndSaveNothing)
{
    units.TotalLevel = 20;
    wallet.TraitReroll().SetValue(1);
    auto traits = Start();
    for (std::int32_t slot = 0; slot < 3; ++slot)
        ASSERT_TRUE(traits->TryToggleLock(slot)) << "every open slot may be locked";
    store.Saved.clear();
    log.Names.clear();
    auto before = Record().Slots;

    // Three locked slots have no cost row and would take the last one, 2 tickets, more than the
    // single ticket held. The toast still speaks of the locks, so that check comes before the one
    // for tickets.
    EXPECT_FALSE(traits->TryNormalReroll());
    EXPECT_FALSE(traits->TryPremiumReroll());
    EXPECT_EQ(toasts.Shown, (Names{"all locked", "all locked"}));
    EXPECT_EQ(wallet.TraitReroll().Value(), 1);

    // This call unlocks the third slot and succeeds, so what it saved and published is cleared
    // again before the refusals are checked.
    ASSERT_TRUE(traits->TryToggleLock(2));
    store.Saved.clear();
    log.Names.clear();
    toasts.Shown.clear();
    EXPECT_FALSE(traits->TryNormalReroll()) << "two locked: 2 tickets";
    EXPECT_FALSE(traits->TryPremiumReroll());
    EXPECT_EQ(toasts.Shown, (Names{"tickets", "premium tickets"}));
    EXPECT_FALSE(traits->TryToggleLock(3)) << "no fourth slot";
    EXPECT_TRUE(store.Saved.empty());
    EXPECT_TRUE(log.Names.empty());
    EXPECT_EQ(wallet.TraitReroll().Value(), 1);
    EXPECT_EQ(Record().Slots[0].TraitId, before[0].TraitId);
    EXPECT_EQ(Record().Slots[2].TraitId, before[2].TraitId);
}

TEST_F(TraitServiceTest, ASlotNotYetOpenNamesItsRequirement)
{
    units.TotalLevel = 0;
    auto traits = Start();
    // The toast names the slot's required total level, 20, and not its index. At level 0 only the
    // first slot is open.
    EXPECT_FALSE(traits->TryToggleLock(2));
    EXPECT_EQ(toasts.Shown, (Names{"opens at 20"}));
    toasts.Shown.clear();
    traits.reset();

    // The first slot needs level 0, so only a total below that leaves no slot open with the
    // default table.
    units.TotalLevel = -1;
    traits = Start();
    EXPECT_EQ(traits->UnlockedSlotCount(), 0);
    EXPECT_FALSE(traits->TryNormalReroll());
    EXPECT_TRUE(toasts.Shown.empty()) << "no slot open: refused without a word";
}

TEST_F(TraitServiceTest, APremiumRerollDrawsOneTargetFromThePremiumWeights)
{
    // Only C traits and S traits: the premium weights give S or SS, and SS falls back to S.
    std::vector<TraitConfig> rows{Trait(1, TraitGrade::C, TraitEffectType::UnitDamagePercent, 1, 1),
                                  Trait(2, TraitGrade::C, TraitEffectType::BossDamagePercent, 1, 1),
                                  Trait(3, TraitGrade::S, TraitEffectType::CriticalRatePercent, 9, 9),
                                  Trait(4, TraitGrade::S, TraitEffectType::FireDamagePercent, 9, 9)};
    weights = {{1, TraitGrade::C, 100, 0}, {2, TraitGrade::S, 0, 100}};
    ::Testing::ExpectLogError partial("등급만 있어");
    units.TotalLevel = 0;
    wallet.TraitRerollPremium().SetValue(5);
    auto traits = Start(rows, {{1, 0}});
    // Ids 1 and 2 are the C traits and 3 and 4 the S traits, so the id tells which weights a draw
    // used. The normal column has weight on C alone and the premium column on S alone.
    EXPECT_LE(Record().Slots[0].TraitId, 2) << "a free draw uses the normal weights";

    auto premiumSlot = traits->TryPremiumReroll();
    ASSERT_TRUE(premiumSlot);
    // The result is the index of the slot that was redrawn; with a single open slot it can only be
    // 0. The premium cost with nothing locked is 1, which takes the balance from 5 to 4.
    EXPECT_EQ(*premiumSlot, 0);
    EXPECT_GE(Record().Slots[0].TraitId, 3);
    EXPECT_EQ(Record().Slots[0].Value, 9);
    EXPECT_EQ(wallet.TraitRerollPremium().Value(), 4);
}

TEST_F(TraitServiceTest, StoredSlotsAreNormalisedAtLoad)
{
    TraitData stored;
    stored.UnlockedSlotCount = 9;
    stored.Slots = {{.TraitId = 4, .Value = 99, .IsLocked = true}, {.TraitId = 77, .Value = 99}};
    // The record has to be in the store before Start, because it is put right while the service is
    // built. The stored count of 9 gives way to the 3 slots the table allows at level 100, and
    // trait 77 has no row and so no range to clamp 99 into.
    store.AddOrReplaceData(std::make_shared<TraitData>(stored));
    units.TotalLevel = 100;
    auto traits = Start();
    EXPECT_EQ(traits->UnlockedSlotCount(), 3);
    EXPECT_EQ(Record().Slots[0].Value, 5) << "clamped into 1..5";
    EXPECT_EQ(Record().Slots[1].Value, 99) << "an unknown trait keeps its value";
    EXPECT_TRUE(Record().Slots[0].IsLocked);
}

TEST_F(TraitServiceTest, WithoutItsTablesTheSystemStaysShut)
{
    ::Testing::ExpectLogError failed("특성 Config 로드 실패");
    units.TotalLevel = 100;
    // An empty slot table is enough to fail the load, although the other tables have their rows.
    // Level 100 makes sure that the level is not what keeps the slots shut, and the refusals show
    // no toast.
    auto traits = Start(GeneralTraits(), {});
    EXPECT_FALSE(traits->IsSystemUnlocked());
    EXPECT_FALSE(traits->EvaluateUnlocks());
    EXPECT_FALSE(traits->TryNormalReroll());
    EXPECT_FALSE(traits->TryToggleLock(0));
    EXPECT_TRUE(toasts.Shown.empty());
}

TEST_F(TraitServiceTest, TheScreenOpensAtTheDungeonLevelButSlotsCountBefore)
{
    units.TotalLevel = 0;
    auto traits = Start();
    EXPECT_EQ(traits->SystemUnlockLevel(), 5);
    EXPECT_FALSE(traits->IsSystemUnlocked());
    EXPECT_EQ(traits->UnlockedSlotCount(), 1);
    // The gate reads the player level when asked, so setting it is enough; the test publishes
    // nothing and starts no new service.
    profile.Level().SetValue(5);
    EXPECT_TRUE(traits->IsSystemUnlocked());
}

TEST(TraitCostResolverTest, ACountWithoutItsRowTakesTheNearestEnd)
{
    TraitCostResolver none({});
    // With no rows at all the cost is 0.
    EXPECT_EQ(none.GetNormalCost(2), 0);

    TraitCostResolver low({{1, 0, 10, 100}, {2, 1, 20, 200}});
    // Two locked slots lie past the last row, so its normal cost of 20 applies. In the next table
    // a count of 0 lies before the first row, so that row's premium cost of 100 applies.
    EXPECT_EQ(low.GetNormalCost(2), 20);
    TraitCostResolver high({{1, 1, 10, 100}, {2, 2, 20, 200}});
    EXPECT_EQ(high.GetPremiumCost(0), 100);
    // A count between two rows takes the next higher one: 1 lies between 0 and 3 and costs 30, not
    // 10.
    TraitCostResolver gap({{1, 0, 10, 100}, {2, 3, 30, 300}});
    EXPECT_EQ(gap.GetNormalCost(1), 30);
}

TEST(TraitGradeWeightTableTest, AnEmptyTableFallsBackAndAPartialOneKeepsItsZeros)
{
    {
        ::Testing::ExpectLogError empty("폴백 확률표");
        // The inner block ends this table's guard before the next guard starts, so each expected
        // error belongs to one table.
        TraitGradeWeightTable table(nullptr);
        EXPECT_EQ(std::vector<std::int32_t>(table.GetWeights(false).begin(), table.GetWeights(false).end()),
                  (std::vector<std::int32_t>{50, 30, 15, 4, 1}));
        EXPECT_EQ(table.GetWeights(true)[3], 90);
        EXPECT_EQ(table.GetTotal(true), 100);
    }
    ::Testing::ExpectLogError partial("등급만 있어");
    // The single row gives A a normal weight of 7 and a premium weight of 0. The normal column
    // keeps its total of 7 with the other grades at 0, while the premium column could never pick a
    // grade and so takes the fallback weights.
    std::vector<TraitGradeWeightConfig> rows{{1, TraitGrade::A, 7, 0}};
    TraitGradeWeightTable table(&rows);
    EXPECT_EQ(table.GetTotal(false), 7);
    EXPECT_EQ(table.GetWeights(false)[0], 0);
    EXPECT_EQ(table.GetTotal(true), 100) << "the premium weights sum to 0 and fall back alone";
}

TEST(TraitDrawPipelineTest, AnEmptiedGradeGivesWayDownwardFirst)
{
    std::vector<TraitConfig> rows{Trait(1, TraitGrade::C, TraitEffectType::UnitDamagePercent, 1, 1),
                                  Trait(2, TraitGrade::B, TraitEffectType::BossDamagePercent, 1, 1),
                                  Trait(3, TraitGrade::S, TraitEffectType::CriticalRatePercent, 1, 1),
                                  Trait(4, TraitGrade::SS, TraitEffectType::FireDamagePercent, 1, 1)};
    // All weight lies on A, and no row has grade A, so every draw here has to move to another
    // grade. Going down first, the order is B, C, then S and SS.
    std::vector<TraitGradeWeightConfig> onlyA{{1, TraitGrade::C, 0, 0},
                                              {2, TraitGrade::B, 0, 0},
                                              {3, TraitGrade::A, 1, 1},
                                              {4, TraitGrade::S, 0, 0},
                                              {5, TraitGrade::SS, 0, 0}};
    TraitGradeWeightTable table(&onlyA);
    TraitDrawPipeline pipeline(&rows, &table, Seeded(3));
    EXPECT_EQ(pipeline.TryDraw(false, nullptr)->TraitId, 2) << "A is empty: B before C";
    // A key joins the effect with the target unit, 0 for an account-wide trait. Excluding these
    // two effects empties B and C, and the search turns to the higher grades.
    std::unordered_set<std::uint64_t> excluded{
        TraitDrawPipeline::MakeExclusionKey(TraitEffectType::BossDamagePercent, 0),
        TraitDrawPipeline::MakeExclusionKey(TraitEffectType::UnitDamagePercent, 0)};
    EXPECT_EQ(pipeline.TryDraw(false, &excluded)->TraitId, 3) << "then S before SS";
    excluded.insert(TraitDrawPipeline::MakeExclusionKey(TraitEffectType::CriticalRatePercent, 0));
    excluded.insert(TraitDrawPipeline::MakeExclusionKey(TraitEffectType::FireDamagePercent, 0));
    // With all four effects excluded there is nothing left to draw. The result is empty, and
    // callers must check it before using it.
    EXPECT_FALSE(pipeline.TryDraw(false, &excluded));
    EXPECT_THROW(TraitDrawPipeline(&rows, &table, nullptr), Engine::ArgumentNullError);
}

TEST_F(TraitServiceTest, TheEffectSumsFollowTheOpenSlotsAndUnitTraitsWaitForTheirUnit)
{
    TraitData stored;
    // The stored count of 2 matches what level 10 opens, so no slot opens anew and the stored
    // traits are kept. The third entry holds a trait although its slot is not open, to show that
    // it adds nothing.
    stored.UnlockedSlotCount = 2;
    stored.Slots = {
        {.TraitId = 4, .Value = 3, .IsLocked = true}, {.TraitId = 107, .Value = 2}, {.TraitId = 6, .Value = 8}};
    store.AddOrReplaceData(std::make_shared<TraitData>(stored));
    auto rows = GeneralTraits();
    rows.push_back(Trait(107, TraitGrade::S, TraitEffectType::BerserkerNormalDamage, 2, 2, 7));
    rows.push_back(Trait(200, TraitGrade::C, TraitEffectType::None, 1, 1));
    units.TotalLevel = 10;
    auto traits = Start(rows);
    TraitEffectService effects(rows, traits.get(), &units);

    EXPECT_EQ(effects.GetCriticalRatePercent(), 3.0f) << "a locked slot counts";
    EXPECT_EQ(effects.GetElementDamagePercent(ElementType::Fire), 0.0f) << "slot 3 is not open";
    EXPECT_EQ(effects.GetElementDamagePercent(ElementType::Physical), 0.0f);
    EXPECT_FALSE(effects.TryGetUnitTraitValue(7, TraitEffectType::BerserkerNormalDamage)) << "unit 7 not owned";
    units.Unlocked.insert(7);
    // Ownership is checked at each request, outside the stored sums, so the 2 from slot 2 counts
    // as soon as unit 7 is owned. Unit 0 stands for the whole account, so asking for it as a unit
    // gives no value.
    EXPECT_EQ(effects.TryGetUnitTraitValue(7, TraitEffectType::BerserkerNormalDamage), 2) << "no rebuild needed";
    EXPECT_FALSE(effects.TryGetUnitTraitValue(0, TraitEffectType::BerserkerNormalDamage));

    // A direct write to the record does not reach the effect service. Its sums stay at 3 until
    // Invalidate is called, so whatever changes a slot has to lead to that call.
    Record().Slots[0].Value = 4;
    EXPECT_EQ(effects.GetCriticalRatePercent(), 3.0f) << "still the sums built before";
    effects.Invalidate();
    EXPECT_EQ(effects.GetCriticalRatePercent(), 4.0f);
}

} // namespace
} // namespace Quellmark
