#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/support/MessageLog.h"
#include "game/meta/profile/ProfileService.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"
#include "game/server/KilledGame.h"
#include "game/server/ServerCurrencyApplier.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/shop/support/PurchaseFakes.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

// The nickname change over one start of the game against the local server, which takes its gems.
struct ProfileGame
{
    explicit ProfileGame(Server::DataAndServerStack& stack)
        : profile(stack.Data(), configs)
        , profileCommands(profile, log)
        , wallet(stack.Data())
        , profiles(profile, profileCommands, wallet, toasts, localization, stack.Server(), granter, nullptr,
                   &stack.Sync())
    {}

    Tavrik::DataExtensions::ConfigsProvider configs;
    ::Testing::MessageLog log;
    ::Testing::RecordingToasts toasts;
    ::Testing::FakeLocalization localization;
    ::Testing::RecordingGranter granter;
    UserProfileModel profile;
    Tavrik::Services::CommandService<UserProfileModel> profileCommands;
    WalletModel wallet;
    ProfileService profiles;
};

using NicknameChangeKillTest = ::Testing::KilledGameOf<ProfileGame>;

// The answer of a change that costs 200 gems is lost and the player goes on without it: a battle's end
// saves its gold and the wallet is pushed, then the same name is asked for again. The server took the
// gems from the wallet it holds; a push of the wallet here, which has not taken them off, must not give
// them back, and the gold must not be lost to the answer's balances either.
TEST_F(NicknameChangeKillTest, AWalletPushedBeforeALostChangeIsSentAgainKeepsItsCostAndTheGoldEarnedMeanwhile)
{
    Start();
    game->wallet.Gem().SetValue(500);
    game->wallet.Save();
    ASSERT_TRUE(Run(Server::ServerCurrencyApplier::StoreWalletFirstAsync(Game().Sync(), {})));
    ASSERT_TRUE(Run(game->profiles.ChangeNicknameAsync("First"))) << "the first change is free";
    ASSERT_EQ(game->wallet.Gem().Value(), 500);

    Connection().LoseAnswersTo(std::string(Server::ServerEndpoints::UpdateNickName), 9);
    EXPECT_FALSE(Run(game->profiles.ChangeNicknameAsync("Second")));
    Connection().LoseAnswersTo({}, 0);
    SaveABattlesGold(game->wallet, 100);
    if (game->profile.Nickname().Value() != "Second")
        Run(game->profiles.ChangeNicknameAsync("Second"));
    EXPECT_EQ(game->profile.Nickname().Value(), "Second");
    EXPECT_EQ(game->wallet.Gem().Value(), 300);
    EXPECT_EQ(game->wallet.Gold().Value(), 100);
    Quit();
    game.reset();

    Start();
    EXPECT_EQ(game->profile.Nickname().Value(), "Second");
    EXPECT_EQ(game->wallet.Gem().Value(), 300) << "the server holds the cost once";
    EXPECT_EQ(game->wallet.Gold().Value(), 100);
    Quit();
    game.reset();
}

// A change that a killed game never took the answer of landed: asked for again past the ten minutes in
// which the server answers a repeat as the first, the name is refused as the current one, with the name
// and the balances, and the game takes them.
TEST_F(NicknameChangeKillTest, AChangeThatAKilledGameNeverTookIsTakenWhenTheNameIsAskedForAgainLater)
{
    Start();
    game->wallet.Gem().SetValue(500);
    game->wallet.Save();
    ASSERT_TRUE(Run(Server::ServerCurrencyApplier::StoreWalletFirstAsync(Game().Sync(), {})));
    ASSERT_TRUE(Run(game->profiles.ChangeNicknameAsync("First")));
    Quit();
    game.reset();

    Start();
    auto change = game->profiles.ChangeNicknameAsync("Second");
    KillDuring(change, ::Testing::AnswerTaken);
    game.reset();
    ServerClock().Advance(11 * 60 * 1000);

    Start();
    EXPECT_EQ(game->profile.Nickname().Value(), "First") << "the dead game's name never reached the server";
    EXPECT_EQ(game->wallet.Gem().Value(), 300) << "the server took the gems";
    EXPECT_TRUE(Run(game->profiles.ChangeNicknameAsync("Second")));
    EXPECT_EQ(game->profile.Nickname().Value(), "Second");
    EXPECT_EQ(game->wallet.Gem().Value(), 300);
    Quit();
    game.reset();
}

} // namespace
} // namespace Quellmark
