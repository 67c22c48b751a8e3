// The event shops' limits and their resets, the Ark counts kept apart, the costs and what refuses a purchase.

#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "game/contracts/IRedDotService.h"
#include "game/data/commands/WalletCommands.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/ArkProgressData.h"
#include "game/data/records/ShopRecords.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/data/support/FixedClock.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/OpenOnlyBoxes.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/event/EventShopService.h"
#include "game/shop/support/PurchaseFakes.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Quellmark::Shop {
namespace {

using Engine::DateTime;
using Engine::TimeSpan;
namespace Paths = Contracts::RedDotPaths;

// Knows no box, so every box item is one that cannot open.
class NoBoxes final : public Testing::OpenOnlyBoxes
{
public:
    // Empties the caller's results before failing, so nothing from an earlier opening can pass for
    // a reward.
    bool Open(std::int32_t, std::int32_t, std::vector<RandomBoxOpenResult>& results) override
    {
        results.clear();
        return false;
    }
};

// One number serves as row id, item id and order. Tests that need two rows for one item change Id
// and Order afterwards, since configs are keyed by Id.
EventShopConfig Item(std::int32_t itemId, std::string eventType, StageRewardType cost, std::int32_t price,
                     std::int32_t limit, EventShopCycleType cycle = EventShopCycleType::Daily)
{
    EventShopConfig row;
    row.Id = itemId;
    row.ItemID = itemId;
    row.Order = itemId;
    row.EventType = std::move(eventType);
    row.RewardType = StageRewardType::Gem;
    row.RewardAmount = 10;
    row.CostType = cost;
    row.CostAmount = price;
    row.PurchaseLimit = limit;
    row.ShopCycleType = cycle;
    row.IsActive = true;
    return row;
}

// Runs the real service over an in-memory save, a clock moved by hand and recording fakes. Counts,
// balances and time belong to the fixture and not to the service, so the service can be rebuilt in
// the middle of a test.
class EventShopServiceTest : public ::testing::Test
{
protected:
    EventShopServiceTest()
    {
        redDots.RegisterNode(std::string(Paths::Lobby_Ark_Shop_Exchange));
        // Each text is a short word of its own, so the list of shown toasts tells which refusal
        // happened.
        localization.Texts = {{LocalizationKeys::ToastEventShopLimitReached, "limit"},
                              {LocalizationKeys::ToastRandomBoxOpenFailed, "box"},
                              {LocalizationKeys::ToastArkCoreInsufficient, "cores"},
                              {LocalizationKeys::ToastShopPriceTypeUnsupported, "price type"}};
    }

    // Builds a new service over the same save, which stands for a restart. Rows count on the first
    // call only; later calls pass an empty list and keep the first rows. The reference returned
    // earlier is dead after another call.
    EventShopService& Start(std::vector<EventShopConfig> rows)
    {
        if (!configured)
        {
            configs.AddConfigs<EventShopConfig>([](const auto& row) { return row.Id; }, rows);
            configured = true;
        }
        // Destroys the old service before the new one is built. Assigning alone would construct
        // the new one first and leave two alive over one save for a moment.
        service.reset();
        service = std::make_unique<EventShopService>(EventShopService::Dependencies{
            .Configs = &configs,
            .WalletCommands = &walletCommands,
            .RewardGranter = &granter,
            .MessageBroker = &log,
            .DataService = &store,
            .ToastService = &toasts,
            .LocalizationService = &localization,
            .Wallet = &wallet,
            .TimeService = &clock,
            .SkinSelectionBoxes = nullptr,
            .ChargeNavigator = &guide,
            .DefaultStore = MakeDefaultEventShopPurchaseStore(store),
            .ArkStore = MakeArkEventShopPurchaseStore(store),
            .RedDotService = &redDots,
            .ArkSchedule = nullptr,
            .HasPendingArkSeasonReward = {},
            .RandomBoxes = &boxes,
        });
        // Added before Initialize, so updates raised while starting are counted too; a test that
        // counts later ones sets the counter back to zero first.
        service->OnShopUpdated().Add(Engine::Callback<void()>(_life, [this] { ++updates; }));
        service->Initialize();
        return *service;
    }

