#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/ProfileConfigs.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/models/ProfileCosmeticModel.h"
#include "game/data/models/StaminaModel.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/ShopRecords.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/data/support/MessageLog.h"
#include "game/meta/profile/ProfileCosmeticService.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"
#include "game/server/KilledGame.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/shop/coupons/CouponService.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Quellmark::Shop {
namespace {

StaminaConfig Stamina()
{
    StaminaConfig config;
    config.MaxStamina = 30;
    config.RecoveryIntervalSeconds = 300;
    return config;
}

// The coupons over one start of the game, with the reward granter and the profile cosmetics of the
// game's own records, which grant what a coupon gives.
struct CouponGame
{
    CouponGame(Server::DataAndServerStack& stack, const Tavrik::DataExtensions::ConfigsProvider& configs)
        : data(stack.Data())
        , profile(stack.Data(), configs)
        , wallet(stack.Data())
        , stamina(stack.Data(), Stamina(), stack.Time())
        , profileCommands(profile, log)
        , walletCommands(wallet, log)
        , staminaCommands(stamina, log)
        , granter(profileCommands, walletCommands, staminaCommands, &stack.Batching(), nullptr)
        , cosmeticModel(stack.Data(), configs, stack.Time())
        , cosmeticCommands(cosmeticModel, log)
        , cosmetics(configs, cosmeticModel, cosmeticCommands, toasts, localization, &redDots)
        , coupons(stack.Server(), stack.Sync(), stack.Data(), granter, &cosmetics, toasts, localization, nullptr,
                  &stack.Batching())
    {}

    bool Kept() const
    {
        return DataServiceExtensions::GetOrLoadData<ShopProgressData>(data)->PendingCoupon.has_value();
    }

    Tavrik::Services::IDataService& data;
    ::Testing::MessageLog log{};
    ::Testing::RecordingToasts toasts{};
    ::Testing::FakeLocalization localization{};
    // The records that the coupon's grants write, the experience's, the gems' and the stamina's.
    UserProfileModel profile;
    WalletModel wallet;
    StaminaModel stamina;
    Tavrik::Services::CommandService<UserProfileModel> profileCommands;
    Tavrik::Services::CommandService<WalletModel> walletCommands;
    Tavrik::Services::CommandService<StaminaModel> staminaCommands;
    RewardGranter granter;
    ::Testing::RecordingRedDots redDots{};
    ProfileCosmeticModel cosmeticModel;
    Tavrik::Services::CommandService<ProfileCosmeticModel> cosmeticCommands;
    ProfileCosmeticService cosmetics;
    CouponService coupons;
};

class CouponUseKillTest : public ::Testing::KilledGameTest, public ::testing::WithParamInterface<int>
{
protected:
    CouponUseKillTest()
    {
        configs.AddConfigs<ProfileConfig>([](const ProfileConfig& row) { return row.Level; },
                                          std::vector<ProfileConfig>{{1, 1000, 500}, {2, 1200, 600}});
        WriteServerFile("coupons.json", R"({"coupons": [
            {"code": "AB12CD", "rewards": [{"item_id": "gem", "item_count": 50}, {"item_id": "exp", "item_count": 30}]}
        ]})");
    }

    void Start() { game = std::make_unique<CouponGame>(Launch(), configs); }

    // The coupon paid exactly once: its gems by the server, its experience here, and nothing kept.
    void ExpectPaid(bool paid)
    {
        EXPECT_EQ(game->wallet.Gem().Value(), paid ? 50 : 0);
        EXPECT_EQ(game->profile.Experience().Value(), paid ? 30 : 0);
        EXPECT_FALSE(game->Kept());
    }

    Tavrik::DataExtensions::ConfigsProvider configs;
    std::unique_ptr<CouponGame> game;
};

// Killed at the chosen moment after the tap and started again, the game ends with the coupon used and
// its gems and experience owned once, or neither; the lobby entry's finish pays what the server took.
TEST_P(CouponUseKillTest, AKillAtAnyMomentOfTheUseLeavesTheCouponUsedWithItsRewardsOrNeither)
{
    Start();
    auto used = game->coupons.UseCouponAsync("AB12CD");
    KillDuring(used, GetParam());
    if (GetParam() == ::Testing::AnswerTaken)
    {
        ASSERT_TRUE(used.Result());
        ASSERT_EQ(game->profile.Experience().Value(), 30) << "granted in the dead game's memory, not pushed";
    }
    game.reset();

    Start();
    Run(game->coupons.FinishPendingAsync());
    const bool taken = game->wallet.Gem().Value() == 50;
    if (GetParam() == ::Testing::AnswerTaken)
        EXPECT_TRUE(taken);
    ExpectPaid(taken);
    if (!taken)
        ASSERT_TRUE(Run(game->coupons.UseCouponAsync("AB12CD"))) << "a code the server never took is still to use";
    Quit();
    game.reset();

    Start();
    Run(game->coupons.FinishPendingAsync());
    ExpectPaid(true);
    EXPECT_FALSE(Run(game->coupons.UseCouponAsync("AB12CD"))) << "used";
    ExpectPaid(true);
    Quit();
    game.reset();
}

