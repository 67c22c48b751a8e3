#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/models/ProfileCosmeticModel.h"
#include "game/data/models/StaminaModel.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/data/support/MessageLog.h"
#include "game/meta/mail/LocalMailService.h"
#include "game/meta/mail/MailService.h"
#include "game/meta/profile/ProfileCosmeticService.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"
#include "game/server/KilledGame.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/shop/support/PurchaseFakes.h"

#include <gtest/gtest.h>

#include <optional>

namespace Quellmark {
namespace {

StaminaConfig Stamina()
{
    StaminaConfig config;
    config.MaxStamina = 30;
    config.RecoveryIntervalSeconds = 300;
    return config;
}

// The mailbox over one start of the game, with the reward granter of the game's own records; the profile
// frames have no table, as in a build without them.
struct MailGame
{
    explicit MailGame(Server::DataAndServerStack& stack)
        : profile(stack.Data(), configs)
        , wallet(stack.Data())
        , stamina(stack.Data(), Stamina(), stack.Time())
        , profileCommands(profile, log)
        , walletCommands(wallet, log)
        , staminaCommands(stamina, log)
        , granter(profileCommands, walletCommands, staminaCommands, &stack.Batching(), nullptr)
        , cosmeticModel(stack.Data(), configs, stack.Time())
        , cosmeticCommands(cosmeticModel, log)
        , cosmetics(configs, cosmeticModel, cosmeticCommands, toasts, localization, &redDots)
        , localMail(stack.Data(), stack.Time())
        , mail(stack.Server(), granter, toasts, localization, nullptr, redDots, cosmetics, localMail, &stack.Sync(),
               &stack.Batching())
    {}

    Tavrik::DataExtensions::ConfigsProvider configs;
    ::Testing::MessageLog log;
    ::Testing::RecordingToasts toasts;
    ::Testing::FakeLocalization localization;
    ::Testing::RecordingRedDots redDots;
    UserProfileModel profile;
    WalletModel wallet;
    StaminaModel stamina;
    Tavrik::Services::CommandService<UserProfileModel> profileCommands;
    Tavrik::Services::CommandService<WalletModel> walletCommands;
    Tavrik::Services::CommandService<StaminaModel> staminaCommands;
    RewardGranter granter;
    ProfileCosmeticModel cosmeticModel;
    Tavrik::Services::CommandService<ProfileCosmeticModel> cosmeticCommands;
    ProfileCosmeticService cosmetics;
    LocalMailService localMail;
    MailService mail;
};

class MailReceiveKillTest : public ::Testing::KilledGameTest, public ::testing::WithParamInterface<int>
{
protected:
    MailReceiveKillTest()
    {
        WriteServerFile("mail.json", R"({"mails": [{"id": "frame", "title": "A frame", "content": "",
            "rewards": [{"item_id": "profile_frame_7", "item_count": 1}, {"item_id": "gem", "item_count": 50}], "start_date": "", "end_date": "",
            "expire_days": 7}]})");
    }

    // The operator's mail as the server lists it now, none once it has expired.
    std::optional<Server::MailData> FrameMail()
    {
        auto list = Run(game->mail.GetMailListAsync(true, {}));
        EXPECT_TRUE(list.Data && list.Data->UserMailData && list.Data->UserMailData->size() <= 1u);
        if (!list.Data || !list.Data->UserMailData || list.Data->UserMailData->empty())
            return std::nullopt;
        return list.Data->UserMailData->front();
    }

    void KillAndRelaunchAfter(std::int64_t milliseconds);
    void PushBeforeTheLostReceiveIsSentAgain(bool stillLost, std::int64_t resendAfter);

    std::unique_ptr<MailGame> game;
};

