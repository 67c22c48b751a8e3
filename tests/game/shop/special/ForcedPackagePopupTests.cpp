/*
 * Drives the forced package popup through the kit's UI service and a frame loop stepped by hand,
 * with a scripted shop and a fixed clock bound in the installer. A test fills
 * ForcedPackagePopupData, opens the popup, then reads the banner cell below it and taps the cell's
 * price button. The purchase ends in ScriptedSpecialShop, whose fields set the answer and record
 * the calls, so the checks read both the screen and those records. Effects arrive some frames
 * after their cause, so frames have to run between an open, a tap or a close and the check that
 * follows.
 */
#include "engine/async/CompletionSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/contracts/shop/ISpecialShopService.h"
#include "game/data/support/FixedClock.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/special/ui/ForcedPackagePopupPresenter.h"
#include "game/shop/special/ui/SpecialShopBannerCellView.h"
#include "game/shop/support/NeutralSpecialShop.h"
#include "game/ui/kit/KitScreenTest.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"
#include "game/ui/kit/shop/PriceButtonView.h"
#include "game/ui/kit/time/CountdownView.h"

#include <gtest/gtest.h>

namespace Quellmark::Ui {
namespace {

using Engine::Handle;
using Tavrik::Services::MainInstaller;

// Two packages, the store's answers as the test sets them, and each consumed offer.
class ScriptedSpecialShop final : public Testing::NeutralSpecialShop
{
public:
    // Decides both IsIapReady and the price text, so a store that is not ready also has an empty
    // price.
    bool Ready = true;
    // The result of a purchase while Hold is false; a held purchase takes its result from Pending
    // instead.
    bool Answer = true;
    // Counted on entry, before a held purchase starts to wait, so a purchase shows here while it
    // is still open.
    int Purchases = 0;
    std::vector<std::string> Consumed;
    Engine::CompletionSource<bool> Pending;
    bool Hold = false;

    // Only 7 and 151 exist, so another id, such as 99, stands for an unknown package. Package 7
    // has a value of 800 percent and 24 offer hours; 151 has 0 for both, which is the case where
    // the banner shows neither part.
    std::optional<SpecialShopPackageConfig> TryGetPackageConfig(std::int32_t id) const override
    {
        if (id != 7 && id != 151)
            return std::nullopt;
        SpecialShopPackageConfig row;
        row.Id = id;
        row.ProductId = id == 7 ? "kzv.specialshop.unit.berserker" : "kzv.specialshop.relic";
        row.NameKey = id == 7 ? "ui.specialshop.name.unit.berserker" : LocalizationKeys::UiSpecialShopName6;
        row.ValuePercent = id == 7 ? 800 : 0;
        row.CellPrefabAddressable =
            id == 7 ? "shop/special/banners/BerserkerBanner" : "shop/special/banners/RelicBanner";
        row.TimedOfferHours = id == 7 ? 24 : 0;
        return row;
    }
    bool IsIapReady() const override { return Ready; }
    std::string GetLocalizedPrice(const std::string&) const override { return Ready ? "$9.99" : ""; }
    Engine::Task<bool> PurchaseAsync(std::int32_t) override
    {
        ++Purchases;
        // Read as the purchase starts, so a later change of Hold does not release one that already
        // waits; only Pending does.
        if (Hold)
            co_return co_await Pending.Task();
        co_return Answer;
    }
    void ConsumeTimedInstance(const std::string& id) override { Consumed.push_back(id); }
    // One row of gold for whichever id is asked, so a successful purchase has a reward to show.
    std::vector<SpecialShopPackageRewardConfig> GetRewards(std::int32_t id) const override
    {
        return {{.PackageId = id, .RewardType = StageRewardType::Gold, .Amount = 5000}};
    }
};

class ForcedPackagePopupTest : public Testing::KitScreenTest
{
protected:
    // The shop and clock members are built before this body runs, so they exist when they are
    // bound. No test hands these services to the popup itself, so the bindings must be in place
    // before the first open.
    ForcedPackagePopupTest()
    {
        UseRewardIcons();
        MainInstaller::Bind<Contracts::ISpecialShopService>(
            std::static_pointer_cast<Contracts::ISpecialShopService>(shop));
        MainInstaller::Bind<Tavrik::UiService::IUiService>(
            std::static_pointer_cast<Tavrik::UiService::IUiService>(service));
        MainInstaller::Bind<Tavrik::Services::ITimeService>(
            std::static_pointer_cast<Tavrik::Services::ITimeService>(clock));
    }

