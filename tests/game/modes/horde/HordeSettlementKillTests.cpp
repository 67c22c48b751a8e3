/*
 * Stops the game at a chosen moment of a settlement claim, restarts it, and checks that claim and
 * payment never come apart. Each start wraps the stack from Launch in a new HordeGame, while the
 * score, the clock and the claim live on with the server between starts. A start is dropped with
 * game.reset() before the next Launch, so no object of one start reaches into the next. Memory of
 * the killed start proves nothing about what was saved, so the totals that count are read after a
 * later start.
 */
#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "framework/services/MainInstaller.h"
#include "game/data/configs/HordeConfigs.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/HordeProgressData.h"
#include "game/data/support/MessageLog.h"
#include "game/meta/support/MetaFakes.h"
#include "game/modes/horde/HordeFakes.h"
#include "game/modes/horde/HordeRunMode.h"
#include "game/modes/horde/HordeSeasonService.h"
#include "game/modes/horde/HordeServerGateway.h"
#include "game/platform/FakeLocalization.h"
#include "game/server/KilledGame.h"
#include "game/server/wire/HordeRecords.h"

#include <gtest/gtest.h>

namespace Quellmark::Modes {
namespace {

// 60 * 60 * 1000 = 3,600,000 milliseconds; the LL makes the product 64-bit from its first factor.
constexpr std::int64_t Hour = 60LL * 60 * 1000;

// The Horde season over one start of the game.
struct HordeGame
{
    // Members are built in the order they are declared, not in the order written here, so the log,
    // the wallets and the gateway have to stay declared above whatever takes them. The season
    // service is given the addresses of members, which is why a HordeGame stays in one place
    // behind a unique_ptr and must not be copied or moved.
    HordeGame(Server::DataAndServerStack& stack, const Tavrik::DataExtensions::IConfigsProvider& configs)
        : wallet(stack.Data())
        , walletCommands(wallet, log)
        , arkWallet(stack.Data())
        , arkWalletCommands(arkWallet, log)
        , gateway(&stack.Server())
    {
        redDots.RegisterNode(std::string(Contracts::RedDotPaths::Lobby_Horde_SeasonReward));
        season = std::make_shared<HordeSeasonService>(HordeSeasonServiceDependencies{
            .ConfigsProvider = &configs,
            .DataService = &stack.Data(),
            .TimeService = &stack.Time(),
            .ServerGateway = &gateway,
            .WalletCommandService = &walletCommands,
            .ArkWalletCommandService = &arkWalletCommands,
            .RedDotService = &redDots,
            .ToastService = &toasts,
            .LocalizationService = &localization,
            .SaveSync = &stack.Sync(),
        });
    }

    ::Testing::MessageLog log;
    WalletModel wallet;
    Tavrik::Services::CommandService<WalletModel> walletCommands;
    ArkWalletModel arkWallet;
    Tavrik::Services::CommandService<ArkWalletModel> arkWalletCommands;
    HordeServerGateway gateway;
    ::Testing::RecordingRedDots redDots;
    ::Testing::RecordingToasts toasts;
    ::Testing::FakeLocalization localization;
    // Declared last, so this reference to the service is released before the members whose
    // addresses the service was given.
    std::shared_ptr<HordeSeasonService> season;
};

// The week's only score settles into Bronze grade 1, paid 100 gems and 8,000 gold.
class HordeSettlementKillTest : public ::Testing::KilledGameTest, public ::testing::WithParamInterface<int>
{
protected:
    // With both the cutline and the clear point at 0, a single score is enough for this row. The
    // amounts 100 and 8000 are the ones the tests compare the wallet with, so they change
    // together; the third reward is left empty.
    HordeSettlementKillTest()
    {
        ::Testing::PutRows(configs, std::vector<HordeTierRewardConfig>{{.Tier = HordeTier::Bronze,
                                                                        .Grade = 1,
                                                                        .RankingCutline = 0,
                                                                        .MinClearPoint = 0,
                                                                        .RewardType1 = StageRewardType::Gem,
                                                                        .RewardAmount1 = 100,
                                                                        .RewardType2 = StageRewardType::Gold,
                                                                        .RewardAmount2 = 8000,
                                                                        .RewardType3 = {},
                                                                        .RewardAmount3 = 0,
                                                                        .RandomBoxId1 = 0,
                                                                        .RandomBoxId2 = 0,
                                                                        .RandomBoxId3 = 0}});
    }