INSTANTIATE_TEST_SUITE_P(KillPoints, CouponUseKillTest, ::testing::ValuesIn(::Testing::KillPoints),
                         ::Testing::KillPointName);

// The server took the use and its answer was lost on the way. The client's own next try is answered as
// the first; once every try is lost the coupon reads failed, and the use is paid once, by the next try
// of the code or by the next start's finish.
TEST_F(CouponUseKillTest, ALostAnswerIsPaidOnceByTheClientsNextTryTheNextUseOrTheNextStart)
{
    struct Case
    {
        const char* Name;
        const char* Code;
        int Lost;
        bool Relaunch;
    };
    std::string file = R"({"coupons": [)";
    for (const char* code : {"ONE", "ALL", "START"})
        file += fmt::format(R"({}{{"code": "{}", "rewards": [{{"item_id": "gem", "item_count": 50}},
            {{"item_id": "exp", "item_count": 30}}]}})",
                            file.ends_with('[') ? "" : ",", code);
    WriteServerFile("coupons.json", file + "]}");
    std::int32_t gems = 0;
    std::int32_t experience = 0;
    for (const Case& c : {Case{"one answer lost", "ONE", 1, false}, Case{"every try lost", "ALL", 9, false},
                          Case{"every try lost, then a new start", "START", 9, true}})
    {
        SCOPED_TRACE(c.Name);
        Start();
        Connection().LoseAnswersTo(std::string(Server::ServerEndpoints::UseCoupon), c.Lost);
        const bool first = Run(game->coupons.UseCouponAsync(c.Code));
        EXPECT_EQ(first, c.Lost == 1);
        EXPECT_EQ(game->Kept(), !first);
        EXPECT_EQ(game->profile.Experience().Value(), experience + (first ? 30 : 0));
        Connection().LoseAnswersTo({}, 0);
        if (c.Relaunch)
        {
            Quit();
            game.reset();
            Start();
            Run(game->coupons.FinishPendingAsync());
        }
        else if (!first)
            EXPECT_TRUE(Run(game->coupons.UseCouponAsync(c.Code)));
        gems += 50;
        experience += 30;
        EXPECT_EQ(game->wallet.Gem().Value(), gems);
        EXPECT_EQ(game->profile.Experience().Value(), experience);
        EXPECT_FALSE(game->Kept());
        Quit();
        game.reset();

        Start();
        Run(game->coupons.FinishPendingAsync());
        EXPECT_FALSE(Run(game->coupons.UseCouponAsync(c.Code))) << "used";
        EXPECT_EQ(game->wallet.Gem().Value(), gems);
        EXPECT_EQ(game->profile.Experience().Value(), experience) << "paid once";
        Quit();
        game.reset();
    }
}

// The use's answer is lost and the player goes on without it: a battle's end saves its gold, and the
// wallet is pushed before the use is sent again, its answers still lost or back by then. The coupon's
// gems are added by the server to the wallet it holds; a push of the wallet here, which has not taken
// them, must not take them back, and the gold must not be lost to the answer's balances either.
TEST_F(CouponUseKillTest, AWalletPushedBeforeALostUseIsSentAgainKeepsItsGemsAndTheGoldEarnedMeanwhile)
{
    for (const bool stillLost : {false, true})
    {
        SCOPED_TRACE(stillLost ? "answers still lost at the push" : "answers back at the push");
        const std::string code = stillLost ? "LOSTAGAIN" : "BACKAGAIN";
        WriteServerFile("coupons.json", fmt::format(R"({{"coupons": [{{"code": "{}", "rewards": [
            {{"item_id": "gem", "item_count": 50}}, {{"item_id": "exp", "item_count": 30}}]}}]}})",
                                                    code));
        Start();
        const std::int32_t gems = game->wallet.Gem().Value();
        const std::int32_t gold = game->wallet.Gold().Value();
        const std::int32_t experience = game->profile.Experience().Value();
        Connection().LoseAnswersTo(std::string(Server::ServerEndpoints::UseCoupon), 9);
        EXPECT_FALSE(Run(game->coupons.UseCouponAsync(code)));
        ASSERT_TRUE(game->Kept());
        if (!stillLost)
            Connection().LoseAnswersTo({}, 0);

        SaveABattlesGold(game->wallet, gold + 100);
        Connection().LoseAnswersTo({}, 0);
        Run(game->coupons.FinishPendingAsync());
        EXPECT_FALSE(game->Kept());
        EXPECT_EQ(game->wallet.Gem().Value(), gems + 50);
        EXPECT_EQ(game->wallet.Gold().Value(), gold + 100);
        EXPECT_EQ(game->profile.Experience().Value(), experience + 30);
        Quit();
        game.reset();

        Start();
        EXPECT_EQ(game->wallet.Gem().Value(), gems + 50) << "the server holds the gems once";
        EXPECT_EQ(game->wallet.Gold().Value(), gold + 100);
        Run(game->coupons.FinishPendingAsync());
        EXPECT_FALSE(Run(game->coupons.UseCouponAsync(code))) << "used";
        EXPECT_EQ(game->wallet.Gem().Value(), gems + 50);
        EXPECT_EQ(game->profile.Experience().Value(), experience + 30);
        Quit();
        game.reset();
    }
}

