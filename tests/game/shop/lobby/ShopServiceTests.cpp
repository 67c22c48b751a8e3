/*
 * Checks the lobby shop's daily line-up, diamond slot, refreshes, relic draws and gem-priced goods
 * against a real wallet, config provider and save. Start builds the service over the fixture's
 * members, a test calls it, and the results are read from the wallet, the saved record, the
 * message log and the recording fakes. The clock stands one minute before midnight UTC, so a
 * single step crosses into the next shop day. Calling Start again plays a restart: the service is
 * new, while save, wallet and clock carry on.
 */
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/lobby/ShopService.h"

#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "framework/services/RngService.h"
#include "game/contracts/IRedDotService.h"
#include "game/data/commands/WalletCommands.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/ShopRecords.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/data/support/BattleRelics.h"
#include "game/data/support/FixedClock.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"
#include "support/CollectionFakes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace Quellmark {
namespace {

using Engine::DateTime;
using Engine::TimeSpan;
using Ids = std::vector<std::int32_t>;
using Texts = std::vector<std::string>;
namespace Paths = Contracts::RedDotPaths;

// Records each grant but pays only gems into the wallet. Gold from a daily item is therefore
// visible in Granted and not in the balance, which keeps the price paid easy to read from the
// wallet.
class RecordingGranter final : public IRewardGranter
{
public:
    explicit RecordingGranter(Tavrik::Services::Commands::ICommandService<WalletModel>& wallet)
        : _wallet(wallet)
    {}
    std::vector<std::pair<StageRewardType, std::int32_t>> Granted;
    void Grant(StageRewardType type, std::int32_t amount) override
    {
        Granted.emplace_back(type, amount);
        if (type == StageRewardType::Gem)
            _wallet.ExecuteCommand(AddGemCommand{.Amount = amount});
    }
    // Goes through Grant, so each entry of a bundle is recorded and its gems are paid too.
    void GrantAll(const RewardAmounts& rewards) override
    {
        for (const auto& [type, amount] : rewards)
            Grant(type, amount);
    }

private:
    Tavrik::Services::Commands::ICommandService<WalletModel>& _wallet;
};

// Keeps each call as its own entry and does not merge them, so a test can see whether the shop
// added the copies of one relic in one call.
class CountingRelics final : public Testing::BattleRelics
{
public:
    std::vector<std::pair<std::int32_t, std::int32_t>> Added;
    void AddCopies(std::int32_t relicId, std::int32_t count) override { Added.emplace_back(relicId, count); }
};

// Unlocks are listed and materials summed per skill, both under the skill's config id. Unlocking
// adds no material, so the two can be checked apart.
class Skills final : public Testing::NeutralSkillCollection
{
public:
    std::map<std::int32_t, std::int32_t> Materials;
    std::vector<std::int32_t> Unlocked;
    bool IsUnlocked(SkillId skill) const override
    {
        return std::find(Unlocked.begin(), Unlocked.end(), skill.ToConfigId()) != Unlocked.end();
    }
    void UnlockSkill(SkillId skill) override { Unlocked.push_back(skill.ToConfigId()); }
    void AddMaterial(SkillId skill, std::int32_t count) override { Materials[skill.ToConfigId()] += count; }
};

// By default a row sells 500 gold for 100 gold. With the recording granter above, buying it lowers
// the wallet by exactly the price.
DailyShopItemPoolConfig Row(std::int32_t id, StageRewardType price = StageRewardType::Gold, std::int32_t cost = 100,
                            DailyShopRewardKind kind = DailyShopRewardKind::Currency, std::int32_t weight = 1)
{
    DailyShopItemPoolConfig row;
    row.Id = id;
    row.Kind = kind;
    row.RewardType = StageRewardType::Gold;
    row.RewardAmount = 500;
    row.PriceType = price;
    row.PriceAmount = cost;
    row.Weight = weight;
    return row;
}

class ShopServiceTest : public ::testing::Test
{
protected:
    ShopServiceTest()
    {
        // Each toast gets a short text of its own, so a test can tell from the shown text which
        // refusal was given.
        localization.Texts = {{LocalizationKeys::ToastShopAlreadyPurchased, "bought"},
                              {LocalizationKeys::ToastShopRewardKindUnsupported, "kind"},
                              {LocalizationKeys::ToastShopPriceTypeUnsupported, "price"},
                              {LocalizationKeys::ToastShopFreeItemClaimed, "claimed"},
                              {LocalizationKeys::ToastShopDiamondLimit, "limit"},
                              {LocalizationKeys::ToastAdRefreshExhausted, "no ad refresh"},
                              {LocalizationKeys::ToastGoldRefreshExhausted, "no gold refresh"},
                              {LocalizationKeys::ToastFreeGachaUsed, "used"},
                              {LocalizationKeys::ToastRelicKeyInsufficient, "keys"},
                              {LocalizationKeys::ToastShopPurchaseFailed, "failed"}};
        // Asking for a message type here, before a service exists, starts its recording, so
        // messages sent during Initialize are caught as well.
        log.Record<DailyShopRefreshedMessage>();
        log.Record<DailyShopItemPurchasedMessage>();
        log.Record<RelicGachaResultMessage>();
        redDots.RegisterNode(std::string(Paths::Lobby_ShopTab_DailyDiamond));
        redDots.RegisterNode(std::string(Paths::Lobby_ShopTab_RelicGacha));
        // Small limits that a test can use up in a few calls: two refreshes by ad, one for 50
        // gold, and three ad claims of 20 gems after the free one.
        settings = {.AdRefreshLimit = 2,
                    .GoldRefreshLimit = 1,
                    .GoldRefreshCost = 50,
                    .DailyItemCount = 3,
                    .DiamondSlotAmount = 20,
                    .AdDiamondLimit = 3};
        goldRows.resize(1);
        goldRows[0].Id = 1;
        goldRows[0].GoldAmount = 1000;
        goldRows[0].GemPrice = 30;
        stoneRows.resize(1);
        stoneRows[0].Id = 4;
        stoneRows[0].Amount = 5;
        stoneRows[0].GemPrice = 10;
        // Relic 13 has weight 0 and can come only from the fixed first picks. Relics 1 and 2 share
        // the weighted draws equally.
        relicRows = {{.Id = 1, .Weight = 1}, {.Id = 2, .Weight = 1}, {.Id = 13, .Weight = 0}};
    }

