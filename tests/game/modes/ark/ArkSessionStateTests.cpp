#include "game/modes/ark/ArkBlockedProfileFrameEffectService.h"
#include "game/modes/ark/ArkSessionState.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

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
    state.End();

    EXPECT_FALSE(state.IsActive());
    EXPECT_EQ(state.CurrentStage(), 0);
    EXPECT_EQ(state.RunDiagnostics().EndReason, "clear");
    EXPECT_EQ(state.TryConsumeEndedStage(), 6012);
    EXPECT_FALSE(state.TryConsumeEndedStage());
    EXPECT_TRUE(state.TryConsumeReturnToArkLobby());
    EXPECT_FALSE(state.TryConsumeReturnToArkLobby());

    state.Begin(0);
    EXPECT_TRUE(state.IsActive());
    state.End();
    EXPECT_FALSE(state.TryConsumeEndedStage());
}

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
    std::vector<Contracts::ProfileFrameEffectContribution> _all{{.FrameId = 2, .NameKey = "", .Value = 5}};
};

TEST(ArkSessionStateTest, AnArkRunTakesTheFrameBonusesAway)
{
    FixedFrames frames;
    ArkSessionState ark;
    ArkBlockedProfileFrameEffectService blocked(frames, ark);
    EXPECT_FLOAT_EQ(blocked.GetDamageMultiplier(), 0.05f);
    EXPECT_EQ(blocked.GetContributions(ProfileFrameEffectTarget::Damage).size(), 1u);

    ark.Begin(6001);
    EXPECT_EQ(blocked.GetDamageMultiplier(), 0.0f);
    EXPECT_EQ(blocked.GetBunkerHpPercent(), 0.0f);
    EXPECT_TRUE(blocked.GetContributions(ProfileFrameEffectTarget::Damage).empty());
    EXPECT_FALSE(blocked.IsEffectActive(2));
}

} // namespace
} // namespace Quellmark
