/*
 * Drives the special shop popup against a scripted shop and checks the cells, texts and purchases
 * that come of it. The fixture binds the shop double, the UI service and a fixed clock before a
 * test opens the popup, so a test sets its scene on these first. It then changes the double,
 * raises its update or moves the clock, and reads the popup again. The double records visits,
 * purchases and used-up offers, which shows what the popup asked of the shop. Timers and purchases
 * need RunFrames before an assertion, while a raised update acts at once.
 */
#include "engine/async/CompletionSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/configs/ProductConfigs.h"
#include "game/data/support/FixedClock.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/special/ui/SpecialShopBannerCellView.h"
#include "game/shop/special/ui/SpecialShopItemView.h"
#include "game/shop/special/ui/SpecialShopPanel.h"
#include "game/shop/special/ui/SpecialShopPopupPresenter.h"
#include "game/shop/support/NeutralSpecialShop.h"
#include "game/ui/kit/KitScreenTest.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"
#include "game/ui/kit/shop/PriceButtonView.h"

#include <gtest/gtest.h>

namespace Quellmark::Ui {
namespace {

using Engine::Handle;
using Tavrik::Services::MainInstaller;

// The relic package on sale and the timed offers the test lists; a raise tells the popup.
class ListingShop final : public Testing::NeutralSpecialShop
{
public:
    // Puts the permanent package 151 in the listing. A successful purchase of 151 turns it off, as
    // the real listing would lose a bought package.
    bool HasPackage = true;
    // Returned as they stand: the double does not drop entries whose time has passed, so a test
    // clears ended ones itself.
    std::vector<Contracts::SpecialShopTimedEntry> Entries;
    // Holds the subscribed callbacks. Changing the other fields tells the popup nothing, so a test
    // that wants an immediate reaction invokes this by hand.
    Engine::CallbackList<void()> Updated;
    int Visits = 0;
    // Read anew on each call, so a test can move the weekly timer without touching the clock.
    Engine::TimeSpan WeeklyLeft = Engine::TimeSpan::FromHours(100);
    // Purchases left by periodic id. The getter looks ids up with operator[], so an id that was
    // never set reads as 0 and not as an error.
    std::map<std::int32_t, std::int32_t> Remaining;
    // The store's answer; a held purchase waits for Pending.
    bool Answer = true;
    // Read when a purchase starts. Turning it off later does not release a purchase that is
    // already waiting.
    bool Hold = false;
    Engine::CompletionSource<bool> Pending;
    // Filled before the answer is known, so refused and still waiting purchases are listed too.
    std::vector<std::int32_t> Purchased;
    std::vector<std::string> Consumed;

