#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/models/StaminaModel.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/data/support/MessageLog.h"
#include "game/meta/account/AccountService.h"
#include "game/meta/support/MetaFakes.h"
#include "game/server/KilledGame.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/shop/support/PurchaseFakes.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

StaminaConfig Stamina()
{
    StaminaConfig config;
    config.MaxStamina = 30;
    config.RecoveryIntervalSeconds = 300;
    return config;
}

// The links over one start of the game against the local server, with the reward granter of the game's
// own records, which grants the first link's gems.
struct LinkGame
{
    explicit LinkGame(Server::DataAndServerStack& stack)
        : profile(stack.Data(), configs)
        , wallet(std::make_shared<WalletModel>(stack.Data()))
        , stamina(stack.Data(), Stamina(), stack.Time())
        , profileCommands(profile, log)
        , walletCommands(*wallet, log)
        , staminaCommands(stamina, log)
    {
        AccountService::Dependencies d;
        d.Server = std::shared_ptr<Server::IServerService>(std::shared_ptr<void>{}, &stack.Server());
        d.Sync = std::shared_ptr<Server::IServerSaveSyncService>(std::shared_ptr<void>{}, &stack.Sync());
        d.Auth = std::make_shared<::Testing::GoogleSignIn>();
        d.RewardGranter = std::make_shared<RewardGranter>(profileCommands, walletCommands, staminaCommands,
                                                          &stack.Batching(), nullptr);
        d.Data = std::shared_ptr<Tavrik::Services::IDataService>(std::shared_ptr<void>{}, &stack.Data());
        d.PersistGate = &stack.Batching();
        account = std::make_unique<AccountService>(std::move(d));
    }

    Tavrik::DataExtensions::ConfigsProvider configs;
    ::Testing::MessageLog log;
    UserProfileModel profile;
    std::shared_ptr<WalletModel> wallet;
    StaminaModel stamina;
    Tavrik::Services::CommandService<UserProfileModel> profileCommands;
    Tavrik::Services::CommandService<WalletModel> walletCommands;
    Tavrik::Services::CommandService<StaminaModel> staminaCommands;
    std::unique_ptr<AccountService> account;
};

using AccountLinkKillTest = ::Testing::KilledGameOf<LinkGame>;

// The answer of an account's first link, which gives 100 gems, is lost and the player goes on without it:
// a battle's end saves its gold and the wallet is pushed, then the link is asked for again. The gems are
// granted once, and the gold stays.
TEST_F(AccountLinkKillTest, AWalletPushedBeforeALostFirstLinkIsSentAgainKeepsItsGemsAndTheGoldEarnedMeanwhile)
{
    Start();
    Connection().LoseAnswersTo(std::string(Server::ServerEndpoints::LinkOtherPlatformAccount), 9);
    EXPECT_FALSE(Run(game->account->LinkAsync(AccountPlatform::Google, {}, {})));
    Connection().LoseAnswersTo({}, 0);
    SaveABattlesGold(*game->wallet, 100);
    if (!game->account->IsLinked(AccountPlatform::Google))
        EXPECT_TRUE(Run(game->account->LinkAsync(AccountPlatform::Google, {}, {})));
    EXPECT_TRUE(game->account->IsLinked(AccountPlatform::Google));
    EXPECT_EQ(game->wallet->Gem().Value(), 100);
    EXPECT_EQ(game->wallet->Gold().Value(), 100);
    Quit();
    game.reset();

    Start();
    EXPECT_EQ(game->wallet->Gem().Value(), 100) << "granted once";
    EXPECT_EQ(game->wallet->Gold().Value(), 100);
    Quit();
    game.reset();
}

} // namespace
} // namespace Quellmark