    // Returns a reference to the service held by the fixture. The next Start destroys that
    // service, so references from an earlier call must not be used afterwards.
    ShopService& Start(std::vector<DailyShopItemPoolConfig> pool = {Row(1), Row(2), Row(3), Row(4), Row(5)})
    {
        // The configs are added once per test. A later Start keeps the first pool and ignores its
        // argument, as a restart of the same game would.
        if (!configured)
        {
            configs.AddSingletonConfig(settings);
            configs.AddConfigs<DailyShopItemPoolConfig>([](const auto& row) { return row.Id; }, pool);
            configs.AddConfigs<RelicGachaConfig>([](const auto& row) { return row.Id; }, relicRows);
            configs.AddConfigs<GoldShopConfig>([](const auto& row) { return row.Id; }, goldRows);
            configs.AddConfigs<ReinforcementStoneShopConfig>([](const auto& row) { return row.Id; }, stoneRows);
            configured = true;
        }
        // The old service is destroyed before the new one is constructed, so the two are not alive
        // together on the shared log and red dots.
        service.reset();
        service = std::make_unique<ShopService>(configs, walletCommands, granter, log, store, toasts, localization,
                                                wallet, relics, skills, rng, redDots, clock, nullptr, &guide, nullptr);
        service->Initialize();
        return *service;
    }