    // Declared before the game, because each HordeGame hands out a pointer to it; it also serves
    // all starts of one test.
    Tavrik::DataExtensions::ConfigsProvider configs;
    std::unique_ptr<HordeGame> game;
};

// Killed at the chosen moment of the claim and started again, the game ends with the settlement claimed
// and paid once, or still to be claimed and unpaid: never claimed without its rewards, never paid twice.
TEST_P(HordeSettlementKillTest, AKillAtAnyMomentOfTheClaimLeavesTheSettlementWithItsRewardsOrNeither)
{
    game = std::make_unique<HordeGame>(Launch(), configs);
    Server::InfinityStageClearRequest clear;
    clear.Score = 110000;
    // The score goes straight through the gateway, not through the season service, so that the
    // server has something to settle.
    ASSERT_TRUE(Run(game->gateway.SubmitClearAsync(clear, {})).IsSuccess());
    // 80 hours, or three days and eight hours, carry the server past the end of the season, so the
    // entry below finds a settlement waiting.
    ServerClock().Advance(80 * Hour);
    ASSERT_TRUE(Run(game->season->EnterAsync({})).HasPendingSettlement);

    // The claim is started but not waited for: KillDuring takes it as far as the moment in
    // GetParam and stops there.
    auto claim = game->season->ClaimSettlementAsync({});
    KillDuring(claim, GetParam());
    // Only at this kill point has the claim run to its end, so only here may its result be read.
    if (GetParam() == ::Testing::AnswerTaken)
    {
        ASSERT_TRUE(claim.Result().Success);
        ASSERT_EQ(game->wallet.Gem().Value(), 100) << "granted in the dead game's memory, not pushed";
    }
    // No Quit comes first, unlike at the later starts: an orderly end could save what the kill is
    // meant to lose.
    game.reset();

    // The next start's lobby entry, through the Horde's run mode, finishes what the server took before the
    // Horde lobby is entered; what the server did not take is still offered there.
    game = std::make_unique<HordeGame>(Launch(), configs);
    // HordeRunMode is built without arguments, so it gets the service through this binding, which
    // is made under the interface type. It is removed straight after the call, so that it does not
    // outlive this start.
    Tavrik::Services::MainInstaller::Bind<IHordeSeasonService>(
        std::static_pointer_cast<IHordeSeasonService>(game->season));
    Run(HordeRunMode().FinishPendingAsync());
    Tavrik::Services::MainInstaller::Clean<IHordeSeasonService>();
    // Read after the pending claim is finished and before the entry, so that a payment made by the
    // entry itself shows up as a difference below.
    const std::int32_t gems = game->wallet.Gem().Value();
    EXPECT_TRUE(DataServiceExtensions::GetOrLoadData<HordeProgressData>(Game().Data())
                    ->PendingSeasonClaim.SeasonStartTime.empty());
    auto entered = Run(game->season->EnterAsync({}));
    ASSERT_TRUE(entered.IsSuccess);
    EXPECT_EQ(game->wallet.Gem().Value(), gems) << "the entry pays nothing more";
    // Both outcomes are allowed, but each has its own wallet: a settlement still on offer goes
    // with 0 gems and 0 gold. Claiming it here brings both branches to the same totals for the
    // last start.
    if (entered.HasPendingSettlement)
    {
        EXPECT_EQ(gems, 0) << "unclaimed, unpaid";
        EXPECT_EQ(game->wallet.Gold().Value(), 0);
        ASSERT_TRUE(Run(game->season->ClaimSettlementAsync({})).Success);
    }
    else
        EXPECT_EQ(gems, 100) << "claimed, so paid";
    Quit();
    game.reset();

    // The third start shows what was really stored: 100 gems and 8000 gold whichever branch was
    // taken. A second payment would show as 200 gems.
    game = std::make_unique<HordeGame>(Launch(), configs);
    EXPECT_FALSE(Run(game->season->EnterAsync({})).HasPendingSettlement);
    EXPECT_EQ(game->wallet.Gem().Value(), 100) << "paid once in all";
    EXPECT_EQ(game->wallet.Gold().Value(), 8000);
    Quit();
    game.reset();
}

// A save from before the pending claim loads with none waiting, and its claim is paid as any other.
TEST_F(HordeSettlementKillTest, ASaveWithoutAPendingClaimLoadsWithNoneWaiting)
{
    // The stored record has no key for a pending claim, which is the case under test. It has to be
    // in place before Launch, so that the first load finds it.
    GameServer().PreloadGuestTables("killed-device",
                                    {{"horde", R"({"highestAchievedTier": 3, "pendingScoreSubmit": 0})"}});
    game = std::make_unique<HordeGame>(Launch(), configs);
    const auto& progress = *DataServiceExtensions::GetOrLoadData<HordeProgressData>(Game().Data());
    EXPECT_EQ(progress.HighestAchievedTier, 3);
    // An empty start time is what marks that no claim is pending.
    EXPECT_TRUE(progress.PendingSeasonClaim.SeasonStartTime.empty());
    Server::InfinityStageClearRequest clear;
    clear.Score = 110000;
    ASSERT_TRUE(Run(game->gateway.SubmitClearAsync(clear, {})).IsSuccess());
    ServerClock().Advance(80 * Hour);
    ASSERT_TRUE(Run(game->season->EnterAsync({})).HasPendingSettlement);
    ASSERT_TRUE(Run(game->season->ClaimSettlementAsync({})).Success);
    EXPECT_EQ(game->wallet.Gem().Value(), 100);
    Quit();
    game.reset();
}

// Runs the TEST_P once for each kill point. The TEST_F shares the fixture but runs once and has no
// parameter, so it must not call GetParam.
INSTANTIATE_TEST_SUITE_P(KillPoints, HordeSettlementKillTest, ::testing::ValuesIn(::Testing::KillPoints),
                         ::Testing::KillPointName);

} // namespace
} // namespace Quellmark::Modes
