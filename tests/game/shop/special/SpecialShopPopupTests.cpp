#include "engine/ui/Button.h"
#include "game/data/support/FixedClock.h"
#include "game/shop/special/ui/SpecialShopBannerCellView.h"
#include "game/shop/special/ui/SpecialShopPopupPresenter.h"
#include "game/shop/support/NeutralSpecialShop.h"
#include "game/ui/kit/KitScreenTest.h"

#include <gtest/gtest.h>

namespace Quellmark::Ui {
namespace {

using Engine::Handle;
using Tavrik::Services::MainInstaller;

// The relic package on sale and the timed offers the test lists; a raise tells the popup.
class ListingShop final : public Testing::NeutralSpecialShop
{
public:
    bool HasPackage = true;
    std::vector<Contracts::SpecialShopTimedEntry> Entries;
    Engine::CallbackList<void()> Updated;
    int Visits = 0;

    static SpecialShopPackageConfig Row(std::int32_t id)
    {
        SpecialShopPackageConfig row;
        row.Id = id;
        row.ProductId = id == 151 ? "kzv.specialshop.relic" : "kzv.specialshop.unit.keycat";
        row.NameKey = "ui.specialshop.name.6";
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
        return id == 151 || id == 174 ? std::optional(Row(id)) : std::nullopt;
    }
    void MarkVisited() override { ++Visits; }
    bool IsIapReady() const override { return true; }
    std::string GetLocalizedPrice(const std::string&) const override { return "$4.99"; }
    void SubscribeProductsUpdated(Engine::Callback<void()> callback) override { Updated.Add(std::move(callback)); }
    void UnsubscribeProductsUpdated(const Engine::Callback<void()>& callback) override { Updated.Remove(callback); }
};

class SpecialShopPopupTest : public Testing::KitScreenTest
{
protected:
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

    Handle<SpecialShopPopupPresenter> Open()
    {
        auto open = service->OpenUiAsync<SpecialShopPopupPresenter>();
        loop.RunFrames(15);
        return open.Result();
    }

    Contracts::SpecialShopTimedEntry Entry(std::string id) const
    {
        return {.PackageId = 174,
                .InstanceId = std::move(id),
                .ExpiresUtc = clock->Now.AddHours(5),
                .RemainingPurchaseCount = 1};
    }

    std::shared_ptr<ListingShop> shop = std::make_shared<ListingShop>();
    std::shared_ptr<Testing::FixedClock> clock = std::make_shared<Testing::FixedClock>(
        Engine::DateTime::FromParts(2026, 12, 30, 9, 0, 0, 0, Engine::DateTimeKind::Utc));
};

TEST_F(SpecialShopPopupTest, PackagesComeFirstThenTheTimedOffersWhichGoWhenTheyEnd)
{
    shop->Entries = {Entry("a"), Entry("b")};
    auto popup = Open();
    ASSERT_EQ(popup->Cells().size(), 3u);
    EXPECT_EQ(popup->Cells()[0]->PackageId(), 151);
    EXPECT_TRUE(popup->Cells()[0]->InstanceId().empty());
    EXPECT_EQ(popup->Cells()[1]->InstanceId(), "a");
    EXPECT_EQ(popup->Cells()[2]->InstanceId(), "b");
    EXPECT_EQ(shop->Visits, 1);
    EXPECT_EQ(popup->CurrentTab(), SpecialShopTab::Special);

    shop->Entries = {Entry("b")};
    shop->Updated.Invoke();
    ASSERT_EQ(popup->Cells().size(), 2u) << "an update removes and never adds";
    EXPECT_EQ(popup->Cells()[1]->InstanceId(), "b");

    shop->Entries.clear();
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
    EXPECT_TRUE(empty->IsActiveInHierarchy());
}

} // namespace
} // namespace Quellmark::Ui