    // Builds the two rows the tests use from the id alone: 151 is the permanent relic package with
    // 0 offer hours, and any other id gets the keycat row with a 24-hour offer.
    static SpecialShopPackageConfig Row(std::int32_t id)
    {
        SpecialShopPackageConfig row;
        row.Id = id;
        row.ProductId = id == 151 ? "kzv.specialshop.relic" : "kzv.specialshop.unit.keycat";
        row.NameKey = LocalizationKeys::UiSpecialShopName6;
        row.CellPrefabAddressable =
            id == 151 ? "shop/special/banners/RelicBanner" : "shop/special/banners/KeycatBanner";
        row.TimedOfferHours = id == 151 ? 0 : 24;
        return row;
    }
    std::vector<SpecialShopPackageConfig> GetVisiblePackages() const override
    {
        return HasPackage ? std::vector{Row(151)} : std::vector<SpecialShopPackageConfig>{};
    }
    std::vector<Contracts::SpecialShopTimedEntry> GetActiveTimedEntries() override { return Entries; }
    std::optional<SpecialShopPackageConfig> TryGetPackageConfig(std::int32_t id) const override
    {
        // Looks up 174 as well as 151, although 174 is absent from GetVisiblePackages: a timed
        // entry carries just the package id, and its row has to be found through here.
        return id == 151 || id == 174 ? std::optional(Row(id)) : std::nullopt;
    }
    void MarkVisited() override { ++Visits; }
    bool IsIapReady() const override { return true; }
    std::int32_t GetPeriodicRemainingPurchases(std::int32_t periodicId) override { return Remaining[periodicId]; }
    Engine::TimeSpan GetPeriodicTimeLeft(EShopCycle cycle) const override
    {
        // Other cycles keep a fixed time left, so changing WeeklyLeft moves the weekly timer
        // alone.
        return cycle == EShopCycle::Weekly ? WeeklyLeft : Engine::TimeSpan::FromHours(100);
    }
    std::string GetLocalizedPrice(const std::string&) const override { return "$4.99"; }
    std::vector<SpecialShopPackageRewardConfig> GetRewards(std::int32_t id) const override
    {
        // The same 300 gems for any package, stamped with the id asked for, so the reward popup's
        // content can be checked whichever banner was bought.
        return {{.PackageId = id, .RewardType = StageRewardType::Gem, .Amount = 300}};
    }
    Engine::Task<bool> PurchaseAsync(std::int32_t id) override
    {
        Purchased.push_back(id);
        const bool held = Hold;
        // A held purchase takes its result from Pending and ignores Answer. The purchase test
        // relies on this: it completes Pending with true while Answer is still false from the step
        // before.
        const bool answer = held ? co_await Pending.Task() : Answer;
        // A bought permanent package is no longer on sale.
        if (answer && id == 151)
            HasPackage = false;
        co_return answer;
    }
    // Only records the id. The entry stays in Entries until the test removes it, so a rebuilt tab
    // still lists the offer.
    void ConsumeTimedInstance(const std::string& id) override { Consumed.push_back(id); }
    void SubscribeProductsUpdated(Engine::Callback<void()> callback) override { Updated.Add(std::move(callback)); }
    void UnsubscribeProductsUpdated(const Engine::Callback<void()>& callback) override { Updated.Remove(callback); }
};

class SpecialShopPopupTest : public Testing::KitScreenTest
{
protected:
    // Default member initialisers run before this body, so shop and clock already exist here
    // although they are declared at the end of the class.
    SpecialShopPopupTest()
    {
        UseRewardIcons();
        MainInstaller::Bind<Contracts::ISpecialShopService>(
            std::static_pointer_cast<Contracts::ISpecialShopService>(shop));
        MainInstaller::Bind<Tavrik::UiService::IUiService>(
            std::static_pointer_cast<Tavrik::UiService::IUiService>(service));
        MainInstaller::Bind<Tavrik::Services::ITimeService>(
            std::static_pointer_cast<Tavrik::Services::ITimeService>(clock));
    }

    // Starts the opening, lets 15 frames pass for it to finish and then takes the result. Whatever
    // the popup reads while opening has to be set before this call.
    Handle<SpecialShopPopupPresenter> Open()
    {
        auto open = service->OpenUiAsync<SpecialShopPopupPresenter>();
        loop.RunFrames(15);
        return open.Result();
    }

    // A timed offer of package 174 that ends five hours after the clock's present time, with one
    // purchase left. The instance id tells apart two offers of the same package.
    Contracts::SpecialShopTimedEntry Entry(std::string id) const
    {
        return {.PackageId = 174,
                .InstanceId = std::move(id),
                .ExpiresUtc = clock->Now.AddHours(5),
                .RemainingPurchaseCount = 1};
    }