    std::int32_t ExchangeDot() { return redDots.GetValue(std::string(Paths::Lobby_Ark_Shop_Exchange)); }

    Engine::LifetimeToken _life;
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    Testing::MessageLog log;
    Testing::RecordingToasts toasts;
    Testing::RecordingRedDots redDots;
    Testing::RecordingGuide guide;
    Testing::FakeLocalization localization;
    NoBoxes boxes;
    // One hour before midnight on the last day of a month, so a single step of an hour crosses
    // both the daily and the seasonal reset.
    Testing::FixedClock clock{DateTime::FromParts(2026, 3, 31, 23, 0, 0, 0, Engine::DateTimeKind::Utc)};
    Tavrik::DataExtensions::ConfigsProvider configs;
    WalletModel wallet{store};
    Tavrik::Services::CommandService<WalletModel> walletCommands{wallet, log};
    Testing::RecordingGranter granter;
    bool configured = false;
    int updates = 0;
    // Declared last and so destroyed first, while the objects whose addresses it was given are
    // still alive.
    std::unique_ptr<EventShopService> service;
};

TEST_F(EventShopServiceTest, ADailyLimitHoldsAcrossARestartAndOpensAgainAtUtcMidnightAndASeasonalOneAtTheMonth)
{
    walletCommands.ExecuteCommand(AddSkinPassTokenCommand{.Amount = 100});
    auto& shop = Start({Item(1, "SkinPass", StageRewardType::SkinPassToken, 10, 2),
                        Item(2, "SkinPass", StageRewardType::SkinPassToken, 10, 1, EventShopCycleType::Seasonal)});
    EXPECT_EQ(shop.GetTimeUntilReset(EventShopCycleType::Daily), TimeSpan::FromHours(1));
    EXPECT_EQ(shop.GetTimeUntilReset(EventShopCycleType::Seasonal), TimeSpan::FromHours(1));
    EXPECT_TRUE(shop.Purchase(1));
    EXPECT_TRUE(shop.Purchase(2));
    EXPECT_EQ(shop.GetRemainingPurchases(1), 1);
    // 100 tokens less two purchases at 10 each.
    EXPECT_EQ(wallet.SkinPassToken().Value(), 80);
    EXPECT_EQ(granter.Granted.size(), 2u);

    // The daily item had one of its two purchases used before the restart, so exactly one more may
    // succeed.
    auto& again = Start({});
    EXPECT_TRUE(again.Purchase(1));
    EXPECT_FALSE(again.Purchase(1)) << "the limit is kept in the save";
    EXPECT_FALSE(again.CanPurchase(1));
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{"limit"}));
    EXPECT_EQ(wallet.SkinPassToken().Value(), 70) << "a refused purchase spends nothing";

    clock.Advance(TimeSpan::FromHours(1));
    updates = 0;
    // Reading the remaining count does not reset anything; the call for the time until reset on
    // the next line does.
    EXPECT_EQ(again.GetRemainingPurchases(1), 0) << "midnight has come, but no reset was asked for yet";
    EXPECT_EQ(again.GetTimeUntilReset(EventShopCycleType::Daily), TimeSpan::FromHours(24));
    // Daily and seasonal limits both open here, yet listeners are told once.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(again.GetRemainingPurchases(1), 2);
    EXPECT_EQ(again.GetRemainingPurchases(2), 1) << "the first of the month opens the seasonal one too";
    // The season is identified by year and month, so the step into April changes it.
    EXPECT_EQ(store.GetData<EventShopProgressData>()->LastSeasonId, "2026-04");
}