    // Adds to the balances and does not set them, so repeated calls accumulate.
    void Give(std::int32_t gold, std::int32_t gems, std::int32_t keys = 0)
    {
        walletCommands.ExecuteCommand(AddGoldCommand{.Amount = gold});
        walletCommands.ExecuteCommand(AddGemCommand{.Amount = gems});
        walletCommands.ExecuteCommand(AddRelicKeyCommand{.Amount = keys});
    }

    // Gives the saved progress itself, for checks the service's own methods do not offer.
    ShopProgressData& Record() { return *store.GetData<ShopProgressData>(); }

    // The order of the members is the order of construction: preferences, the store on them, the
    // wallet on the store, the commands on the wallet, and the granter on the commands.
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    Testing::MessageLog log;
    Testing::RecordingToasts toasts;
    Testing::RecordingRedDots redDots;
    Testing::RecordingGuide guide;
    Testing::FakeLocalization localization;
    // 23:59 UTC on 10 March 2026. Advancing by one minute gives exactly 00:00 on the 11th, the
    // first instant of the new shop day.
    Testing::FixedClock clock{DateTime::FromParts(2026, 3, 10, 23, 59, 0, 0, Engine::DateTimeKind::Utc)};
    Tavrik::DataExtensions::ConfigsProvider configs;
    // A fixed seed makes the draws repeatable, yet the tests check properties of the draws and not
    // particular random results.
    Tavrik::Services::RngService rng{Tavrik::Services::RngService::CreateRngData(5)};
    WalletModel wallet{store};
    Tavrik::Services::CommandService<WalletModel> walletCommands{wallet, log};
    RecordingGranter granter{walletCommands};
    CountingRelics relics;
    Skills skills;
    ShopGlobalConfig settings;
    std::vector<GoldShopConfig> goldRows;
    std::vector<ReinforcementStoneShopConfig> stoneRows;
    std::vector<RelicGachaConfig> relicRows;
    bool configured = false;
    std::unique_ptr<ShopService> service;
};

// Three slots are drawn from five rows; a set of the same size as the list proves there are no
// repeats. The line-up is copied first because the second Start destroys the shop it came from.
// The restart must neither redraw nor announce a refresh.
TEST_F(ShopServiceTest, TheLineUpIsDrawnOncePerUtcDayWithoutRepeatsAndKeptAcrossRestarts)
{
    auto& shop = Start();
    auto lineUp = shop.GetDisplayedItemIds();
    ASSERT_EQ(lineUp.size(), 3u);
    EXPECT_EQ(std::set<std::int32_t>(lineUp.begin(), lineUp.end()).size(), 3u);
    EXPECT_EQ(Record().LastDailyResetDate, "2026-03-10");
    EXPECT_EQ(log.Record<DailyShopRefreshedMessage>().size(), 1u);
    EXPECT_EQ(redDots.GetValue(std::string(Paths::Lobby_ShopTab_DailyDiamond)), 1);

    EXPECT_EQ(Start().GetDisplayedItemIds(), lineUp) << "a restart on the same day keeps the line-up";
    EXPECT_EQ(log.Record<DailyShopRefreshedMessage>().size(), 1u);
}

// Two rows cannot fill three slots, so the line-up shrinks to two. The ids are sorted because
// their order is not promised. Indexes -1 and 2 lie just outside the valid 0 and 1 and are refused
// without a toast.
TEST_F(ShopServiceTest, APoolNoLargerThanTheLineUpYieldsEveryRowAndAnEmptyOneRefusesEveryIndex)
{
    auto& small = Start({Row(7), Row(8)});
    auto ids = small.GetDisplayedItemIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (Ids{7, 8}));
    for (auto index : {-1, 2})
        EXPECT_FALSE(small.TryPurchaseDailyItem(index));
    EXPECT_TRUE(toasts.Shown.empty());
}

