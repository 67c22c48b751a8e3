/*
 * Checks that a coupon use and a mail receipt, both left without an answer, are paid once each
 * when a later start finishes them side by side. The struct wires the models, their commands and
 * one shared reward granter over a launched stack, so both services pay into the same wallet. The
 * test makes three starts: the first leaves both claims open and is killed, the second finishes
 * them, and the third reads the balance back.
 */
#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/models/ProfileCosmeticModel.h"
#include "game/data/models/StaminaModel.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/ShopRecords.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/data/support/MessageLog.h"
#include "game/meta/mail/LocalMailService.h"
#include "game/meta/mail/MailService.h"
#include "game/meta/profile/ProfileCosmeticService.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"
#include "game/server/KilledGame.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/shop/coupons/CouponService.h"

#include <gtest/gtest.h>

namespace Quellmark::Shop {
namespace {

// Needed to build the stamina model, whose commands the granter takes. The coupon and the mail pay
// gems, so no expectation rests on 30 or 300.
StaminaConfig Stamina()
{
    StaminaConfig config;
    config.MaxStamina = 30;
    config.RecoveryIntervalSeconds = 300;
    return config;
}

// The coupons and the mailbox over one start of the game, both granting through the game's own records.
struct CouponAndMailGame
{
    // Members are built in the order they are declared, whatever the order written here: models,
    // then commands over them, then the granter, then the services. One moved above something it
    // is built from would be handed an object not yet constructed.
    explicit CouponAndMailGame(Server::DataAndServerStack& stack)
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
        , coupons(stack.Server(), stack.Sync(), stack.Data(), granter, &cosmetics, toasts, localization, nullptr,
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
    CouponService coupons;
};

using CouponBesideMailKillTest = ::Testing::KilledGameOf<CouponAndMailGame>;

// A coupon of 50 gems and a mail of 10, each taken by the server and its answer lost; the next start's
// lobby entry finishes both at once, the mail's unread check beside the coupon's finish. 60 gems are owed,
// and 60 are paid, in this start and the next.
TEST_F(CouponBesideMailKillTest, TheLobbyEntryFinishingACouponAndAMailTogetherPaysEachOnce)
{
    WriteServerFile("coupons.json",
                    R"({"coupons": [{"code": "AB12CD", "rewards": [{"item_id": "gem", "item_count": 50}]}]})");
    WriteServerFile("mail.json", R"({"mails": [{"id": "gems", "title": "Gems", "content": "",
        "rewards": [{"item_id": "gem", "item_count": 10}], "start_date": "", "end_date": "", "expire_days": 7}]})");
    Start();
    const auto list = Run(game->mail.GetMailListAsync(true, {}));
    ASSERT_TRUE(list.Data && list.Data->UserMailData && list.Data->UserMailData->size() == 1u);
    // Nine lost answers outlast the client's own retries, so the call reads as failed.
    Connection().LoseAnswersTo(std::string(Server::ServerEndpoints::UseCoupon), 9);
    EXPECT_FALSE(Run(game->coupons.UseCouponAsync("AB12CD")));
    Connection().LoseAnswersTo(std::string(Server::ServerEndpoints::PostReceive), 9);
    EXPECT_FALSE(Run(game->mail.ReceiveAsync(list.Data->UserMailData->front().MailUuid, {})));
    Connection().LoseAnswersTo({}, 0);
    Kill();
    game.reset();

    Start();
    // Both calls are made before either is run to its end, so their work can overlap. Finishing
    // the first before starting the second would test them only one after the other.
    auto unread = game->mail.HasUnreadMailAsync({});
    auto coupon = game->coupons.FinishPendingAsync();
    Run(std::move(unread));
    Run(std::move(coupon));
    // 50 from the coupon and 10 from the mail. 110 would mean the coupon was paid twice, 70 the
    // mail, and 50 or 10 that one payment was missing.
    EXPECT_EQ(game->wallet.Gem().Value(), 60);
    // The balance alone is not enough: a claim still kept here could be sent again by a later
    // start.
    EXPECT_TRUE(game->localMail.PendingServerReceives().empty());
    EXPECT_FALSE(DataServiceExtensions::GetOrLoadData<ShopProgressData>(Game().Data())->PendingCoupon);
    Quit();
    game.reset();

    Start();
    // The test asks for no finish in this start, so the 60 has to come from what the second one
    // saved.
    EXPECT_EQ(game->wallet.Gem().Value(), 60);
    Quit();
    game.reset();
}

} // namespace
} // namespace Quellmark::Shop
