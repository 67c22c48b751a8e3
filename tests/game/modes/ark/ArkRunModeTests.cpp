/*
 * Checks when the Ark run mode takes a finished run for itself and when it leaves it to the normal
 * stage settlement, using a fake session found through the service locator. The session's one-time
 * values, the ended stage and the lobby request, are taken by the mode's calls, so the order of
 * calls within a test matters.
 */
#include "game/modes/ark/ArkRunMode.h"

#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/flow/GameOverData.h"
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
    // Hands the value out and clears it in one step, so a second call finds nothing; the lobby
    // request below works the same way.
    std::optional<std::int32_t> TryConsumeEndedStage() override { return std::exchange(EndedStage, std::nullopt); }
    const ArkRunDiagnostics& RunDiagnostics() const override { return _diagnostics; }
    void SetRunDiagnostics(ArkRunDiagnostics) override {}
    bool TryConsumeReturnToArkLobby() override { return std::exchange(LobbyAsked, false); }

private:
    ArkRunDiagnostics _diagnostics;
};

struct ArkRunModeTest : ::testing::Test
{
    ~ArkRunModeTest() override { MainInstaller::Clean(); }
    // The mode already exists when a test calls this, so it has to look the session up when it is
    // asked and not when it is constructed.
    void BindArk() { MainInstaller::Bind<IArkSessionState>(std::static_pointer_cast<IArkSessionState>(ark)); }

    // Whether the mode took the run to settle it itself; a run it leaves to the stage settlement is
    // answered at once.
    bool SettlesItself(bool isCleared)
    {
        // A completed task with an empty result means that the mode declined the run. A task still
        // waiting, or one that completed with a value, means that it took it.
        auto settled = mode.SettleOwnRunAsync({}, isCleared);
        return !settled.IsCompleted() || settled.Result().has_value();
    }

    Engine::Loop loop{std::make_unique<Engine::VirtualClock>()};
    std::shared_ptr<HeldArk> ark = std::make_shared<HeldArk>();
    Quellmark::Modes::ArkRunMode mode;
};

TEST_F(ArkRunModeTest, WithoutAnArkSessionItClaimsNothingAndLeavesTheResultToTheStage)
{
    EXPECT_FALSE(mode.ClaimsRun());
    EXPECT_FALSE(SettlesItself(true));
    auto back = mode.ReturnToLobbyAsync();
    EXPECT_TRUE(back.IsCompleted());
}

TEST_F(ArkRunModeTest, ItClaimsWhileTheSessionIsOnAndSettlesTheEndedStageOnce)
{
    BindArk();
    EXPECT_FALSE(mode.ClaimsRun());
    ark->Active = true;
    EXPECT_TRUE(mode.ClaimsRun());
    EXPECT_EQ(mode.Kind(), RunModeKind::Ark);

    EXPECT_FALSE(SettlesItself(true)) << "no stage has ended";
    ark->EndedStage = 7;
    // The run was not cleared, yet the mode settles it: the ended stage decides, not the outcome.
    EXPECT_TRUE(SettlesItself(false));
    EXPECT_FALSE(ark->EndedStage) << "taken as the mode is asked, before the settlement waits";
    EXPECT_FALSE(SettlesItself(true)) << "the ended stage is taken once";
}

TEST_F(ArkRunModeTest, TheWayBackTakesTheSessionsLobbyRequest)
{
    BindArk();
    ark->LobbyAsked = true;
    auto back = mode.ReturnToLobbyAsync();
    ASSERT_TRUE(back.IsCompleted());
    EXPECT_FALSE(back.Result()) << "no screen service, no lobby opened: the lobby keeps its presentation";
    // The request is used up even though no lobby was opened, so it cannot send the player there
    // later.
    EXPECT_FALSE(ark->LobbyAsked);
}

} // namespace
