/*
 * Kills the game a chosen number of frames after a jackpot spin and checks that the spin, its
 * ticket and its gems were kept together or not at all. JackpotGame ties the service, the reward
 * granter and the wallet to one data and server stack, so the win is paid into data that a kill
 * can cut short. The test spins in a first game, kills it, then launches a second one and compares
 * what that one finds. A game points into the stack it was launched with, so it is reset after
 * each kill or quit and before the next launch.
 */
#include "framework/services/CommandService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/ProfileConfigs.h"
#include "game/data/models/StaminaModel.h"
#include "game/data/models/WalletModel.h"
#include "game/meta/luckyminion/LuckyMinionFixture.h"
#include "game/server/KilledGame.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using ::Testing::LuckyMinionFixture;

// Needed only because the granter takes stamina commands; the jackpot pays gems, so these numbers
// play no part in the checks.
StaminaConfig Stamina()
{
    StaminaConfig config;
    config.MaxStamina = 30;
    config.RecoveryIntervalSeconds = 300;
    return config;
}

// The Lucky Minion event over one start of the game, every draw its jackpot, paid by the reward granter
// into the game's own wallet.
struct JackpotGame
{
    // Members are built in declaration order, not in the order of this list: the log and the
    // models must stay declared above the command services, and those above the granter. The
    // granter and the service get the same batching object, so the gems and the spin can share a
    // write batch.
    JackpotGame(Server::DataAndServerStack& stack, const Tavrik::DataExtensions::ConfigsProvider& configs)
        : profile(stack.Data(), configs)
        , wallet(stack.Data())
        , stamina(stack.Data(), Stamina(), stack.Time())
        , profileCommands(profile, log)
        , walletCommands(wallet, log)
        , staminaCommands(stamina, log)
        , granter(profileCommands, walletCommands, staminaCommands, &stack.Batching(), nullptr)
    {
        namespace Paths = Contracts::RedDotPaths;
        for (auto path : {Paths::Lobby_LuckyMinion_Reward, Paths::Lobby_LuckyMinion_SpinSingle,
                          Paths::Lobby_LuckyMinion_SpinMulti, Paths::Lobby_LuckyMinion_Quest})
            redDots.RegisterNode(std::string(path));
        // 0 is below the jackpot's weight of 1, so each draw lands on slot 0.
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

    ::Testing::MessageLog log;
    UserProfileModel profile;
    WalletModel wallet;
    StaminaModel stamina;
    Tavrik::Services::CommandService<UserProfileModel> profileCommands;
    Tavrik::Services::CommandService<WalletModel> walletCommands;
    Tavrik::Services::CommandService<StaminaModel> staminaCommands;
    RewardGranter granter;
    ::Testing::FixedClock clock{Engine::DateTime::FromParts(2026, 12, 28, 12, 0, 0, 0, Engine::DateTimeKind::Utc)};
    ::Testing::FixedRng rng;
    ::Testing::RecordingToasts toasts;
    ::Testing::FakeLocalization localization;
    ::Testing::RecordingRedDots redDots;
    ::Testing::RecordingReminders reminders;
    // New with each game, unlike the saved data, so nothing written here reaches the second start.
    Engine::MemoryPreferences preferences;
    // Declared last so that it is released first, while the members whose addresses it holds still
    // exist.
    std::shared_ptr<LuckyMinionService> event;
};

// The parameter is the number of frames played between the spin and the kill.
class LuckyMinionJackpotKillTest : public ::Testing::KilledGameOf<JackpotGame>,
                                   public ::testing::WithParamInterface<int>
{
protected:
    LuckyMinionJackpotKillTest()
    {
        // These rows are keyed by their own Level, while the Lucky Minion rows below are keyed by
        // position.
        configs.AddConfigs<ProfileConfig>([](const ProfileConfig& row) { return row.Level; },
                                          std::vector<ProfileConfig>{{1, 1000, 500}, {2, 1200, 600}});
        ::Testing::PutLuckyMinionRows(configs, std::vector<LuckyMinionEventConfig>{LuckyMinionFixture::Event()});
        ::Testing::PutLuckyMinionRows(configs, std::vector<LuckyMinionSlotConfig>{
                                                   LuckyMinionFixture::Slot(1, 0, StageRewardType::Gem, 3000, 1),
                                                   LuckyMinionFixture::Slot(2, 1, StageRewardType::Gold, 500, 99)});
        ::Testing::PutLuckyMinionRows(configs, std::vector<LuckyMinionProgressRewardConfig>{});
    }

    // The game must be reset before this is called again: the assignment destroys the old game
    // only after Launch and the new constructor have run.
    void Start() { game = std::make_unique<JackpotGame>(Launch(), configs); }

    // Shared by both starts, and declared above the game so that it outlives it.
    Tavrik::DataExtensions::ConfigsProvider configs;
    std::unique_ptr<JackpotGame> game;
};

// The jackpot's spin, its ticket and its 3,000 gems are one write batch. Killed at any moment after the
// tap, the next start finds the spin and the gems together or neither, whatever the win's own push has
// sent ahead of the window of the gems.
TEST_P(LuckyMinionJackpotKillTest, AJackpotsGemsAreKeptExactlyWithItsSpin)
{
    Start();
    game->event->AddTickets(5);
    // Flushes the five tickets before the spin, so that a kill at frame 0 falls back to 5 and not
    // to none.
    Run(Game().Sync().FlushAsync({}));
    const auto spin = game->event->TrySpin(1);
    ASSERT_TRUE(spin);
    ASSERT_TRUE(spin->Results[0].IsJackpot);
    // The gems are in the wallet before a frame is played, so the kill point decides only what is
    // kept.
    ASSERT_EQ(game->wallet.Gem().Value(), 3000);
    Frames(GetParam());
    Kill();
    game.reset();

    Start();
    // Either outcome passes, but not a mix: a kept spin goes with 4 tickets and 3000 gems, a lost
    // one with 5 tickets and 0 gems.
    const auto kept = game->event->SeasonTotalSpins();
    EXPECT_EQ(game->event->Tickets(), 5 - kept);
    EXPECT_EQ(game->wallet.Gem().Value(), kept == 1 ? 3000 : 0) << "the spin kept: " << kept;
    Quit();
    game.reset();
}

// The kill points lie close together in the first frames and thin out towards 400.
INSTANTIATE_TEST_SUITE_P(KillPoints, LuckyMinionJackpotKillTest,
                         ::testing::Values(0, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 400),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Test names must be unique, so a frame count may be listed only
                             // once.
                             return "Frame" + std::to_string(info.param);
                         });

} // namespace
} // namespace Quellmark
