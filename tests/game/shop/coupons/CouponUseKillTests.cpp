#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/ProfileConfigs.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/models/StaminaModel.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/ShopRecords.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/data/support/MessageLog.h"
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

// The coupons over one start of the game, with the reward granter of the game's own records: the
// experience that a coupon gives is granted on the device, its gems by the server.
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
        , coupons(stack.Server(), stack.Sync(), stack.Data(), granter, wallet, toasts, localization, nullptr,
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

} // namespace
} // namespace Quellmark::Shop
