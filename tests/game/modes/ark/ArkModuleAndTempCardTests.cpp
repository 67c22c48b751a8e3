/*
 * Drives the Ark module effects and the temporary card offers through fakes, with one gtest
 * fixture for each. The effects run on a hand-set wave clock: a test writes module values, moves
 * the time with At, which also runs one update, and reads what the board, player and choice fakes
 * recorded. The card tests load a card table with Make, queue choices on the service, answer them
 * with SelectCandidate and watch the messages in the log. Module values are bare lists of numbers
 * whose meaning depends on the kind, so each test's expectations show how they are read.
 */
#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/support/MessageLog.h"
#include "game/modes/ark/ArkBattleFakes.h"
#include "game/modes/ark/ArkSessionState.h"
#include "game/modes/ark/battle/ArkCardEffectContext.h"
#include "game/modes/ark/battle/ArkEnemySlowdownState.h"
#include "game/modes/ark/battle/ArkModuleCombatEffectService.h"
#include "game/modes/ark/battle/ArkTempCardService.h"
#include "game/modes/ark/deck/IArkCardService.h"
#include "game/modes/ark/slots/IArkUnitSlotService.h"

#include <gtest/gtest.h>

namespace Quellmark::Modes {
namespace {

using Kind = ArkModuleEffectType;

class ArkModuleEffectsTest : public ::testing::Test, protected ::Testing::ArkCombatEffectsRig
{
protected:
    // Effects are already running when a test body starts, so module values set there have to be
    // picked up live. With a maximum of 100, a percentage of the player's health equals the same
    // number of points.
    ArkModuleEffectsTest()
    {
        Session.Begin(6001);
        Game.Player().SetMaxHp(100);
        Game.Player().CurrentHp.SetValue(100);
        Effects.Start();
    }
    // Some tests stop the effects themselves, so Stop has to bear a second call here.
    ~ArkModuleEffectsTest() override { Effects.Stop(); }