    // Shared with the installer bindings, so the tests and the popup work on the same object.
    std::shared_ptr<ListingShop> shop = std::make_shared<ListingShop>();
    std::shared_ptr<Testing::FixedClock> clock = std::make_shared<Testing::FixedClock>(
        Engine::DateTime::FromParts(2026, 12, 30, 9, 0, 0, 0, Engine::DateTimeKind::Utc));
};

TEST_F(SpecialShopPopupTest, PackagesComeFirstThenTheTimedOffersWhichGoWhenTheyEnd)
{
    shop->Entries = {Entry("a"), Entry("b")};
    auto popup = Open();
    // One permanent package and two timed offers make three cells.
    ASSERT_EQ(popup->Cells().size(), 3u);
    EXPECT_EQ(popup->Cells()[0]->PackageId(), 151);
    // A permanent package has no instance, and the empty id is what marks its cell.
    EXPECT_TRUE(popup->Cells()[0]->InstanceId().empty());
    EXPECT_EQ(popup->Cells()[1]->InstanceId(), "a");
    EXPECT_EQ(popup->Cells()[2]->InstanceId(), "b");
    EXPECT_EQ(shop->Visits, 1);
    EXPECT_EQ(popup->CurrentTab(), SpecialShopTab::Special);

    // Offer a leaves the shop's list while its time still runs, so it is the raised update, not
    // the clock, that removes its cell.
    shop->Entries = {Entry("b")};
    shop->Updated.Invoke();
    ASSERT_EQ(popup->Cells().size(), 2u) << "an update removes and never adds";
    EXPECT_EQ(popup->Cells()[1]->InstanceId(), "b");

    shop->Entries.clear();
    // The offers end after 5 hours, so 6 hours is past their end. No update is raised this time:
    // the popup has to notice by itself.
    clock->Advance(Engine::TimeSpan::FromHours(6));
    loop.RunFrames(70);
    ASSERT_EQ(popup->Cells().size(), 1u) << "the one-second pass drops the ended offer";
    EXPECT_EQ(popup->Cells()[0]->PackageId(), 151);
}

TEST_F(SpecialShopPopupTest, NothingOnSaleShowsTheEmptyNote)
{
    shop->HasPackage = false;
    auto popup = Open();
    EXPECT_TRUE(popup->Cells().empty());
    auto empty = popup->Owner().FindChild("Body/Special/Empty");
    ASSERT_TRUE(empty);
    // Active in the hierarchy means the parents are on too, so the note is really on the tab being
    // shown.
    EXPECT_TRUE(empty->IsActiveInHierarchy());
}

// The time to the next week reads in days, hours and minutes, in hours and minutes under a day, and is
// written anew each minute, also when the week turns over and the time left jumps up.
TEST_F(SpecialShopPopupTest, TheWeeklyTimerCountsDownInDaysThenHoursAndStartsOverWithTheNextWeek)
{
    // Replaces the fixture's localization with one that holds real English texts, because the
    // assertions below compare finished strings. The swap comes before Open so that the popup is
    // built with it.
    localization = std::make_shared<Testing::ContentLocalization>("en", std::vector<std::string>{"ui", "eventshop"});
    MainInstaller::Clean<ILocalizationService>();
    MainInstaller::Bind<ILocalizationService>(std::static_pointer_cast<ILocalizationService>(localization));
    // 27 * 60 + 7 is 1627 minutes: one day of 1440 leaves 187, which is 3 hours and 7 minutes.
    shop->WeeklyLeft = Engine::TimeSpan::FromMinutes(27 * 60 + 7);
    auto popup = Open();
    auto timer = popup->Owner().FindChild("Body/Weekly/Timer/Text");
    ASSERT_TRUE(timer);
    const auto text = [&] { return timer->GetComponent<Engine::Ui::Label>()->Text(); };
    EXPECT_EQ(text(), "1d 3h 7m");

    // The steps run in order on one open popup. 59 seconds shows that a started minute is not
    // rounded up, and 7 days less a minute shows the jump upwards when a new week begins.
    const struct
    {
        Engine::TimeSpan left;
        const char* shown;
    } steps[] = {
        {Engine::TimeSpan::FromMinutes(5 * 60 + 10), "5h 10m"},
        {Engine::TimeSpan::FromSeconds(59), "0h 0m"},
        {Engine::TimeSpan::FromMinutes(7 * 24 * 60 - 1), "6d 23h 59m"},
    };
    for (const auto& step : steps)
    {
        shop->WeeklyLeft = step.left;
        // Nothing tells the popup that the time left has changed, so enough frames run for its own
        // timer pass to read it again.
        loop.RunFrames(70);
        EXPECT_EQ(text(), step.shown);
    }
}

// A week's products: the first free row is the free product, a trait product waits for traits, and the
// paid ones come in unlock order, each with its limit's note and purchases left, a limit of one under a
// lock once bought and no limit with neither.
TEST_F(SpecialShopPopupTest, TheWeeklyTabShowsEachProductsLimitAndPurchasesLeft)
{
    localization = std::make_shared<Testing::ContentLocalization>("en", std::vector<std::string>{"ui", "eventshop"});
    MainInstaller::Clean<ILocalizationService>();
    MainInstaller::Bind<ILocalizationService>(std::static_pointer_cast<ILocalizationService>(localization));
    // A free product gets an empty store id. A limit of 0 stands for no limit.
    const auto product = [](std::int32_t id, bool free, std::int32_t order, std::int32_t limit) {
        SpecialShopPeriodicConfig row;
        row.Id = id;
        row.Cycle = EShopCycle::Weekly;
        row.IsFree = free;
        row.ProductId = free ? "" : "kzv.specialshop.weekly." + std::to_string(id);
        row.UnlockOrder = order;
        row.NameKey = LocalizationKeys::UiSpecialShopName6;
        row.PurchaseLimit = limit;
        return row;
    };
    const auto reward = [](std::int32_t id, std::int32_t periodicId, StageRewardType type) {
        return SpecialShopPeriodicRewardConfig{.Id = id, .PeriodicId = periodicId, .RewardType = type, .Amount = 5};
    };
    // Rows 1 and 2 are both free, so the free slot has to choose. Row 13 has the lowest unlock
    // order, 0, and would lead the paid list if its trait reward did not keep it out. The rest
    // sort by order to 11, 10, 12, unlike their order by id.
    configs->AddConfigs<SpecialShopPeriodicConfig>([](const auto& row) { return row.Id; },
                                                   std::vector{product(1, true, 0, 0), product(2, true, 0, 0),
                                                               product(10, false, 2, 3), product(11, false, 1, 1),
                                                               product(12, false, 3, 0), product(13, false, 0, 2)});
    configs->AddConfigs<SpecialShopPeriodicRewardConfig>(
        [](const auto& row) { return row.Id; },
        std::vector{reward(1, 1, StageRewardType::Gold), reward(2, 2, StageRewardType::Gem),
                    reward(3, 10, StageRewardType::Gem), reward(4, 11, StageRewardType::Gold),
                    reward(5, 12, StageRewardType::Gem), reward(6, 13, StageRewardType::TraitReroll)});
    // Products 11 and 12 both have 0 purchases left. Just 11 has a limit, so it alone may appear
    // sold out.
    shop->Remaining = {{10, 2}, {11, 0}, {12, 0}};
    auto popup = Open();
    auto panel = popup->Owner().FindChild("Body/Weekly")->GetComponent<SpecialShopPanel>();
    ASSERT_TRUE(panel);
    // Gold is the reward of row 1, and row 2 would show a gem.
    EXPECT_EQ(panel->FreeRewardIcon()->CurrentType(), StageRewardType::Gold);

    // The tab is not the one shown: a box is hidden when it is off itself.
    const auto text = [](const Engine::SceneObject& item, std::string_view box) {
        // A box that is absent and one that is switched off give the same "(hidden)" answer.
        auto part = item.FindChild(box);
        return part && part->IsActiveSelf() ? part->FindChild("Text")->GetComponent<Engine::Ui::Label>()->Text()
                                            : "(hidden)";
    };
    const struct
    {
        std::int32_t id;
        std::string note;
        std::string left;
        bool soldOut;
    } expected[] = {
        {11, "Limit 1 per week", "Limit 0/1", true},
        {10, "Weekly Limited", "Limit 2/3", false},
        {12, "(hidden)", "(hidden)", false},
    };
    // Counts the items that are switched on, since the panel's list may also hold ones that are
    // off.
    const auto shown = std::count_if(panel->Items().begin(), panel->Items().end(),
                                     [](const auto& item) { return item->Owner().IsActiveSelf(); });
    // Stops the test on a wrong count, before the loop below indexes the first three items.
    ASSERT_EQ(shown, 3);
    for (std::size_t i = 0; i < std::size(expected); ++i)
    {
        const auto& item = panel->Items()[i]->Owner();
        EXPECT_EQ(panel->Items()[i]->ItemId(), expected[i].id);
        EXPECT_EQ(text(item, "Limit"), expected[i].note) << expected[i].id;
        EXPECT_EQ(text(item, "Left"), expected[i].left) << expected[i].id;
        EXPECT_EQ(item.FindChild("SoldOut")->IsActiveSelf(), expected[i].soldOut) << expected[i].id;
        // The lock has to stop the button as well as cover it: a sold out item takes no taps.
        EXPECT_EQ(item.FindChild("PricePlace/Price")->GetComponent<PriceButtonView>()->TakesTaps(),
                  !expected[i].soldOut)
            << expected[i].id;
    }
}

// A tap on a banner buys its package behind the spinner; a second tap meanwhile buys nothing. A refused
// purchase rebuilds the tab and shows nothing; a bought one rebuilds it from the shop's answers, uses up
// one purchase of a timed offer and shows what the package gave.
TEST_F(SpecialShopPopupTest, ABannerBuysItsPackageOnceAtATimeThenTheTabIsRebuiltAndTheRewardsShow)
{
    shop->Entries = {Entry("a")};
    auto popup = Open();
    ASSERT_EQ(popup->Cells().size(), 2u);
    // Looks the cell up at each call, because a purchase rebuilds the cells and an earlier
    // reference would point to the old ones.
    const auto buy = [&](std::size_t index) { popup->Cells()[index]->PriceButton()->Button()->Click(); };
    const auto rewardShown = [&] {
        return service->IsVisible(Tavrik::Services::TypeKey::Of<Quellmark::RewardPopupPresenter>());
    };

    shop->Answer = false;
    buy(0);
    loop.RunFrames(15);
    EXPECT_EQ(shop->Purchased, std::vector<std::int32_t>{151});
    ASSERT_EQ(popup->Cells().size(), 2u) << "a refused purchase rebuilds the same tab";
    EXPECT_FALSE(rewardShown());

    // The purchase of cell 1, package 174, now waits on Pending, which leaves time for a tap on
    // cell 0 while it is open.
    shop->Hold = true;
    buy(1);
    loop.RunFrames(2);
    buy(0);
    loop.RunFrames(2);
    EXPECT_EQ(shop->Purchased, (std::vector<std::int32_t>{151, 174})) << "one purchase at a time";
    // Completes the waiting purchase with success. 174 is not the permanent package, so the double
    // keeps 151 on sale.
    shop->Pending.TrySetResult(true);
    loop.RunFrames(15);
    EXPECT_EQ(shop->Consumed, std::vector<std::string>{"a"});
    auto reward = service->GetUi<Quellmark::RewardPopupPresenter>();
    ASSERT_TRUE(reward);
    ASSERT_EQ(reward->Data().Rewards.size(), 1u);
    EXPECT_EQ(reward->Data().Rewards[0].Type, StageRewardType::Gem);
    EXPECT_EQ(reward->Data().Rewards[0].Amount, 300);
    EXPECT_EQ(reward->Data().TitleKey, LocalizationKeys::UiSpecialShopRewardTitle);
    // Closed here so that the last check for a visible reward popup proves a new one and not this
    // one.
    service->CloseUi<Quellmark::RewardPopupPresenter>();
    loop.RunFrames(4);

    shop->Hold = false;
    shop->Answer = true;
    // With the timed offer gone as well, a rebuild after buying 151 finds nothing to list and the
    // empty note has to appear.
    shop->Entries.clear();
    popup->Cells()[0]->PriceButton()->Button()->Click();
    loop.RunFrames(15);
    EXPECT_TRUE(popup->Cells().empty()) << "the bought package is no longer on sale";
    EXPECT_TRUE(popup->Owner().FindChild("Body/Special/Empty")->IsActiveInHierarchy());
    EXPECT_TRUE(rewardShown());
    EXPECT_EQ(shop->Consumed, std::vector<std::string>{"a"}) << "a permanent package uses up no timed offer";
}

} // namespace
} // namespace Quellmark::Ui