// The use's answers are lost, every try of the client's: the save goes on without it. A battle's end
// saves 100 gold and 77 experience and pushes them; a kill then loses neither, and the next start pays the
// coupon once.
TEST_F(CouponUseKillTest, AUseWhoseAnswersAreLostHoldsNoSaveBackAndAKillLosesNothingSavedMeanwhile)
{
    Start();
    Connection().LoseAnswersTo(std::string(Server::ServerEndpoints::UseCoupon), 99);
    EXPECT_FALSE(Run(game->coupons.UseCouponAsync("AB12CD")));
    ASSERT_TRUE(game->Kept());
    game->profile.Experience().SetValue(77);
    game->profile.Save();
    SaveABattlesGold(game->wallet, 100);
    Kill();
    game.reset();

    Start();
    EXPECT_EQ(game->wallet.Gold().Value(), 100);
    EXPECT_EQ(game->profile.Experience().Value(), 77);
    Run(game->coupons.FinishPendingAsync());
    EXPECT_EQ(game->wallet.Gem().Value(), 50);
    EXPECT_EQ(game->profile.Experience().Value(), 107);
    EXPECT_FALSE(game->Kept());
    Quit();
    game.reset();
}

// Gold that a battle's end adds while the use's record is on its way to the server stays, with the
// coupon's gems beside it.
TEST_F(CouponUseKillTest, GoldGainedWhileTheUseIsStoredFirstIsKept)
{
    Start();
    Connection().WhenPosted(std::string(Server::ServerEndpoints::SaveBatch), [this] {
        game->wallet.Gold().SetValue(game->wallet.Gold().Value() + 100);
        game->wallet.Save();
    });
    EXPECT_TRUE(Run(game->coupons.UseCouponAsync("AB12CD")));
    EXPECT_EQ(game->wallet.Gold().Value(), 100);
    EXPECT_EQ(game->wallet.Gem().Value(), 50);
    Quit();
    game.reset();

    Start();
    EXPECT_EQ(game->wallet.Gold().Value(), 100);
    ExpectPaid(true);
    Quit();
    game.reset();
}

// A use that the server took, whose answer was lost, sent again and refused by a handler's failure or as
// unreadable: that refusal is no refusal of the code, and the use stays kept until an answer pays it.
TEST_F(CouponUseKillTest, AResendRefusedWithA500OrA400KeepsAUseThatLanded)
{
    WriteServerFile("coupons.json", R"({"coupons": [
        {"code": "FIVEHUNDRED", "rewards": [{"item_id": "gem", "item_count": 50}]},
        {"code": "FOURHUNDRED", "rewards": [{"item_id": "gem", "item_count": 50}]}
    ]})");
    std::int32_t gems = 0;
    for (const auto& [code, refusal] : {std::pair{"FIVEHUNDRED", 500}, std::pair{"FOURHUNDRED", 400}})
    {
        SCOPED_TRACE(code);
        Start();
        Connection().LoseAnswersTo(std::string(Server::ServerEndpoints::UseCoupon), 9);
        EXPECT_FALSE(Run(game->coupons.UseCouponAsync(code)));
        Connection().LoseAnswersTo({}, 0);
        Connection().RefuseAnswersTo(std::string(Server::ServerEndpoints::UseCoupon), refusal, 1);
        Run(game->coupons.FinishPendingAsync());
        EXPECT_TRUE(game->Kept()) << "refused with " << refusal;
        EXPECT_EQ(game->wallet.Gem().Value(), gems);
        Quit();
        game.reset();

        Start();
        Run(game->coupons.FinishPendingAsync());
        gems += 50;
        EXPECT_EQ(game->wallet.Gem().Value(), gems);
        EXPECT_FALSE(game->Kept());
        Quit();
        game.reset();
    }
}

// A coupon's profile frame is the player's once the coupon is used, in this start and the next.
TEST_F(CouponUseKillTest, ACouponsProfileFrameIsGiven)
{
    WriteServerFile("coupons.json", R"({"coupons": [
        {"code": "FRAME7", "rewards": [{"item_id": "profile_frame_7", "item_count": 1}, {"item_id": "gem", "item_count": 50}]}
    ]})");
    Start();
    ASSERT_FALSE(game->cosmetics.IsOwned(true, 7));
    EXPECT_TRUE(Run(game->coupons.UseCouponAsync("FRAME7")));
    EXPECT_TRUE(game->cosmetics.IsOwned(true, 7));
    Quit();
    game.reset();

    Start();
    EXPECT_TRUE(game->cosmetics.IsOwned(true, 7));
    EXPECT_EQ(game->wallet.Gem().Value(), 50);
    Quit();
    game.reset();
}

} // namespace
} // namespace Quellmark::Shop