    // Takes an absolute wave time, not a step. The update's delta stays 0.016 however far the time
    // jumps, so periods must be counted from the elapsed seconds and not by summing deltas.
    void At(float seconds)
    {
        Game.Wave().WaveElapsedSeconds = seconds;
        Effects.Update(0.016f);
    }
    void AddEnemy(std::int32_t hp)
    {
        ScaledEnemyData data;
        data.ConfigId = 101;
        data.Hp = hp;
        Board.SpawnEnemy(data, {0, 3}, false);
    }
};

TEST_F(ArkModuleEffectsTest, APulseHitsEveryEnemyOnceAPeriodEvenAcrossAJump)
{
    // A pulse each 10 s for 5 percent of an enemy's health: 1000 gives 50, while 10 gives 0.5,
    // which is raised to a minimum of 1.
    Modules.Set(Kind::PeriodicEnemyDamage, {10, 5});
    AddEnemy(10);
    AddEnemy(1000);
    At(9.9f);
    EXPECT_TRUE(Board.DirectHits.empty());
    At(10);
    ASSERT_EQ(Board.DirectHits.size(), 2u);
    EXPECT_EQ(Board.DirectHits[0].second, 1);
    EXPECT_EQ(Board.DirectHits[1].second, 50);
    EXPECT_EQ(Board.DamageNumbers, (std::vector<std::int32_t>{1, 50}));
    EXPECT_EQ(Board.DamageElements, (std::vector<ElementType>{ElementType::Thunder, ElementType::Thunder}));
    EXPECT_EQ(Board.Vfx.Spawned.front(), "VFX_Ark_Module_Enemy_Damage");
    // The jump from 10 to 31 passes the marks at 20 and 30 but brings a single pulse, two hits for
    // two enemies. The next is due at 40, on the original grid, not 10 s after the late one.
    At(31);
    EXPECT_EQ(Board.DirectHits.size(), 4u);
    At(39);
    EXPECT_EQ(Board.DirectHits.size(), 4u);
    At(40);
    EXPECT_EQ(Board.DirectHits.size(), 6u);
}

TEST_F(ArkModuleEffectsTest, APulseThatEndsTheRunLeavesNoSlowdownBehind)
{
    Modules.Set(Kind::PeriodicEnemyDamage, {10, 100});
    Modules.Set(Kind::PeriodicEnemySlowdown, {10, 20});
    AddEnemy(10);
    // The last enemy's death ends the run inside the pulse, which stops the Effects.
    Board.OnHit = [this] { Effects.Stop(); };
    At(10);
    EXPECT_EQ(Board.DirectHits.size(), 1u);
    // The slowdown is due at the same moment as the pulse. Had the update gone on to it after the
    // stop, the multiplier would be left at 0.8.
    EXPECT_FLOAT_EQ(Slowdown.SpeedMultiplier(), 1);
}

TEST_F(ArkModuleEffectsTest, TheSlowdownGrowsEachPeriodUpToItsCapAndEndsWithTheRun)
{
    Modules.Set(Kind::PeriodicEnemySlowdown, {15, 10});
    AddEnemy(10);
    At(14);
    EXPECT_FLOAT_EQ(Slowdown.SpeedMultiplier(), 1);
    At(15);
    EXPECT_FLOAT_EQ(Slowdown.SpeedMultiplier(), 0.9f);
    At(30);
    EXPECT_FLOAT_EQ(Slowdown.SpeedMultiplier(), 0.8f);
    EXPECT_EQ(std::ranges::count(Board.Vfx.Spawned, std::string("VFX_Ark_Module_Enemy_Slowdown")), 0);
    // Unlike the damage pulse, the slowdown catches up over a jump: it follows the number of
    // periods passed. A hundred periods of 10 percent would stop enemies entirely, so the
    // multiplier is held at 0.01.
    At(1500);
    EXPECT_NEAR(Slowdown.SpeedMultiplier(), 0.01f, 1e-6f);
    Effects.Stop();
    EXPECT_FLOAT_EQ(Slowdown.SpeedMultiplier(), 1);
}

TEST_F(ArkModuleEffectsTest, ManaFillsOnEachNewLossStepAndChoicesComeOnceOrPerPeriod)
{
    // A fill for each 20 percent of health lost; 2 choices once health is down to 30 percent; 1
    // choice each 60 s, at most twice; and 1 choice at the start, the 1.5 being cut to a whole
    // number.
    Modules.Set(Kind::HealthThresholdManaRestore, {20});
    Modules.Set(Kind::LowHealthCardSelection, {30, 2});
    Modules.Set(Kind::PeriodicCardSelection, {60, 1, 2});
    Modules.Set(Kind::StageStartCardSelection, {1.5f});
    At(0);
    EXPECT_EQ(Choices.Queued, std::vector<std::int32_t>{1});
    Game.Player().CurrentHp.SetValue(80);
    At(1);
    EXPECT_EQ(Board.ManaFills, 1);
    Game.Player().CurrentHp.SetValue(60);
    At(2);
    EXPECT_EQ(Board.ManaFills, 2);
    // Healing to 90 and falling back to 80 reaches the first loss step again. The deepest step
    // reached was the second, at 60, so no fill is due.
    Game.Player().CurrentHp.SetValue(90);
    At(3);
    Game.Player().CurrentHp.SetValue(80);
    At(4);
    EXPECT_EQ(Board.ManaFills, 2);

    Game.Player().CurrentHp.SetValue(30);
    At(5);
    // Health drops further below the threshold, yet the low-health choice is not queued again.
    Game.Player().CurrentHp.SetValue(10);
    At(6);
    EXPECT_EQ(Choices.Queued, (std::vector<std::int32_t>{1, 2}));
    At(60);
    At(120);
    // The third period passes without a choice, as the limit of 2 was used up at 60 and 120.
    At(180);
    EXPECT_EQ(Choices.Queued, (std::vector<std::int32_t>{1, 2, 1, 1}));
}

TEST_F(ArkModuleEffectsTest, KillsHealByChanceButRemovalsNeverDo)
{
    // A chance of 100 percent takes the randomness out; the heal is 10 percent of the maximum, so
    // 50 becomes 60.
    Modules.Set(Kind::HealOnKillChance, {100, 10});
    Game.Player().CurrentHp.SetValue(50);
    Log.PublishSafe(EnemyDiedMessage{.ConfigId = 101, .InstanceId = 1, .IsActualKill = false});
    EXPECT_EQ(Game.Player().CurrentHp.Value(), 50);
    Log.PublishSafe(EnemyDiedMessage{.ConfigId = 101, .InstanceId = 2, .IsActualKill = true});
    EXPECT_EQ(Game.Player().CurrentHp.Value(), 60);

    Modules.Set(Kind::PeriodicHealthRegen, {5, 0.5f});
    Modules.Set(Kind::TimedImmunityBonus, {5, 2.7f});
    Modules.Set(Kind::TimedRandomUnitManaBonus, {3, 50});
    // Half a percent of 100 is below one point and is raised to 1. The immunity value of 2.7 is
    // cut to 2 layers, and a 50 percent mana bonus arrives as the factor 1.5.
    At(5);
    EXPECT_EQ(Game.Player().CurrentHp.Value(), 61);
    EXPECT_EQ(Board.ShieldLayers, 2);
    EXPECT_EQ(Board.ManaBoosts, std::vector<float>{1.5f});
}

// The module values are single floats, and each share of health, step and period is taken with them in
// single precision: the double product of a float such as 3.3 lies a hair off and truncates one lower.
TEST_F(ArkModuleEffectsTest, SharesStepsAndPeriodsAreTakenInSinglePrecision)
{
    Game.Player().SetMaxHp(1000);
    Game.Player().CurrentHp.SetValue(500);
    Modules.Set(Kind::PeriodicEnemyDamage, {5, 3.3f});
    Modules.Set(Kind::PeriodicHealthRegen, {5, 3.3f});
    AddEnemy(1000);
    At(5);
    ASSERT_EQ(Board.DirectHits.size(), 1u);
    EXPECT_EQ(Board.DirectHits[0].second, 33) << "3.3 percent of 1000";
    EXPECT_EQ(Game.Player().CurrentHp.Value(), 533) << "3.3 percent of 1000";

    // 3 lost of 1000 is one step of 0.3 percent; 7 left of 1000 is at 0.7 percent.
    Modules.Set(Kind::HealthThresholdManaRestore, {0.3f});
    // As a float 0.7 lies slightly under the decimal value, so compared in double precision 7 of
    // 1000 would seem to be above the threshold and no choice would come.
    Modules.Set(Kind::LowHealthCardSelection, {0.7f, 1});
    Game.Player().CurrentHp.SetValue(997);
    At(6);
    EXPECT_EQ(Board.ManaFills, 1);
    Game.Player().CurrentHp.SetValue(7);
    At(7);
    EXPECT_EQ(std::ranges::count(Choices.Queued, 1), 1) << "the low-health choice";

    // 3 s is the fifth period of 0.6 s, so a tenth later brings no new one.
    Modules.Set(Kind::PeriodicEnemyDamage, {0.6f, 3.3f});
    const auto hits = Board.DirectHits.size();
    // In double precision 3 divided by the float 0.6 falls just short of 5 and counts as four
    // periods; the fifth would then arrive at 3.1 as an extra pulse.
    At(3);
    EXPECT_EQ(Board.DirectHits.size(), hits + 1);
    At(3.1f);
    EXPECT_EQ(Board.DirectHits.size(), hits + 1);
}

// Builds a card row from the fields that decide whether it may be offered. A target of 0 means the
// bunker, other values a unit id; parents are card ids separated by a bar.
ArkCardConfig Card(std::int32_t id, std::int32_t target, std::int32_t maxCount = -1, std::string parents = {},
                   std::int32_t weight = 10, std::int32_t rank = 1)
{
    ArkCardConfig card;
    card.Id = id;
    card.TargetUnitId = target;
    card.Weight = weight;
    card.MaxCount = maxCount;
    card.CardRank = rank;
    card.ParentCardIds = std::move(parents);
    return card;
}

class ArkTempCardTest : public ::testing::Test, protected ::Testing::ArkTempCardRig
{};

TEST_F(ArkTempCardTest, OffersComeOneAtATimeAndAPickActsLikeAPlacedCard)
{
    Make({Card(1, 0), Card(2, 5), Card(3, 5), Card(4, 0), Card(9, 7)});
    // Both are references to live records, so their sizes grow as the service publishes.
    const auto& requests = Log.Record<ArkTempCardSelectionRequestedMessage>();
    const auto& changes = Log.Record<ArkTempCardsChangedMessage>();
    Service->EnqueueSelection(2);
    EXPECT_EQ(requests.size(), 1u);
    // The open offer no longer counts as queued: of the two choices, one is on show and one waits.
    EXPECT_EQ(Service->QueuedChoices(), 1);
    ASSERT_EQ(Service->PendingCandidateCardIds().size(), 3u);
    // Unit 7 is not in the battle.
    EXPECT_EQ(std::ranges::count(Service->PendingCandidateCardIds(), 9), 0);
    Service->EnqueueSelection(1);
    EXPECT_EQ(requests.size(), 1u);
    // Three candidates have the indexes 0 to 2, so 3 is refused and the offer stays open.
    EXPECT_FALSE(Service->SelectCandidate(3));

    // Copied before the pick, because the next offer replaces the candidates at once. Which three
    // of the four fitting cards come up is not fixed, so the expected target is worked out from
    // the id.
    const auto picked = Service->PendingCandidateCardIds()[0];
    EXPECT_TRUE(Service->SelectCandidate(0));
    EXPECT_EQ(Service->AcquiredCardIds(), std::vector<std::int32_t>{picked});
    EXPECT_EQ(Weapon.Refreshes, 1);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(requests.size(), 2u);
    const auto target = picked == 1 || picked == 4 ? 0 : 5;
    if (target == 0)
        EXPECT_FLOAT_EQ(Cards.Bunker().DamageMultiplier, 1.1f);
    else
        EXPECT_FLOAT_EQ(Cards.GetUnitCommon(5).DamageMultiplier, 1.1f);

    // An offer is still open here, but picks are refused once the session has ended.
    Session.End();
    EXPECT_FALSE(Service->SelectCandidate(0));
}

TEST_F(ArkTempCardTest, TheModulesWidenTheOfferAndLimitsParentsAndRanksNarrowThePool)
{
    Make({Card(1, 0, 1), Card(2, 0, 2), Card(3, 0, -1, "2"), Card(4, 0, -1, " 1 | x"), Card(5, 0, -1, {}, 10, 2),
          Card(6, 0, -1, {}, 0)});
    Deck.Slots[0] = {{.Rank = 1, .SlotIndex = 0, .CardId = 1}};
    // The plain offer is 3 cards. A value of 0.4 adds none, and 2 adds a single slot, not two.
    Modules.Set(ArkModuleEffectType::GachaExtraSlot, {0.4f});
    EXPECT_EQ(Service->OfferSize(), 3);
    Modules.Set(ArkModuleEffectType::GachaExtraSlot, {2});
    EXPECT_EQ(Service->OfferSize(), 4);

    // Only card 2 fits: 1 is placed to its limit, 3 waits for 2, 4 names no card, 5 needs rank 2, 6 weighs 0.
    Service->EnqueueSelection(3);
    EXPECT_EQ(Service->PendingCandidateCardIds(), std::vector<std::int32_t>{2});
    EXPECT_TRUE(Service->SelectCandidate(0));
    // Card 2 may come once more, and its child now can.
    EXPECT_EQ(Service->PendingCandidateCardIds().size(), 2u);
    EXPECT_TRUE(Service->SelectCandidate(0));
    EXPECT_TRUE(Service->SelectCandidate(0));
    // Nothing is left to offer: the last choice is dropped.
    EXPECT_TRUE(Service->PendingCandidateCardIds().empty() || Service->QueuedChoices() == 0);
}

} // namespace
} // namespace Quellmark::Modes