TEST_F(EventShopServiceTest, AnotherEventsRowOfATakenItemIdIsLeftOutSoItCannotShowOrSpendTheFirstRowsCount)
{
    // Expects the error about the repeated id; the check further down makes sure it is logged
    // exactly once.
    Testing::ExpectLogError repeated("repeats the item id 7");
    walletCommands.ExecuteCommand(AddSkinPassTokenCommand{.Amount = 100});
    walletCommands.ExecuteCommand(AddArkCoreCommand{.Amount = 100});
    auto ark = Item(7, "Ark", StageRewardType::ArkCore, 10, 3);
    // A row id of its own lets both rows into the configs, so the clash is over the item id alone.
    // The lower order does not help this row: the SkinPass one is still kept.
    ark.Id = 8;
    ark.Order = 0;
    auto& shop = Start({Item(7, "SkinPass", StageRewardType::SkinPassToken, 10, 1), ark});
    ASSERT_EQ(shop.GetItems().size(), 1u);
    EXPECT_EQ(shop.GetItems()[0].EventType, "SkinPass");
    EXPECT_EQ(repeated.Count(), 1);

    EXPECT_TRUE(shop.Purchase(7));
    EXPECT_EQ(wallet.SkinPassToken().Value(), 90);
    EXPECT_EQ(wallet.ArkCore().Value(), 100) << "the Ark's row of that id is never what a purchase buys";
    EXPECT_FALSE(shop.Purchase(7)) << "the one row of the id keeps its own limit";
}

// Each row resets its item by its own cycle: a daily row and a seasonal row of one item both clear it.
TEST_F(EventShopServiceTest, TwoRowsOfOneItemResetItByEachOfTheirCycles)
{
    walletCommands.ExecuteCommand(AddSkinPassTokenCommand{.Amount = 100});
    // Mid-month, so the coming midnight resets daily rows while the season stays the same.
    clock.Now = DateTime::FromParts(2026, 4, 10, 23, 0, 0, 0, Engine::DateTimeKind::Utc);
    auto seasonal = Item(5, "SkinPass", StageRewardType::SkinPassToken, 10, 1, EventShopCycleType::Seasonal);
    seasonal.Id = 6;
    seasonal.Order = 9;
    auto& shop = Start({Item(5, "SkinPass", StageRewardType::SkinPassToken, 10, 1), seasonal});
    EXPECT_TRUE(shop.Purchase(5));
    EXPECT_EQ(shop.GetRemainingPurchases(5), 0);

    clock.Advance(TimeSpan::FromHours(1));
    // This call carries out the reset; without it the next line would still read 0.
    EXPECT_EQ(shop.GetTimeUntilReset(EventShopCycleType::Daily), TimeSpan::FromHours(24));
    EXPECT_EQ(shop.GetRemainingPurchases(5), 1) << "the daily row clears the item at midnight, mid-month";
}

TEST_F(EventShopServiceTest, ArkCountsLiveInTheArkRecordAndOutlastDaysAndMonths)
{
    walletCommands.ExecuteCommand(AddArkCoreCommand{.Amount = 20});
    // The second event type is in lower case on purpose: its count must land in the Ark record as
    // well, so the match ignores case.
    auto& shop = Start({Item(5, "Ark", StageRewardType::ArkCore, 10, 1),
                        Item(6, "ark", StageRewardType::ArkCore, 10, 1, EventShopCycleType::Seasonal)});
    // The dot is lit while something can be bought. After both purchases the limits are used up
    // and the 20 cores are spent, so it goes out.
    EXPECT_EQ(ExchangeDot(), 1);
    EXPECT_TRUE(shop.Purchase(5));
    EXPECT_TRUE(shop.Purchase(6));
    EXPECT_EQ(ExchangeDot(), 0);
    const auto& ark = *store.GetData<Data::Ark::ArkProgressData>();
    // Daily and seasonal counts are kept in separate lists of the Ark record, and the general shop
    // record stays empty.
    ASSERT_EQ(ark.EventShopDailyPurchases.size(), 1u);
    EXPECT_EQ(ark.EventShopDailyPurchases[0].ItemId, 5);
    ASSERT_EQ(ark.EventShopSeasonPurchases.size(), 1u);
    EXPECT_TRUE(store.GetData<EventShopProgressData>()->PurchasedCounts.empty());

    // Moves from 31 March to 3 April, past several midnights and a change of month.
    clock.Advance(TimeSpan::FromDays(3));
    EXPECT_EQ(shop.GetRemainingPurchases(5), 0);
    EXPECT_EQ(shop.GetRemainingPurchases(6), 0);
}

