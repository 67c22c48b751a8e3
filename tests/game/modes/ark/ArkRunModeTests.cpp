#include "game/modes/ark/ArkRunMode.h"

#include "framework/services/MainInstaller.h"
#include "game/contracts/modes/IArkSessionState.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

using namespace Quellmark::Contracts;
using Tavrik::Services::MainInstaller;

// An Ark session whose state, ended stage and lobby request the test sets.
class HeldArk final : public IArkSessionState
{
public:
    bool Active = false;
    std::optional<std::int32_t> EndedStage;
    bool LobbyAsked = false;

    bool IsActive() const override { return Active; }
    std::int32_t CurrentStage() const override { return 0; }
    void Begin(std::int32_t) override {}
    void End() override {}
    std::optional<std::int32_t> TryConsumeEndedStage() override { return std::exchange(EndedStage, std::nullopt); }
    const ArkRunDiagnostics& RunDiagnostics() const override { return _diagnostics; }
    void SetRunDiagnostics(ArkRunDiagnostics) override {}
    bool TryConsumeReturnToArkLobby() override { return std::exchange(LobbyAsked, false); }

private:
    ArkRunDiagnostics _diagnostics;
};

class ShownResults final : public IRunResults
{
public:
    std::string Shown;
    void ShowStageResult(bool isCleared) override { Shown = isCleared ? "stage cleared" : "stage lost"; }
    void ShowArkResult(std::int32_t stageId, bool isCleared) override
    {
        Shown = "ark " + std::to_string(stageId) + (isCleared ? " cleared" : " lost");
    }
    void ShowHordeResult(const HordeRunSnapshot&) override { Shown = "horde"; }
};

struct ArkRunModeTest : ::testing::Test
{
    ~ArkRunModeTest() override { MainInstaller::Clean(); }
    void BindArk() { MainInstaller::Bind<IArkSessionState>(std::static_pointer_cast<IArkSessionState>(ark)); }

    std::shared_ptr<HeldArk> ark = std::make_shared<HeldArk>();
    Quellmark::Modes::ArkRunMode mode;
    ShownResults results;
};

TEST_F(ArkRunModeTest, WithoutAnArkSessionItClaimsNothingAndShowsTheStagesResult)
{
    EXPECT_FALSE(mode.ClaimsRun());
    mode.ShowResult(results, true);
    EXPECT_EQ(results.Shown, "stage cleared");
    auto back = mode.ReturnToLobbyAsync();
    EXPECT_TRUE(back.IsCompleted());
}

TEST_F(ArkRunModeTest, ItClaimsWhileTheSessionIsOnAndShowsTheEndedStageOnce)
{
    BindArk();
    EXPECT_FALSE(mode.ClaimsRun());
    ark->Active = true;
    EXPECT_TRUE(mode.ClaimsRun());
    EXPECT_EQ(mode.Kind(), RunModeKind::Ark);

    ark->EndedStage = 7;
    mode.ShowResult(results, false);
    EXPECT_EQ(results.Shown, "ark 7 lost");
    mode.ShowResult(results, true);
    EXPECT_EQ(results.Shown, "stage cleared") << "the ended stage is taken once";
}

TEST_F(ArkRunModeTest, TheWayBackTakesTheSessionsLobbyRequest)
{
    BindArk();
    ark->LobbyAsked = true;
    auto back = mode.ReturnToLobbyAsync();
    EXPECT_TRUE(back.IsCompleted());
    EXPECT_FALSE(ark->LobbyAsked);
}

} // namespace