    // The open has to complete within the four frames, as its result is read right after them. The
    // callers also expect the banner cell by then, so a test that needs the moment before the cell
    // appears steps the frames itself.
    Handle<ForcedPackagePopupPresenter> Open(ForcedPackagePopupData data)
    {
        auto open = service->OpenUiAsync<ForcedPackagePopupPresenter>(std::move(data));
        loop.RunFrames(4);
        return open.Result();
    }

    // Searches anew at each call, so the same helper shows that the cell came and, with an empty
    // handle, that it went.
    Handle<SpecialShopBannerCellView> Cell(const Handle<ForcedPackagePopupPresenter>& popup) const
    {
        return popup->Owner().GetComponentInChildren<SpecialShopBannerCellView>();
    }

    // A missing part counts as not shown, so EXPECT_FALSE passes for an absent child as well as
    // for an inactive one.
    static bool Shown(const Handle<Engine::SceneObject>& part) { return part && part->IsActiveInHierarchy(); }

    std::shared_ptr<ScriptedSpecialShop> shop = std::make_shared<ScriptedSpecialShop>();
    // Stands still while frames run, so an expiry counted from Now gives an exact countdown text.
    std::shared_ptr<Testing::FixedClock> clock = std::make_shared<Testing::FixedClock>(
        Engine::DateTime::FromParts(2026, 12, 30, 9, 0, 0, 0, Engine::DateTimeKind::Utc));
};

// Both offers go through one service in turn, so the permanent one also has to come up without the
// time and count of the timed one before it.
TEST_F(ForcedPackagePopupTest, ATimedOfferShowsItsTimeAndPurchasesLeftAPermanentOneNeither)
{
    ForcedPackagePopupData timed;
    timed.PackageId = 7;
    timed.InstanceId = "abc";
    // 27 hours, 5 minutes and 9 seconds ahead must read 27:05:09. The package's own 24 offer hours
    // could not give that text, so the countdown has to come from this expiry.
    timed.ExpiresUtcTicks = clock->Now.AddHours(27).AddMinutes(5).AddSeconds(9).Ticks();
    timed.RemainingPurchaseCount = 2;
    auto popup = Open(timed);
    auto cell = Cell(popup);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->PackageId(), 7);
    EXPECT_EQ(cell->InstanceId(), "abc");
    const auto& root = cell->Owner();
    EXPECT_TRUE(Shown(root.FindChild("TimeLeft")));
    EXPECT_EQ(root.FindChild("PurchasesLeft")->FindChild("Text")->GetComponent<Engine::Ui::Label>()->Text(),
              localization->Get(LocalizationKeys::UiSpecialShopRemainingPurchases, std::vector<Engine::FormatArg>{2}));
    // A timed offer counts its every hour on the clock, a day and more too.
    EXPECT_EQ(root.GetComponentInChildren<CountdownView>()->Text(), "27:05:09");
    EXPECT_TRUE(Shown(root.FindChild("Value")));
    service->CloseUi<ForcedPackagePopupPresenter>();
    loop.RunFrames(3);
    EXPECT_FALSE(Cell(popup)) << "the cell goes with the close";