TEST_F(ShopServiceTest, BuyingPaysOnceAndTheFirstCallAfterMidnightResetsWithoutBuying)
{
    Give(1000, 0);
    auto& shop = Start();
    ASSERT_TRUE(shop.TryPurchaseDailyItem(0));
    // 1000 - 100 = 900; the 500 gold of the reward reaches only the granter's record.
    EXPECT_EQ(wallet.Gold().Value(), 900);
    EXPECT_TRUE(shop.IsItemPurchased(0));
    EXPECT_FALSE(shop.TryPurchaseDailyItem(0));
    EXPECT_EQ(toasts.Shown, (Texts{"bought"}));
    ASSERT_EQ(log.Record<DailyShopItemPurchasedMessage>().size(), 1u);
    EXPECT_EQ(log.Record<DailyShopItemPurchasedMessage>()[0].PoolConfigId, shop.GetDisplayedItemIds()[0]);

    clock.Advance(TimeSpan::FromMinutes(1));
    // The date has changed, so this call redraws the line-up and returns false. Buying would have
    // charged for an item from a line-up the caller had not seen yet. The next call on the same
    // slot goes through.
    EXPECT_FALSE(shop.TryPurchaseDailyItem(1));
    EXPECT_EQ(toasts.Shown.size(), 1u) << "the reset answers without a toast";
    EXPECT_FALSE(shop.IsItemPurchased(0));
    EXPECT_EQ(Record().LastDailyResetDate, "2026-03-11");
    EXPECT_FALSE(log.Record<DailyShopRefreshedMessage>().back().ByUserRefresh);
    EXPECT_TRUE(shop.TryPurchaseDailyItem(1));
}

TEST_F(ShopServiceTest, RowsThatCannotBeSoldTakeNothing)
{
    // One row has a reward kind the shop does not sell, the other a price in stamina. Both are
    // refused before anything is charged or marked as bought.
    auto unknown = Row(1, StageRewardType::Gold, 100, static_cast<DailyShopRewardKind>(9));
    auto stamina = Row(2, StageRewardType::Stamina, 1);
    Give(1000, 0);
    auto& shop = Start({unknown, stamina});
    for (std::int32_t i = 0; i < 2; ++i)
        EXPECT_FALSE(shop.TryPurchaseDailyItem(i));
    // The slots are drawn in random order, so the toasts are sorted before they are compared.
    std::sort(toasts.Shown.begin(), toasts.Shown.end());
    EXPECT_EQ(toasts.Shown, (Texts{"kind", "price"}));
    EXPECT_EQ(wallet.Gold().Value(), 1000);
    EXPECT_FALSE(shop.IsItemPurchased(0));
    EXPECT_FALSE(shop.IsItemPurchased(1));
}

TEST_F(ShopServiceTest, ShortGoldOrGemsOpenTheGuideOfThatCurrencyWithoutAToast)
{
    auto& shop = Start({Row(1, StageRewardType::Gem, 30), Row(2, StageRewardType::Gold, 30)});
    EXPECT_FALSE(shop.TryPurchaseDailyItem(0));
    EXPECT_FALSE(shop.TryPurchaseDailyItem(1));
    // Not a silent query: when the balance is short it opens the guide as well. That makes three
    // guides, two for gems (the gem row and this call) and one for gold.
    EXPECT_FALSE(shop.CanAffordPurchase(StageRewardType::Gem, 1));
    EXPECT_EQ(guide.Shown.size(), 3u);
    EXPECT_EQ(std::count(guide.Shown.begin(), guide.Shown.end(), ShopSectionKind::Gem), 2);
    EXPECT_TRUE(toasts.Shown.empty());
}

