#include "game/data/models/WalletModel.h"
#include "game/meta/account/AccountService.h"
#include "game/meta/support/MetaFakes.h"
#include "game/server/KilledGame.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/shop/support/PurchaseFakes.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

// The links over one start of the game against the local server, which adds the first link's gems.
struct LinkGame
{
    explicit LinkGame(Server::DataAndServerStack& stack)
        : wallet(std::make_shared<WalletModel>(stack.Data()))
    {
        AccountService::Dependencies d;
        d.Server = std::shared_ptr<Server::IServerService>(std::shared_ptr<void>{}, &stack.Server());
        d.Sync = std::shared_ptr<Server::IServerSaveSyncService>(std::shared_ptr<void>{}, &stack.Sync());
        d.Auth = std::make_shared<::Testing::GoogleSignIn>();
        d.RewardGranter = std::make_shared<::Testing::RecordingGranter>();
        d.Wallet = wallet;
        account = std::make_unique<AccountService>(std::move(d));
    }

    std::shared_ptr<WalletModel> wallet;
    std::unique_ptr<AccountService> account;
};

using AccountLinkKillTest = ::Testing::KilledGameOf<LinkGame>;

// The answer of an account's first link, which gives 100 gems on the server, is lost and the player goes
// on without it: a battle's end saves its gold and the wallet is pushed, then the link is asked for again.
// A push of the wallet here, which has not taken the gems, must not take them back, and the gold must not
// be lost to the answer's balances either.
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
    EXPECT_EQ(game->wallet->Gem().Value(), 100) << "the server holds the gems once";
    EXPECT_EQ(game->wallet->Gold().Value(), 100);
    Quit();
    game.reset();
}

} // namespace
} // namespace Quellmark
