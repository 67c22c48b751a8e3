/*
 * Checks the Ark session state and the services that consult it. Each service wraps another one
 * and holds the session: outside a run it passes the wrapped answer on, and between Begin and End
 * it gives a neutral one for whatever Ark takes away. The tests wrap fakes with fixed, non-neutral
 * answers, read a value, begin a run on the same session and read again through the same wrapper.
 * A neutral value can then only come from the wrapper, and the change shows that the session is
 * asked on each call.
 */
#include "game/data/support/BattleRelics.h"
#include "game/modes/ark/ArkBlockedProfileFrameEffectService.h"
#include "game/modes/ark/ArkBlockedRelicService.h"
#include "game/modes/ark/ArkBlockedTraitEffectService.h"
#include "game/modes/ark/ArkFixedLevelUnitCollectionService.h"
#include "game/modes/ark/ArkSessionState.h"
#include "support/CollectionFakes.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

// Follows one session through two runs. Begin clears the diagnostics of an earlier run, End keeps
// those of the run it closes, and the ended stage and the return to the lobby can each be taken
// once.
TEST(ArkSessionStateTest, AnEndedStageIsHandedOutOnceAndAnIdleEndKeepsIt)
{
    ArkSessionState state;
    Contracts::ArkRunDiagnostics diagnostics;
    diagnostics.EndReason = "old";
    state.SetRunDiagnostics(diagnostics);
    state.Begin(6012);
    EXPECT_TRUE(state.IsActive());
    EXPECT_EQ(state.RunDiagnostics().EndReason, "");
    diagnostics.EndReason = "clear";
    state.SetRunDiagnostics(diagnostics);
    state.End();
    // This second End finds no run. It must not overwrite the stage still waiting to be taken, so
    // 6012 is expected below.
    state.End();

    EXPECT_FALSE(state.IsActive());
    EXPECT_EQ(state.CurrentStage(), 0);
    EXPECT_EQ(state.RunDiagnostics().EndReason, "clear");
    EXPECT_EQ(state.TryConsumeEndedStage(), 6012);
    EXPECT_FALSE(state.TryConsumeEndedStage());
    // The return to the lobby is kept apart from the ended stage: taking the stage has not used it
    // up.
    EXPECT_TRUE(state.TryConsumeReturnToArkLobby());
    EXPECT_FALSE(state.TryConsumeReturnToArkLobby());

    // Stage 0 still counts as a run, so IsActive cannot be worked out from CurrentStage being
    // non-zero. Ending it leaves no stage to hand out, and 6012 does not come back either.
    state.Begin(0);
    EXPECT_TRUE(state.IsActive());
    state.End();
    EXPECT_FALSE(state.TryConsumeEndedStage());
}

// Even after Begin and End this state reports itself active, with stage 0 and nothing to consume,
// so code that waits for an ended stage gets none from it.
TEST(ArkSessionStateTest, TheDisplayStateIsAlwaysActiveAndNeverEnds)
{
    ArkDisplaySessionState state;
    state.Begin(6001);
    state.End();
    EXPECT_TRUE(state.IsActive());
    EXPECT_EQ(state.CurrentStage(), 0);
    EXPECT_FALSE(state.TryConsumeEndedStage());
    EXPECT_FALSE(state.TryConsumeReturnToArkLobby());
}

// Answers with the same non-zero bonuses whatever target or frame is asked for.
class FixedFrames final : public Contracts::IProfileFrameEffectService
{
public:
    float GetDamageMultiplier() override { return 0.05f; }
    float GetBunkerHpPercent() override { return 3.0f; }
    const std::vector<Contracts::ProfileFrameEffectContribution>& GetContributions(ProfileFrameEffectTarget) override
    {
        return _all;
    }
    bool IsEffectActive(std::int32_t) override { return true; }

private:
    // Held as a member because GetContributions returns a reference, which must outlive the call.
    std::vector<Contracts::ProfileFrameEffectContribution> _all{{.FrameId = 2, .NameKey = "", .Value = 5}};
};