TEST_F(ShopServiceTest, SkillAndRelicRowsUnlockFirstThenAddCopies)
{
    // The price is 0, so both rows can be bought with an empty wallet.
    auto skill = Row(1, StageRewardType::Gold, 0, DailyShopRewardKind::Skill);
    skill.RewardId = SkillId::FromConfigId(101).ToConfigId();
    skill.RewardAmount = 3;
    auto relic = Row(2, StageRewardType::Gold, 0, DailyShopRewardKind::Relic);
    relic.RewardId = 18;
    relic.RewardAmount = 2;
    auto& shop = Start({skill, relic});
    ASSERT_TRUE(shop.TryPurchaseDailyItem(0));
    ASSERT_TRUE(shop.TryPurchaseDailyItem(1));
    EXPECT_EQ(skills.Unlocked, (Ids{skill.RewardId}));
    // Of the three copies the first is spent on the unlock and the remaining two become material.
    // The relic below has no such split here: both copies arrive in one call.
    EXPECT_EQ(skills.Materials[skill.RewardId], 2);
    EXPECT_EQ(relics.Added, (std::vector<std::pair<std::int32_t, std::int32_t>>{{18, 2}}));
}

TEST_F(ShopServiceTest, TheDiamondSlotIsFreeOnceThenPerAdUpToItsLimitAndFreeAgainAfterMidnight)
{
    auto& shop = Start();
    EXPECT_FALSE(shop.TryClaimAdDiamond()) << "no ad claim before the free one";
    EXPECT_EQ(toasts.Shown, (Texts{"limit"}));
    ASSERT_TRUE(shop.TryClaimFreeDiamond());
    EXPECT_FALSE(shop.TryClaimFreeDiamond());
    EXPECT_EQ(redDots.GetValue(std::string(Paths::Lobby_ShopTab_DailyDiamond)), 0);
    // The count is read before each claim, so it runs 3, 2, 1 and reaches 0 only after the loop.
    for (auto left : {3, 2, 1})
    {
        EXPECT_EQ(shop.GetDiamondPhase(), DailyShopDiamondPhase::AdAvailable);
        EXPECT_EQ(shop.GetRemainingAdDiamondClaims(), left);
        ASSERT_TRUE(shop.TryClaimAdDiamond());
    }
    EXPECT_EQ(shop.GetDiamondPhase(), DailyShopDiamondPhase::SoldOut);
    EXPECT_EQ(shop.GetRemainingAdDiamondClaims(), 0);
    EXPECT_FALSE(shop.TryClaimAdDiamond());
    // One free claim and three by ad, 20 gems each: 4 x 20 = 80. The refused claims added nothing.
    EXPECT_EQ(wallet.Gem().Value(), 80);

    clock.Advance(TimeSpan::FromMinutes(1));
    // Here the reset is requested directly, without a claim to trigger it.
    shop.CheckDailyReset();
    EXPECT_EQ(shop.GetDiamondPhase(), DailyShopDiamondPhase::FreeAvailable);
    EXPECT_EQ(redDots.GetValue(std::string(Paths::Lobby_ShopTab_DailyDiamond)), 1);
}

// The two kinds of refresh have separate limits: using up both ad refreshes still leaves the one
// for gold. A refresh by the player is flagged ByUserRefresh, unlike the one at midnight.
TEST_F(ShopServiceTest, RefreshesRedrawAndForgetTheBoughtSlotsUpToTheirLimits)
{
    Give(1000, 0);
    auto& shop = Start();
    ASSERT_TRUE(shop.TryPurchaseDailyItem(0));
    ASSERT_TRUE(shop.TryRefreshByAd());
    EXPECT_FALSE(shop.IsItemPurchased(0));
    EXPECT_TRUE(log.Record<DailyShopRefreshedMessage>().back().ByUserRefresh);
    ASSERT_TRUE(shop.TryRefreshByAd());
    EXPECT_FALSE(shop.CanRefreshByAd());
    EXPECT_FALSE(shop.TryRefreshByAd());

    ASSERT_TRUE(shop.CanRefreshByGold());
    ASSERT_TRUE(shop.TryRefreshByGold());
    // 1000 - 100 for the item - 50 for the refresh = 850. The refused second gold refresh costs
    // nothing.
    EXPECT_EQ(wallet.Gold().Value(), 850);
    EXPECT_FALSE(shop.TryRefreshByGold());
    EXPECT_EQ(toasts.Shown, (Texts{"no ad refresh", "no gold refresh"}));
    EXPECT_EQ(shop.GetRemainingAdRefreshes(), 0);
    EXPECT_EQ(shop.GetRemainingGoldRefreshes(), 0);
}