TEST_F(EventShopServiceTest, AShortBalanceGuidesOrToastsByCurrencyAndFreeItemsSpendNothing)
{
    // Priced at 500 gold with none in the wallet, so the purchase can succeed only if the free
    // flag skips the cost.
    auto free = Item(3, "SkinPass", StageRewardType::Gold, 500, 0);
    free.IsFree = true;
    auto ad = Item(4, "SkinPass", StageRewardType::Gem, 500, 0);
    ad.IsAd = true;
    auto& shop =
        Start({Item(1, "SkinPass", StageRewardType::Gold, 100, 0), Item(2, "Ark", StageRewardType::ArkCore, 5, 0), free,
               ad, Item(7, "SkinPass", StageRewardType::SkinPassToken, 1, 0),
               Item(8, "SkinPass", StageRewardType::ResonanceStone, 1, 0)});
    // Five stones would cover the price of 1, so the refusal of item 8 is about the kind of
    // currency and not the balance.
    walletCommands.ExecuteCommand(AddResonanceStoneCommand{.Amount = 5});
    EXPECT_FALSE(shop.Purchase(1));
    // Short gold leads the player to the gold section, short cores show a toast, and short pass
    // tokens do neither.
    EXPECT_EQ(guide.Shown, (std::vector<ShopSectionKind>{ShopSectionKind::Gold}));
    EXPECT_FALSE(shop.Purchase(2));
    EXPECT_FALSE(shop.Purchase(7)) << "a short pass token balance is silent";
    EXPECT_FALSE(shop.Purchase(8));
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{"cores", "price type"}));
    EXPECT_EQ(shop.GetPurchasedCount(1), 0);

    EXPECT_TRUE(shop.CanPurchase(3));
    EXPECT_TRUE(shop.Purchase(3));
    EXPECT_TRUE(shop.Purchase(4)) << "an ad item takes the free path and shows no ad";
    EXPECT_EQ(shop.GetPurchasedCount(3), 1) << "an unlimited item still counts";
    EXPECT_EQ(shop.GetRemainingPurchases(3), EventShopService::Unlimited);
}

TEST_F(EventShopServiceTest, ABoxThatCannotOpenOrAnUnknownItemRefusesBeforeTheCost)
{
    // Enough for the price of 50, so the refusals below cannot come from the balance.
    walletCommands.ExecuteCommand(AddGemCommand{.Amount = 100});
    auto box = Item(9, "SkinPass", StageRewardType::Gem, 50, 3);
    box.RandomBoxId = 77;
    auto skin = Item(10, "SkinPass", StageRewardType::Gem, 50, 3);
    // The fixture passes no selection box service, so there is nowhere to read a chosen skin from.
    skin.RewardBoxId = 3;
    auto inactive = Item(11, "Ark", StageRewardType::Gem, 50, 3);
    inactive.IsActive = false;
    auto& shop = Start({box, skin, inactive});
    EXPECT_FALSE(shop.Purchase(9));
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{"box"}));
    EXPECT_FALSE(shop.Purchase(10)) << "a skin box without a chosen skin";
    EXPECT_EQ(wallet.Gem().Value(), 100);
    EXPECT_EQ(shop.GetPurchasedCount(9), 0);

    // Item 11 is inactive and item 12 has no row; the service treats the two alike and shows no
    // toast for either.
    for (const std::int32_t id : {11, 12})
    {
        EXPECT_FALSE(shop.Purchase(id));
        EXPECT_FALSE(shop.CanPurchase(id));
        // Such an item reads as unlimited although it cannot be bought, so the remaining count
        // alone must not decide whether to offer it.
        EXPECT_EQ(shop.GetRemainingPurchases(id), EventShopService::Unlimited);
    }
    EXPECT_EQ(toasts.Shown.size(), 1u);
    // The inactive row is dropped from the list, leaving two of the three.
    EXPECT_EQ(shop.GetItems().size(), 2u);
}

} // namespace
} // namespace Quellmark::Shop