TEST(ArkSessionStateTest, AnArkRunTakesTheFrameBonusesAway)
{
    FixedFrames frames;
    ArkSessionState ark;
    // Built before the run begins, so the zeros below show that the wrapper does not fix its
    // answer at construction.
    ArkBlockedProfileFrameEffectService blocked(frames, ark);
    EXPECT_FLOAT_EQ(blocked.GetDamageMultiplier(), 0.05f);
    EXPECT_EQ(blocked.GetContributions(ProfileFrameEffectTarget::Damage).size(), 1u);

    ark.Begin(6001);
    EXPECT_EQ(blocked.GetDamageMultiplier(), 0.0f);
    EXPECT_EQ(blocked.GetBunkerHpPercent(), 0.0f);
    // The list has to empty along with the sums, or a reader of the single contributions would
    // still find the frame's 5.
    EXPECT_TRUE(blocked.GetContributions(ProfileFrameEffectTarget::Damage).empty());
    EXPECT_FALSE(blocked.IsEffectActive(2));
}

// One relic at level 3 worth 12, whose upgrades always pass.
class FixedRelics final : public ::Testing::BattleRelics
{
public:
    std::int32_t GetRelicLevel(std::int32_t) const override { return 3; }
    float GetEffectValue(std::int32_t) const override { return 12.0f; }
    std::int32_t GetEffectCap(std::int32_t) const override { return 50; }
    float GetDamageMultiplier(ElementType) const override { return 1.12f; }
    bool CanUpgrade(std::int32_t) const override { return true; }
    // Counts the call and returns true, since the count is above 0 after the increment. The
    // counters let a test see that a call got through the wrapper.
    bool TryUpgrade(std::int32_t) override { return ++Upgrades > 0; }
    void AddCopies(std::int32_t, std::int32_t count) override { Copies += count; }

    std::int32_t Upgrades = 0;
    std::int32_t Copies = 0;
};

TEST(ArkSessionStateTest, AnArkRunTakesTheRelicEffectsAwayButNotTheRelics)
{
    FixedRelics relics;
    ArkSessionState ark;
    ArkBlockedRelicService blocked(relics, ark);
    EXPECT_FLOAT_EQ(blocked.GetEffectValue(1), 12.0f);
    EXPECT_FLOAT_EQ(blocked.GetDamageMultiplier(ElementType::Fire), 1.12f);

    ark.Begin(6001);
    EXPECT_EQ(blocked.GetEffectValue(1), 0.0f);
    // The neutral value of a multiplier is 1, where that of an effect value is 0: a 0 here would
    // wipe out the damage instead of leaving it unchanged.
    EXPECT_EQ(blocked.GetDamageMultiplier(ElementType::Fire), 1.0f);
    EXPECT_EQ(blocked.GetDamageMultiplier(ElementType::Physical), 1.0f);
    // Level, cap and upgrades pass through during the run, so the player's relics can still be
    // read and raised while their effects are off.
    EXPECT_EQ(blocked.GetRelicLevel(1), 3);
    EXPECT_EQ(blocked.GetEffectCap(19), 50);
    EXPECT_TRUE(blocked.CanUpgrade(1));
    EXPECT_TRUE(blocked.TryUpgrade(1));
    blocked.AddCopies(1, 4);
    EXPECT_EQ(relics.Upgrades, 1);
    EXPECT_EQ(relics.Copies, 4);

    // Ending the run brings the effect back through the same wrapper, with nothing to rebuild or
    // refresh.
    ark.End();
    EXPECT_FLOAT_EQ(blocked.GetEffectValue(1), 12.0f);
}