    // Set before the second open, so the new cell is built against a store that is not ready.
    shop->Ready = false;
    popup = Open(ForcedPackagePopupData::ForPackage(151));
    cell = Cell(popup);
    ASSERT_TRUE(cell);
    EXPECT_FALSE(Shown(cell->Owner().FindChild("TimeLeft")));
    EXPECT_FALSE(Shown(cell->Owner().FindChild("PurchasesLeft")));
    EXPECT_FALSE(Shown(cell->Owner().FindChild("Value")));
    EXPECT_FALSE(cell->PriceButton()->TakesTaps()) << "the store is not ready";
}

// The open still completes and returns a handle, so the refusal is read from IsOpen and not from
// an empty result.
TEST_F(ForcedPackagePopupTest, AnUnknownPackageClosesThePopup)
{
    auto popup = Open(ForcedPackagePopupData::ForPackage(99));
    EXPECT_FALSE(popup->IsOpen());
}

// The count tells the taps apart: the failed purchase makes it 1, the held one 2, and the tap
// during the held one must leave it at 2.
TEST_F(ForcedPackagePopupTest, OnePurchaseAtATimeConsumesTheOfferAndClosesAfterASuccess)
{
    ForcedPackagePopupData timed;
    timed.PackageId = 7;
    timed.InstanceId = "abc";
    timed.ExpiresUtcTicks = clock->Now.AddHours(3).Ticks();
    timed.RemainingPurchaseCount = 1;
    auto popup = Open(timed);
    auto cell = Cell(popup);
    ASSERT_TRUE(cell);

    shop->Answer = false;
    cell->PriceButton()->Button()->Click();
    loop.RunFrames(4);
    EXPECT_TRUE(popup->IsOpen()) << "a failed purchase leaves the offer up";
    EXPECT_TRUE(shop->Consumed.empty());

    // From here a purchase stays open until Pending is completed, which gives the next tap
    // something to run into.
    shop->Hold = true;
    cell->PriceButton()->Button()->Click();
    loop.RunFrames(2);
    cell->PriceButton()->Button()->Click();
    loop.RunFrames(2);
    EXPECT_EQ(shop->Purchases, 2) << "the second tap waits for the first purchase";
    shop->Pending.TrySetResult(true);
    loop.RunFrames(6);
    // A single entry shows that neither the failed purchase nor the extra tap consumed the offer.
    EXPECT_EQ(shop->Consumed, (std::vector<std::string>{"abc"}));
    EXPECT_FALSE(popup->IsOpen());
}

// Pushed over the unit page, whose canvas is at 20, the offer raises itself to 21 and shows the package's
// rewards at 22; its canvas goes back to its own order when it closes.
TEST_F(ForcedPackagePopupTest, AnOfferRaisedOverTheScreenThatOpenedItShowsItsRewardsAboveItself)
{
    ForcedPackagePopupData timed;
    timed.PackageId = 7;
    timed.InstanceId = "growth";
    timed.ExpiresUtcTicks = clock->Now.AddHours(3).Ticks();
    timed.RemainingPurchaseCount = 2;
    timed.SortingOrder = 21;
    auto popup = Open(timed);
    auto canvas = popup->Owner().GetComponent<Engine::Ui::Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->SortingOrder(), 21);
    auto cell = Cell(popup);
    ASSERT_TRUE(cell);
    cell->PriceButton()->Button()->Click();
    loop.RunFrames(6);
    EXPECT_EQ(shop->Consumed, std::vector<std::string>{"growth"});
    auto reward = service->GetUi<Quellmark::RewardPopupPresenter>();
    ASSERT_TRUE(reward);
    // One above the order the offer was given: 21 + 1 = 22.
    EXPECT_EQ(reward->Data().SortingOrder, 22);
    EXPECT_EQ(reward->Data().TitleKey, LocalizationKeys::UiSpecialShopRewardTitle);
    EXPECT_FALSE(popup->IsOpen()) << "the offer closes once its rewards are shown";
    EXPECT_NE(canvas->SortingOrder(), 21) << "the canvas has its own order back";
}

// A close while the banner's template still loads leaves no banner behind, also once the load ends.
TEST_F(ForcedPackagePopupTest, ClosingWhileTheBannerLoadsLeavesNoBanner)
{
    // Started without Open, whose four fixed frames could carry the test past the moment it needs:
    // popup open, banner not yet there.
    auto open = service->OpenUiAsync<ForcedPackagePopupPresenter>(ForcedPackagePopupData::ForPackage(151));
    // Steps one frame at a time and stops at the first one that completes the open; after ten
    // frames the assertion below fails instead of looping on.
    for (int frame = 0; frame < 10 && !open.IsCompleted(); ++frame)
        loop.RunFrames(1);
    ASSERT_TRUE(open.IsCompleted());
    auto popup = open.Result();
    ASSERT_TRUE(popup->IsOpen());
    ASSERT_FALSE(Cell(popup)) << "the banner is still loading";
    service->CloseUi<ForcedPackagePopupPresenter>();
    // Long enough for the load to end after the close, so a banner attached late would be found
    // below.
    loop.RunFrames(6);
    EXPECT_FALSE(popup->Owner().GetComponentInChildren<SpecialShopBannerCellView>(true));
}

} // namespace
} // namespace Quellmark::Ui