// Killed at the chosen moment of receiving a mailed frame and started again the given time later, the
// game ends with the mail received, its gems taken once and the frame owned, or the mail still to
// receive (or, once it has expired, gone) and neither.
void MailReceiveKillTest::KillAndRelaunchAfter(std::int64_t milliseconds)
{
    game = std::make_unique<MailGame>(Launch());
    const auto uuid = FrameMail().value().MailUuid;
    auto receive = game->mail.ReceiveAsync(uuid, {});
    KillDuring(receive, GetParam());
    if (GetParam() == ::Testing::AnswerTaken)
    {
        ASSERT_TRUE(receive.Result());
        ASSERT_TRUE(game->cosmetics.IsOwned(true, 7)) << "granted in the dead game's memory, not pushed";
    }
    game.reset();
    ServerClock().Advance(milliseconds);

    // The lobby's unread check of the next start finishes what the server took. An expired mail is no
    // longer listed; then only the gems tell whether the receive was paid.
    game = std::make_unique<MailGame>(Launch());
    Run(game->mail.HasUnreadMailAsync({}));
    const auto mail = FrameMail();
    const bool received = mail ? mail->Received : game->wallet.Gem().Value() == 50;
    if (GetParam() == ::Testing::AnswerTaken)
        EXPECT_TRUE(received);
    EXPECT_EQ(game->cosmetics.IsOwned(true, 7), received);
    EXPECT_EQ(game->wallet.Gem().Value(), received ? 50 : 0);
    EXPECT_TRUE(game->localMail.PendingServerReceives().empty());
    if (mail && !received)
        ASSERT_TRUE(Run(game->mail.ReceiveAsync(uuid, {})));
    const bool owned = mail || received;
    Quit();
    game.reset();

    game = std::make_unique<MailGame>(Launch());
    Run(game->mail.HasUnreadMailAsync({}));
    EXPECT_EQ(FrameMail().has_value(), mail.has_value());
    EXPECT_EQ(game->cosmetics.IsOwned(true, 7), owned);
    EXPECT_EQ(game->wallet.Gem().Value(), owned ? 50 : 0);
    EXPECT_TRUE(game->localMail.PendingServerReceives().empty());
    Quit();
    game.reset();
}

TEST_P(MailReceiveKillTest, AKillAtAnyMomentOfTheReceiveLeavesTheMailWithItsFrameOrNeither)
{
    KillAndRelaunchAfter(0);
}

// Long after, the server answers the pending receive by its id as it did the first time.
TEST_P(MailReceiveKillTest, ARelaunchElevenMinutesLaterStillFinishesTheReceiveTheServerTook)
{
    KillAndRelaunchAfter(11 * 60 * 1000);
}

// Past the mail's seven days the server no longer lists it, and still answers the pending receive by its
// id; a receive that never reached it is refused and dropped.
TEST_P(MailReceiveKillTest, ARelaunchAfterTheMailExpiredStillFinishesTheReceiveTheServerTook)
{
    KillAndRelaunchAfter(8LL * 24 * 60 * 60 * 1000);
}

// The receive's answer is lost and the player goes on without it: a battle's end saves its gold, and the
// wallet is pushed before the receive is sent again, its answers still lost or back by then. Neither the
// mail's gems nor the gold may be lost.
void MailReceiveKillTest::PushBeforeTheLostReceiveIsSentAgain(bool stillLost, std::int64_t resendAfter)
{
    game = std::make_unique<MailGame>(Launch());
    const auto uuid = FrameMail().value().MailUuid;
    Connection().LoseAnswersTo(std::string(Server::ServerEndpoints::PostReceive), 9);
    EXPECT_FALSE(Run(game->mail.ReceiveAsync(uuid, {})));
    ASSERT_FALSE(game->localMail.PendingServerReceives().empty());
    if (!stillLost)
        Connection().LoseAnswersTo({}, 0);

    SaveABattlesGold(game->wallet, 100);
    Connection().LoseAnswersTo({}, 0);
    ServerClock().Advance(resendAfter);
    Run(game->mail.HasUnreadMailAsync({}));
    EXPECT_TRUE(game->localMail.PendingServerReceives().empty());
    EXPECT_TRUE(game->cosmetics.IsOwned(true, 7));
    EXPECT_EQ(game->wallet.Gem().Value(), 50);
    EXPECT_EQ(game->wallet.Gold().Value(), 100);
    Quit();
    game.reset();

    game = std::make_unique<MailGame>(Launch());
    EXPECT_EQ(game->wallet.Gem().Value(), 50) << "the stored wallet holds the gems once";
    EXPECT_EQ(game->wallet.Gold().Value(), 100);
    Run(game->mail.HasUnreadMailAsync({}));
    EXPECT_TRUE(FrameMail().value().Received);
    EXPECT_EQ(game->wallet.Gem().Value(), 50);
    Quit();
    game.reset();
}