// Every sum 5, every unit trait 7.
class FixedTraits final : public Contracts::ITraitEffectService
{
public:
    float GetUnitDamagePercent() override { return 5.0f; }
    float GetUnitMoveSpeedPercent() override { return 5.0f; }
    float GetManaRecoveryPercent() override { return 5.0f; }
    float GetCriticalRatePercent() override { return 5.0f; }
    float GetCriticalDamagePercent() override { return 5.0f; }
    float GetElementDamagePercent(ElementType) override { return 5.0f; }
    float GetBunkerMaxHpPercent() override { return 5.0f; }
    float GetDamageTakenReductionPercent() override { return 5.0f; }
    std::int32_t GetWaveMineralBonus() override { return 5; }
    std::int32_t GetWaveBunkerHeal() override { return 5; }
    float GetBossDamagePercent() override { return 5.0f; }
    float GetDebuffedEnemyFinalDamagePercent() override { return 5.0f; }
    std::optional<std::int32_t> TryGetUnitTraitValue(std::int32_t, TraitEffectType) override { return 7; }
    // Only counts, so the test can tell that the call was forwarded.
    void Invalidate() override { ++Invalidations; }

    std::int32_t Invalidations = 0;
};

TEST(ArkSessionStateTest, AnArkRunTakesEveryTraitAwayAndStillPassesTheInvalidation)
{
    FixedTraits traits;
    ArkSessionState ark;
    ArkBlockedTraitEffectService blocked(traits, ark);
    EXPECT_FLOAT_EQ(blocked.GetBossDamagePercent(), 5.0f);
    EXPECT_EQ(blocked.TryGetUnitTraitValue(101, TraitEffectType{101}), 7);

    ark.Begin(6001);
    // Read during the run, one entry for each sum. The two integer bonuses are cast to float so
    // that one loop can check them all against 0.
    const float sums[] = {blocked.GetUnitDamagePercent(),
                          blocked.GetUnitMoveSpeedPercent(),
                          blocked.GetManaRecoveryPercent(),
                          blocked.GetCriticalRatePercent(),
                          blocked.GetCriticalDamagePercent(),
                          blocked.GetElementDamagePercent(ElementType::Ice),
                          blocked.GetBunkerMaxHpPercent(),
                          blocked.GetDamageTakenReductionPercent(),
                          static_cast<float>(blocked.GetWaveMineralBonus()),
                          static_cast<float>(blocked.GetWaveBunkerHeal()),
                          blocked.GetBossDamagePercent(),
                          blocked.GetDebuffedEnemyFinalDamagePercent()};
    for (auto sum : sums)
        EXPECT_EQ(sum, 0.0f);
    // Expects no value at all: an optional holding 0 would count as true and fail here.
    EXPECT_FALSE(blocked.TryGetUnitTraitValue(101, TraitEffectType{101}));
    // Invalidation must reach the wrapped service even in a run, as its answers are used again
    // once the run ends.
    blocked.Invalidate();
    EXPECT_EQ(traits.Invalidations, 1);
}

TEST(ArkSessionStateTest, AnArkRunHoldsEveryUnitAtLevelOne)
{
    struct RaisedUnits final : ::Testing::NeutralUnitCollection
    {
        // The level depends on the id, so unit 3 is at 12, which cannot be mistaken for the
        // neutral level.
        std::int32_t GetUnitLevel(std::int32_t unitConfigId) const override { return unitConfigId * 4; }
        std::int32_t GetTotalUnitLevel() const override { return 20; }
    };
    ArkSessionState ark;
    ArkFixedLevelUnitCollectionService units(std::make_shared<RaisedUnits>(), ark);
    EXPECT_EQ(units.GetUnitLevel(3), 12);

    ark.Begin(6001);
    EXPECT_EQ(units.GetUnitLevel(3), ArkFixedLevelUnitCollectionService::NeutralLevel);
    // Only the level of a single unit is held down. The total still comes from the wrapped
    // collection.
    EXPECT_EQ(units.GetTotalUnitLevel(), 20) << "the traits' slots still count the real levels";
    ark.End();
    EXPECT_EQ(units.GetUnitLevel(3), 12);
}

} // namespace
} // namespace Quellmark
