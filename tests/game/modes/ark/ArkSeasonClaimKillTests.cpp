#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/ServiceLifetimes.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/data/records/ArkProgressData.h"
#include "game/data/support/MessageLog.h"
#include "game/modes/ark/ArkInstaller.h"
#include "game/modes/ark/ArkLobbyFakes.h"
#include "game/modes/ark/season/ArkBanService.h"
#include "game/modes/ark/season/ArkScheduleService.h"
#include "game/modes/ark/season/ArkSeasonService.h"
#include "game/modes/ark/server/ArkServerGateway.h"
#include "game/platform/FakeLocalization.h"
#include "game/server/KilledGame.h"
#include "game/server/wire/ArkRecords.h"
#include "game/server/wire/ServerEndpoints.h"

#include <gtest/gtest.h>

namespace Quellmark::Modes {
namespace {

constexpr std::int64_t Hour = 60LL * 60 * 1000;

// Held by the game, lent to the locator.
template <typename T, typename U>
void Lend(U& held)
{
    Tavrik::Services::MainInstaller::Bind<T>(std::shared_ptr<T>(std::shared_ptr<T>(), &held));
}

// The Ark season over one start of the game, made as the game's composition makes it: the Ark's installer
// binds the season service among the Ark's outgame services, handed the start's save sync as the
// composition hands it over, over what the locator holds. The claim's Ark gems and gold go to the saved
// Ark wallet.
struct ArkGame
{
    ArkGame(Server::DataAndServerStack& stack, const Tavrik::DataExtensions::IConfigsProvider& configs)
        : data(stack.Data())
        , arkWallet(stack.Data())
        , arkWalletCommands(arkWallet, log)
        , granter(arkWalletCommands)
        , gateway(&stack.Server())
    {
        using Tavrik::Services::MainInstaller;
        // A start binds anew, as a restart to the title does.
        MainInstaller::Clean();
        redDots.RegisterNode(std::string(Contracts::RedDotPaths::Lobby_Ark_SeasonReward));
        Lend<Tavrik::Services::IDataService>(stack.Data());
        Lend<Tavrik::Services::ITimeService>(stack.Time());
        Lend<Tavrik::Services::IMessageBrokerService>(log);
        Lend<Contracts::IRedDotService>(redDots);
        Lend<Contracts::IToastService>(toasts);
        Lend<ILocalizationService>(localization);
        Lend<IArkWalletModel>(arkWallet);
        Lend<Tavrik::Services::Commands::ICommandService<ArkWalletModel>>(arkWalletCommands);
        Lend<IRewardGranter>(granter);
        Lend<IDataPersistGate>(stack.Batching());
        ArkInstaller::BindSessionState(binder);
        const ArkInstallerDependencies context{binder, configs};
        ArkInstaller::BindSeasonAndRunRows(context, stack.Server());
        ArkInstaller::BindOutgame(context, stack.Sync());
        season = std::dynamic_pointer_cast<ArkSeasonService>(MainInstaller::Resolve<IArkSeasonService>());
        EXPECT_EQ(season->SaveSync(), &stack.Sync()) << "the season service holds the start's sync";
    }
    // The locator lets go of the start's services before what they hold goes.
    ~ArkGame() { Tavrik::Services::MainInstaller::Clean(); }

    Data::Ark::ArkProgressData& Record()
    {
        return *DataServiceExtensions::GetOrLoadData<Data::Ark::ArkProgressData>(data);
    }
    std::int32_t Gems() { return arkWallet.Field(ArkCurrencyType::ArkGem).Value(); }
    std::int32_t Gold() { return arkWallet.Field(ArkCurrencyType::ArkGold).Value(); }

    Tavrik::Services::IDataService& data;
    ::Testing::MessageLog log;
    ArkWalletModel arkWallet;
    Tavrik::Services::CommandService<ArkWalletModel> arkWalletCommands;
    ::Testing::RecordingArkGranter granter;
    ArkServerGateway gateway;
    ::Testing::RecordingRedDots redDots;
    ::Testing::RecordingToasts toasts;
    ::Testing::FakeLocalization localization;
    // Released first: the services that the installer made hold the rest.
    Contracts::ServiceLifetimes lifetimes;
    Contracts::ServiceBinder binder{lifetimes, {}};
    std::shared_ptr<ArkSeasonService> season;
};

// Stage 40 cleared in the season of 2026-12-25, first on its board: rank 1 pays 300 Ark gems and stage
// 10 pays 500 Ark gold.
class ArkSeasonClaimKillTest : public ::Testing::KilledGameTest, public ::testing::WithParamInterface<int>
{
protected:
    ArkSeasonClaimKillTest()
    {
        ::Testing::PutArkRows(configs, std::vector<ArkRankingRewardConfig>{{.Id = 1,
                                                                            .StartRanking = 1,
                                                                            .EndRanking = 3,
                                                                            .RewardType1 = StageRewardType::ArkGem,
                                                                            .RewardAmount1 = 300}});
        ::Testing::PutArkRows(
            configs, std::vector<ArkStageRewardConfig>{
                         {.Id = 1, .RequiredStage = 10, .RewardType = StageRewardType::ArkGold, .RewardAmount = 500}});
    }

