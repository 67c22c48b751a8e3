#include "game/meta/luckyminion/LuckyMinionFixture.h"
#include "game/server/KilledGame.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Quellmark {
namespace {

using ::Testing::LuckyMinionFixture;

// The Lucky Minion event over one start of the game, every draw its jackpot.
struct LuckyGame
{
    LuckyGame(Server::DataAndServerStack& stack, const Tavrik::DataExtensions::ConfigsProvider& configs)
        : profile(stack.Data(), configs)
    {
        namespace Paths = Contracts::RedDotPaths;
        for (auto path : {Paths::Lobby_LuckyMinion_Reward, Paths::Lobby_LuckyMinion_SpinSingle,
                          Paths::Lobby_LuckyMinion_SpinMulti, Paths::Lobby_LuckyMinion_Quest})
            redDots.RegisterNode(std::string(path));
        rng.IntValue = 0;
        event = std::make_shared<LuckyMinionService>(LuckyMinionServiceDependencies{
            .ConfigsProvider = &configs,
            .DataService = &stack.Data(),
            .RewardGranter = &granter,
            .TimeService = &clock,
            .Rng = &rng,
            .ServerService = &stack.Server(),
            .ToastService = &toasts,
            .LocalizationService = &localization,
            .RedDotService = &redDots,
            .MessageBroker = &log,
            .PersistGate = &stack.Batching(),
            .UserProfile = &profile,
            .NotificationGateway = &reminders,
            .Preferences = &preferences,
            .SaveSync = &stack.Sync(),
        });
        event->Initialize();
    }

    UserProfileModel profile;
    ::Testing::BundleGranter granter;
    ::Testing::FixedClock clock{Engine::DateTime::FromParts(2026, 12, 28, 12, 0, 0, 0, Engine::DateTimeKind::Utc)};
    ::Testing::FixedRng rng;
    ::Testing::RecordingToasts toasts;
    ::Testing::FakeLocalization localization;
    ::Testing::RecordingRedDots redDots;
    ::Testing::MessageLog log;
    ::Testing::RecordingReminders reminders;
    Engine::MemoryPreferences preferences;
    std::shared_ptr<LuckyMinionService> event;
};

class LuckyMinionKillTest : public ::Testing::KilledGameTest, public ::testing::WithParamInterface<int>
{
protected:
    LuckyMinionKillTest()
    {
        ::Testing::PutLuckyMinionRows(configs, std::vector<LuckyMinionEventConfig>{LuckyMinionFixture::Event()});
        ::Testing::PutLuckyMinionRows(configs, std::vector<LuckyMinionSlotConfig>{
                                                   LuckyMinionFixture::Slot(1, 0, StageRewardType::Gem, 3000, 1),
                                                   LuckyMinionFixture::Slot(2, 1, StageRewardType::Gold, 500, 99)});
        ::Testing::PutLuckyMinionRows(configs, std::vector<LuckyMinionProgressRewardConfig>{});
    }

    // The wins the server lists for the season, after the start's own sends have been answered: the server
    // answers on a thread of its own, so frames are played until no win waits for it (at most 15 s), not
    // for a fixed count that a loaded machine outruns.
    std::size_t ServerWins()
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        do
            Frames(40);
        while (!DataServiceExtensions::GetOrLoadData<LuckyMinionProgressData>(Game().Data())->PendingRecords.empty() &&
               std::chrono::steady_clock::now() < giveUp);
        return Run(game->event->GetRecordListAsync({}, false)).size();
    }

    Tavrik::DataExtensions::ConfigsProvider configs;
    std::unique_ptr<LuckyGame> game;
};

// Killed at the chosen moment after a winning spin and started again, the server lists as many wins as
// the game kept spins: the win of a spin that the kill took back is not on the server, and a win the
// server had before the kill is not sent again by the next spin's draw.
TEST_P(LuckyMinionKillTest, AWinIsOnTheServerExactlyWhenItsSpinIsKept)
{
    game = std::make_unique<LuckyGame>(Launch(), configs);
    game->event->AddTickets(5);
    Run(Game().Sync().FlushAsync({}));
    const auto spin = game->event->TrySpin(1);
    ASSERT_TRUE(spin);
    ASSERT_TRUE(spin->Results[0].IsJackpot);
    Frames(GetParam());
    Kill();
    game.reset();

    game = std::make_unique<LuckyGame>(Launch(), configs);
    const auto kept = game->event->SeasonTotalSpins();
    EXPECT_EQ(game->event->Tickets(), 5 - kept);
    EXPECT_EQ(ServerWins(), static_cast<std::size_t>(kept));

    ASSERT_TRUE(game->event->TrySpin(1));
    Frames(300);
    Quit();
    game.reset();
    game = std::make_unique<LuckyGame>(Launch(), configs);
    EXPECT_EQ(game->event->SeasonTotalSpins(), kept + 1);
    EXPECT_EQ(ServerWins(), static_cast<std::size_t>(kept + 1)) << "each win listed once";
    EXPECT_TRUE(DataServiceExtensions::GetOrLoadData<LuckyMinionProgressData>(Game().Data())->PendingRecords.empty());
    Quit();
    game.reset();
}

using LuckyMinionLevelTest = LuckyMinionKillTest;

// A spin right after a level-up, before the debounced push of the new level: the server, which holds a win
// to the player's saved level, lists it.
TEST_F(LuckyMinionLevelTest, AWinDrawnRightAfterALevelUpIsListed)
{
    game = std::make_unique<LuckyGame>(Launch(), configs);
    game->event->AddTickets(1);
    Run(Game().Sync().FlushAsync({}));
    game->profile.Level().SetValue(4);
    game->profile.Save();
    ASSERT_TRUE(game->event->TrySpin(1));
    EXPECT_EQ(ServerWins(), 1u);
    EXPECT_TRUE(DataServiceExtensions::GetOrLoadData<LuckyMinionProgressData>(Game().Data())->PendingRecords.empty());
    Quit();
    game.reset();
}

INSTANTIATE_TEST_SUITE_P(KillPoints, LuckyMinionKillTest, ::testing::Values(0, 1, 2, 3, 5, 8, 13, 21, 34, 400),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Frame" + std::to_string(info.param);
                         });

} // namespace
} // namespace Quellmark
