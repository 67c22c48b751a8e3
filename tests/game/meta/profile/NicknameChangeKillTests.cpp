#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "game/data/commands/WalletCommands.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/AccountRecords.h"
#include "game/data/support/MessageLog.h"
#include "game/meta/profile/ProfileService.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"
#include "game/server/KilledGame.h"
#include "game/server/wire/ServerEndpoints.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

// The nickname change over one start of the game against the local server.
struct ProfileGame
{
    explicit ProfileGame(Server::DataAndServerStack& stack)
        : profile(stack.Data(), configs)
        , profileCommands(profile, log)
        , wallet(stack.Data())
        , walletCommands(wallet, log)
        , profiles(profile, profileCommands, wallet, walletCommands, toasts, localization, stack.Server(), stack.Data(),
                   nullptr, &stack.Sync(), &stack.Batching())
        , data(stack.Data())
    {}

    // A gem purchase of the shop: it spends only what the wallet holds.
    bool Spend(std::int32_t gems)
    {
        if (wallet.Gem().Value() < gems)
            return false;
        walletCommands.ExecuteCommand(SpendGemCommand{.Amount = gems});
        return true;
    }

    bool Pending() { return data.GetData<UserProfileData>()->PendingNickname.has_value(); }

    Tavrik::DataExtensions::ConfigsProvider configs;
    ::Testing::MessageLog log;
    ::Testing::RecordingToasts toasts;
    ::Testing::FakeLocalization localization;
    UserProfileModel profile;
    Tavrik::Services::CommandService<UserProfileModel> profileCommands;
    WalletModel wallet;
    Tavrik::Services::CommandService<WalletModel> walletCommands;
    ProfileService profiles;
    Tavrik::Services::IDataService& data;
};

class NicknameChangeKillTest : public ::Testing::KilledGameOf<ProfileGame>
{
protected:
    // A player of `gems` gems whose first, free change is made.
    void StartWithAFirstName(std::int32_t gems)
    {
        Start();
        game->wallet.Gem().SetValue(gems);
        game->wallet.Save();
        ASSERT_TRUE(Run(game->profiles.ChangeNicknameAsync("First"))) << "the first change is free";
        ASSERT_EQ(game->wallet.Gem().Value(), gems);
    }
};

// The answer of a change that costs 200 gems is lost and the player goes on without it: a battle's end
// saves its gold and the wallet is pushed, then the same name is asked for again. The change is paid
// once, and the gold stays.
TEST_F(NicknameChangeKillTest, AWalletPushedBeforeALostChangeIsSentAgainKeepsItsCostAndTheGoldEarnedMeanwhile)
{
    StartWithAFirstName(500);
    Connection().LoseAnswersTo(std::string(Server::ServerEndpoints::UpdateNickName), 9);
    EXPECT_FALSE(Run(game->profiles.ChangeNicknameAsync("Second")));
    Connection().LoseAnswersTo({}, 0);
    SaveABattlesGold(game->wallet, 100);
    Run(game->profiles.ChangeNicknameAsync("Second"));
    EXPECT_EQ(game->profile.Nickname().Value(), "Second");
    EXPECT_EQ(game->wallet.Gem().Value(), 300);
    EXPECT_EQ(game->wallet.Gold().Value(), 100);
    Quit();
    game.reset();

    Start();
    EXPECT_EQ(game->profile.Nickname().Value(), "Second");
    EXPECT_EQ(game->wallet.Gem().Value(), 300) << "the cost is taken once";
    EXPECT_EQ(game->wallet.Gold().Value(), 100);
    Quit();
    game.reset();
}

// A change whose answer a killed game never took landed: the next start's lobby entry sends it again by
// its id, long after, and takes the name; its gems were taken once, when it was decided on.
TEST_F(NicknameChangeKillTest, AChangeThatAKilledGameNeverTookIsTakenAtTheNextStart)
{
    StartWithAFirstName(500);
    Quit();
    game.reset();

    Start();
    auto change = game->profiles.ChangeNicknameAsync("Second");
    KillDuring(change, ::Testing::AnswerTaken);
    game.reset();
    ServerClock().Advance(11 * 60 * 1000);

    Start();
    EXPECT_EQ(game->profile.Nickname().Value(), "First") << "the dead game's name never reached the save";
    EXPECT_TRUE(game->Pending());
    EXPECT_EQ(game->wallet.Gem().Value(), 300) << "taken with the decision";
    Run(game->profiles.FinishPendingAsync());
    EXPECT_FALSE(game->Pending());
    EXPECT_EQ(game->profile.Nickname().Value(), "Second");
    EXPECT_EQ(game->wallet.Gem().Value(), 300);
    Quit();
    game.reset();
}

// A change of the player's last 200 gems whose answer is lost, and then a purchase of 50 gems: the gems
// are gone from the moment the change is decided on, so the purchase finds none, and the wallet never
// goes below 0, here or in the stored save.
TEST_F(NicknameChangeKillTest, AChangeWhoseAnswerIsLostLeavesNoGemsToSpendAndTheWalletNeverBelowZero)
{
    StartWithAFirstName(200);
    Connection().LoseAnswersTo(std::string(Server::ServerEndpoints::UpdateNickName), 9);
    EXPECT_FALSE(Run(game->profiles.ChangeNicknameAsync("Second")));
    Connection().LoseAnswersTo({}, 0);
    EXPECT_FALSE(game->Spend(50)) << "the change's gems are spoken for";
    Run(game->profiles.FinishPendingAsync());
    EXPECT_EQ(game->profile.Nickname().Value(), "Second");
    EXPECT_EQ(game->wallet.Gem().Value(), 0);
    Quit();
    game.reset();

    Start();
    EXPECT_EQ(game->wallet.Gem().Value(), 0);
    EXPECT_EQ(game->profile.Nickname().Value(), "Second");
    Quit();
    game.reset();
}

} // namespace
} // namespace Quellmark