TEST_F(MailReceiveKillTest, AWalletPushedBeforeALostReceiveIsSentAgainKeepsItsGemsAndTheGoldEarnedMeanwhile)
{
    PushBeforeTheLostReceiveIsSentAgain(false, 0);
}

TEST_F(MailReceiveKillTest, AWalletPushedWhileTheReceivesAnswersAreStillLostKeepsItsGemsAndTheGold)
{
    PushBeforeTheLostReceiveIsSentAgain(true, 0);
}

// Sent again long after, the receive is answered by its id as it was.
TEST_F(MailReceiveKillTest, AWalletPushedBeforeALostReceiveIsSentAgainElevenMinutesLaterKeepsItsGems)
{
    PushBeforeTheLostReceiveIsSentAgain(false, 11 * 60 * 1000);
}

// A receive that the server took, whose answer was lost, sent again and refused by a handler's failure or
// as unreadable: that refusal is no refusal of the mail, and the receive stays pending until an answer pays
// its gems and frame.
TEST_F(MailReceiveKillTest, AResendRefusedWithA500OrA400KeepsAReceiveThatLanded)
{
    for (const std::int32_t refusal : {500, 400})
    {
        SCOPED_TRACE(refusal);
        WriteServerFile(
            "mail.json",
            R"({"mails": [{"id": "frame)" + std::to_string(refusal) +
                R"(", "title": "A frame", "content": "", "rewards": [{"item_id": "profile_frame_7", "item_count": 1},
            {"item_id": "gem", "item_count": 10}], "start_date": "", "end_date": "", "expire_days": 7}]})");
        game = std::make_unique<MailGame>(Launch());
        const std::int32_t gems = game->wallet.Gem().Value();
        std::string uuid;
        const auto list = Run(game->mail.GetMailListAsync(true, {}));
        for (const auto& mail : *list.Data->UserMailData)
            if (!mail.Received)
                uuid = mail.MailUuid;
        ASSERT_FALSE(uuid.empty());
        Connection().LoseAnswersTo(std::string(Server::ServerEndpoints::PostReceive), 9);
        EXPECT_FALSE(Run(game->mail.ReceiveAsync(uuid, {})));
        Connection().LoseAnswersTo({}, 0);
        Connection().RefuseAnswersTo(std::string(Server::ServerEndpoints::PostReceive), refusal, 1);
        Run(game->mail.HasUnreadMailAsync({}));
        EXPECT_FALSE(game->localMail.PendingServerReceives().empty());
        EXPECT_EQ(game->wallet.Gem().Value(), gems);
        Quit();
        game.reset();

        game = std::make_unique<MailGame>(Launch());
        Run(game->mail.HasUnreadMailAsync({}));
        EXPECT_TRUE(game->localMail.PendingServerReceives().empty());
        EXPECT_EQ(game->wallet.Gem().Value(), gems + 10);
        EXPECT_TRUE(game->cosmetics.IsOwned(true, 7));
        Quit();
        game.reset();
    }
}

// Gold that a battle's end adds while the receive's record is on its way to the server stays, with the
// mail's gems beside it.
TEST_F(MailReceiveKillTest, GoldGainedWhileTheReceiveIsStoredFirstIsKept)
{
    game = std::make_unique<MailGame>(Launch());
    const auto uuid = FrameMail().value().MailUuid;
    Connection().WhenPosted(std::string(Server::ServerEndpoints::SaveBatch), [this] {
        game->wallet.Gold().SetValue(game->wallet.Gold().Value() + 100);
        game->wallet.Save();
    });
    EXPECT_TRUE(Run(game->mail.ReceiveAsync(uuid, {})));
    EXPECT_EQ(game->wallet.Gold().Value(), 100);
    EXPECT_EQ(game->wallet.Gem().Value(), 50);
    Quit();
    game.reset();

    game = std::make_unique<MailGame>(Launch());
    EXPECT_EQ(game->wallet.Gold().Value(), 100);
    EXPECT_EQ(game->wallet.Gem().Value(), 50);
    Quit();
    game.reset();
}

INSTANTIATE_TEST_SUITE_P(KillPoints, MailReceiveKillTest, ::testing::ValuesIn(::Testing::KillPoints),
                         ::Testing::KillPointName);

} // namespace
} // namespace Quellmark