TEST_F(ShopServiceTest, RefreshingForGoldWhenShortOpensTheGoldGuide)
{
    auto& shop = Start();
    EXPECT_FALSE(shop.TryRefreshByGold());
    EXPECT_EQ(guide.Shown, (std::vector<ShopSectionKind>{ShopSectionKind::Gold}));
    // A refresh that could not be paid must not use up the daily allowance.
    EXPECT_EQ(Record().GoldRefreshCount, 0);
}

// Ten keys pay for one pull of ten. The fixed relics 13, 18 and 17 fill the first three places in
// that order. They bypass the weights, as 13 has weight 0 and the other two are not in the table
// at all.
TEST_F(ShopServiceTest, ANewPlayersFirstTenPullGivesTheThreeFixedRelicsAndSevenDrawnOnes)
{
    Give(0, 0, 10);
    auto& shop = Start();
    EXPECT_EQ(redDots.GetValue(std::string(Paths::Lobby_ShopTab_RelicGacha)), 1);
    auto drawn = shop.TryRelicGachaTenPull();
    ASSERT_TRUE(drawn);
    ASSERT_EQ(drawn->size(), 10u);
    EXPECT_EQ((Ids{(*drawn)[0], (*drawn)[1], (*drawn)[2]}), (Ids{13, 18, 17}));
    for (std::size_t i = 3; i < 10; ++i)
        EXPECT_TRUE((*drawn)[i] == 1 || (*drawn)[i] == 2) << "weight 0 is never drawn";
    EXPECT_EQ(wallet.RelicKey().Value(), 0);
    EXPECT_EQ(redDots.GetValue(std::string(Paths::Lobby_ShopTab_RelicGacha)), 0);
    std::int32_t copies = 0;
    std::set<std::int32_t> distinct;
    // Repeated relics are combined, so there are fewer entries than draws when one comes up twice,
    // but the counts still add up to 10.
    for (auto [relic, count] : relics.Added)
    {
        EXPECT_TRUE(distinct.insert(relic).second) << "one call per distinct relic";
        copies += count;
    }
    EXPECT_EQ(copies, 10);
    // Relic 13 cannot be drawn by weight, so its count stays at the one fixed copy.
    EXPECT_EQ(relics.Added[0], (std::pair<std::int32_t, std::int32_t>{13, 1}));
    EXPECT_EQ(log.Record<RelicGachaResultMessage>().back().RelicIds, *drawn);
    EXPECT_EQ(Record().RelicGachaCount, 10);

    // All keys are spent. The pull of ten returns an empty result and the single one returns -1,
    // each with its toast.
    EXPECT_FALSE(shop.TryRelicGachaTenPull());
    EXPECT_EQ(shop.TryRelicGachaSingle(), -1);
    EXPECT_EQ(toasts.Shown, (Texts{"keys", "keys"}));
}