    // The season played on its Sunday and the next one entered on Monday, with last season's reward due.
    void PlayASeasonAndEnterTheNext()
    {
        game = std::make_unique<ArkGame>(Launch(), configs);
        ServerClock().Advance(-24 * Hour);
        ASSERT_TRUE(Run(game->season->EnterSeasonAsync({})).IsSuccess);
        game->Record().MaxClearedStage = 40;
        game->Record().HighestClearedStage = 40;
        Server::ArkClearRequest clear;
        clear.StageId = 6040;
        clear.Atk = 1200;
        clear.CardCount = 3;
        ASSERT_TRUE(Run(game->gateway.ClearAsync(clear, {})).IsSuccess());
        ServerClock().Advance(24 * Hour);
        const auto entered = Run(game->season->EnterSeasonAsync({}));
        ASSERT_TRUE(entered.HasPendingReward);
        ASSERT_EQ(entered.PreviousSeasonRank, 1);
    }

    // Started again: the entry finishes what the server took, and a season it did not take is claimed;
    // then paid once in all, and nothing left to claim at the start after.
    void ExpectPaidOnceAfterTheNextStarts()
    {
        game = std::make_unique<ArkGame>(Launch(), configs);
        const auto entered = Run(game->season->EnterSeasonAsync({}));
        ASSERT_TRUE(entered.IsSuccess);
        EXPECT_FALSE(game->Record().PendingSeasonClaim.Waits());
        if (entered.HasPendingReward)
        {
            EXPECT_EQ(game->Gems(), 0) << "unclaimed, unpaid";
            ASSERT_TRUE(Run(game->season->ClaimPreviousSeasonRewardAsync({})).Success);
        }
        EXPECT_EQ(game->Gems(), 300);
        EXPECT_EQ(game->Gold(), 500);
        Quit();
        game.reset();

        game = std::make_unique<ArkGame>(Launch(), configs);
        EXPECT_FALSE(Run(game->season->EnterSeasonAsync({})).HasPendingReward);
        EXPECT_EQ(Run(game->season->ClaimPreviousSeasonRewardAsync({})).GrantedRewards.size(), 0u);
        EXPECT_EQ(game->Gems(), 300) << "paid once in all";
        EXPECT_EQ(game->Gold(), 500);
        Quit();
        game.reset();
    }

    Tavrik::DataExtensions::ConfigsProvider configs;
    std::unique_ptr<ArkGame> game;
};

// Killed at the chosen moment of the claim and started again, the game ends with last season's ranking
// and stage rewards paid once: never reset on the server and lost, never paid twice.
TEST_P(ArkSeasonClaimKillTest, AKillAtAnyMomentOfTheClaimLeavesTheSeasonPaidOnce)
{
    PlayASeasonAndEnterTheNext();
    auto claim = game->season->ClaimPreviousSeasonRewardAsync({});
    KillDuring(claim, GetParam());
    if (GetParam() == ::Testing::AnswerTaken)
    {
        ASSERT_TRUE(claim.Result().Success);
        ASSERT_EQ(game->Gems(), 300) << "granted in the dead game's memory, not pushed";
    }
    game.reset();
    ExpectPaidOnceAfterTheNextStarts();
}

INSTANTIATE_TEST_SUITE_P(KillPoints, ArkSeasonClaimKillTest, ::testing::ValuesIn(::Testing::KillPoints),
                         ::Testing::KillPointName);

// Every answer to the claim is lost: the claim reads failed though the server has reset the season, and
// the next start pays it once.
TEST_F(ArkSeasonClaimKillTest, AClaimWhoseEveryAnswerIsLostIsPaidOnceByTheNextStart)
{
    PlayASeasonAndEnterTheNext();
    Connection().LoseAnswersTo(std::string(Server::ServerEndpoints::ArkResetLastSeasonData), 9);
    EXPECT_FALSE(Run(game->season->ClaimPreviousSeasonRewardAsync({})).Success);
    EXPECT_EQ(game->Gems(), 0);
    Connection().LoseAnswersTo({}, 0);
    Quit();
    game.reset();
    ExpectPaidOnceAfterTheNextStarts();
}

// A save from before the kept claim loads with none waiting.
TEST_F(ArkSeasonClaimKillTest, ASaveWithoutAKeptClaimLoadsWithNoneWaiting)
{
    GameServer().PreloadGuestTables("killed-device", {{"ark", R"({"highestClearedStage": 40, "maxClearedStage": 7})"}});
    game = std::make_unique<ArkGame>(Launch(), configs);
    EXPECT_EQ(game->Record().HighestClearedStage, 40);
    EXPECT_EQ(game->Record().MaxClearedStage, 7);
    EXPECT_FALSE(game->Record().PendingSeasonClaim.Waits());
    Quit();
    game.reset();
}

} // namespace
} // namespace Quellmark::Modes
