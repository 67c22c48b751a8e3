// The script's clock jumps move the game's date as far as the server's, and no further once the game
// takes the server's date from its next answer: a jump of an hour stays an hour after a save.

#include "FeatureCommands.h"
#include "ScriptPlayer.h"

#include "engine/core/DateTime.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MainInstaller.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Tavrik::Services::MainInstaller;

// expect-game-date ISO SECONDS: the game's own date is within SECONDS of ISO.
class ExpectGameDateCommand final : public Playtest::IFeatureCommand
{
public:
    void Run(Playtest::IPlaytestSession& session, std::string_view arguments) override
    {
        const auto space = arguments.find(' ');
        const auto expected = Engine::DateTime::TryParseIso(arguments.substr(0, space));
        if (!expected || space == std::string_view::npos)
            throw Playtest::ScriptFailure("usage: expect-game-date ISO SECONDS");
        const double tolerance = std::stod(std::string(arguments.substr(space + 1)));
        const auto now = MainInstaller::Resolve<Tavrik::Services::ITimeService>()->DateTimeUtcNow();
        const double off = (now - expected->ToUniversalTime()).TotalSeconds();
        session.Print(fmt::format("  game date: {} ({:+.1f} s)", now.ToString("O"), off));
        if (std::fabs(off) > tolerance)
            throw Playtest::ScriptFailure(fmt::format("the game's date is {:+.1f} s off", off));
    }
};

const Playtest::FeatureCommands::Registrar ExpectGameDate{"expect-game-date",
                                                          std::make_shared<ExpectGameDateCommand>()};

TEST(ScriptClockTest, AJumpMovesTheGameAsFarAsTheServerAcrossItsAnswers)
{
    // Each milestone's claim saves the wallet, and the save's answer carries the server's date.
    const auto script = Playtest::ParseScript(R"(wait-for touchToStartLabel
wait 2
tap touchToStartButton
wait-for LobbyPresenter 60
wait 3
expect-game-date 2027-01-05T12:00:10Z 20
clock 3600
expect-game-date 2027-01-05T13:00:10Z 20
tap block0/rewardButton
wait-for RewardPopupPresenter 20
wait 3
expect-game-date 2027-01-05T13:00:15Z 20
clock 86400
tap RewardPopupPresenter/confirmButton
wait-gone RewardPopupPresenter 5
tap block3/rewardButton
wait-for RewardPopupPresenter 20
wait 3
expect-game-date 2027-01-06T13:00:20Z 20
)");
    Playtest::PlayOptions options;
    options.Utc = "2027-01-05T12:00:00Z";
    // Out of the tutorial, with the first and fourth milestones of the first stage still to claim, and
    // the first purchase's reward and the beginner packages long claimed, so the lobby forces neither.
    options.AccountTables = {
        {"tutorial",
         R"({"CompletedFlags": ["TutorialA_Guided", "TutorialA_Cleared", "TutorialB_Gacha_Cleared", "TutorialB_Unit_Cleared"]})"},
        {"firstpurchase", R"({"HasMadeFirstPurchase": true, "IsClaimed": true})"},
        {"beginnerpackage",
         R"({"Purchases": [{"PackageId": 1, "ProductId": "kzv.beginner.1", "PurchaseUtc": "2026-12-01T00:00:00.0000000Z", "ClaimedDays": [1, 2, 3, 4, 5, 6, 7]}, {"PackageId": 2, "ProductId": "kzv.beginner.2", "PurchaseUtc": "2026-12-01T00:00:00.0000000Z", "ClaimedDays": [1, 2, 3, 4, 5]}]})"},
        {"progress", R"({"SchemaVersion": 2, "HighestWaveReached": 4, "SelectedStageId": 1, "UnlockedStageIds": [1],
                         "StageHighestWaveReached": {"1": 4}, "StageClaimedMilestoneWaves": {"1": [2, 3]}})"},
    };
    options.FailureShot = std::string(QUELLMARK_TEST_OUTPUT_DIR) + "/script-clock-failure.png";
    EXPECT_EQ(Playtest::PlayScript(std::move(options), script), 0);
}

} // namespace