// The three fixed picks are shared by free and paid draws: 13 by the free one, 18 by a paid one,
// and 17 by the next day's free one. The position survives the restart because it is saved.
TEST_F(ShopServiceTest, TheFixedPicksSpanEveryKindOfDrawAndTheFreeDrawComesBackAtMidnight)
{
    Give(0, 0, 9);
    auto& shop = Start();
    // The refused pull must take neither keys nor a fixed pick, or the draws below would not begin
    // with 13.
    EXPECT_FALSE(shop.TryRelicGachaTenPull()) << "nine keys";
    ASSERT_TRUE(shop.CanRelicGachaFree());
    EXPECT_EQ(shop.TryRelicGachaFree(), 13);
    EXPECT_TRUE(log.Record<RelicGachaResultMessage>().back().WasFree);
    EXPECT_EQ(shop.TryRelicGachaSingle(), 18);
    EXPECT_FALSE(shop.CanRelicGachaFree());
    EXPECT_EQ(shop.TryRelicGachaFree(), -1);

    clock.Advance(TimeSpan::FromMinutes(1));
    // This replaces the service, so the next line goes through the member and no longer through
    // the earlier reference.
    ASSERT_TRUE(Start().CanRelicGachaFree()) << "after a restart past midnight";
    EXPECT_EQ(service->TryRelicGachaFree(), 17);
    // Nine keys less one for the single paid draw; both free draws cost none.
    EXPECT_EQ(wallet.RelicKey().Value(), 8);
}

TEST_F(ShopServiceTest, GoldAndStonesSellBetweenOneAndNinetyNineForGems)
{
    // Exactly enough for the largest order: 99 x 30 = 2970 gems.
    Give(0, 99 * 30);
    auto& shop = Start();
    // Quantities just outside 1 to 99, and a product id that is not in the gold table.
    for (auto [product, quantity] : std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 0}, {1, 100}, {2, 1}})
        EXPECT_FALSE(shop.TryPurchaseGold(product, quantity));
    EXPECT_EQ(toasts.Shown, (Texts{"failed", "failed", "failed"}));
    ASSERT_TRUE(shop.TryPurchaseGold(1, 99));
    EXPECT_EQ(wallet.Gem().Value(), 0);
    // 99 x 1000 gold is in the wallet itself. The recording granter does not pay gold, so this
    // sale credits the wallet without it.
    EXPECT_EQ(wallet.Gold().Value(), 99000);
    // The order is valid but the gems are gone, so the gem guide opens and no toast is added.
    EXPECT_FALSE(shop.TryPurchaseReinforcementStone(4, 1));
    EXPECT_EQ(guide.Shown, (std::vector<ShopSectionKind>{ShopSectionKind::Gem}));
    Give(0, 20);
    ASSERT_TRUE(shop.TryPurchaseReinforcementStone(4, 2));
    // Two packs cost 2 x 10 = 20 gems and give 2 x 5 = 10 stones.
    EXPECT_EQ(wallet.ReinforcementStone().Value(), 10);
}

// The quotient is held between 1 and 99: 0 / 30 gives 1 and not 0, 95 / 30 gives 3, and 10000 / 10
// = 1000 is cut to 99. A unit cost of 0 gives 1 without a division, and a price in stamina also
// gives 1.
TEST_F(ShopServiceTest, TheMostPurchasableLiesBetweenOneAndNinetyNine)
{
    auto& shop = Start();
    struct Case
    {
        std::int32_t Gems;
        StageRewardType Type;
        std::int32_t UnitCost;
        std::int32_t Expected;
    };
    std::int32_t held = 0;
    for (auto c : {Case{0, StageRewardType::Gem, 30, 1}, Case{50, StageRewardType::Gem, 30, 1},
                   Case{95, StageRewardType::Gem, 30, 3}, Case{10000, StageRewardType::Gem, 10, 99},
                   Case{10000, StageRewardType::Gem, 0, 1}, Case{10000, StageRewardType::Stamina, 10, 1}})
    {
        // The wallet carries over between cases, so only the difference is added, for example 95 -
        // 50 = 45. The cases are ordered so that the gems do not decrease; keep that when adding
        // one.
        Give(0, c.Gems - held);
        held = c.Gems;
        EXPECT_EQ(shop.GetMaxPurchasableQuantity(c.Type, c.UnitCost), c.Expected) << c.Gems << " / " << c.UnitCost;
    }
}

} // namespace
} // namespace Quellmark
