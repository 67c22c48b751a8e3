#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/modes/ILuckyMinionShopService.h"
#include "game/meta/luckyminion/ui/LuckyMinionPackageCellView.h"
#include "game/meta/luckyminion/ui/LuckyMinionShopPopupPresenter.h"
#include "game/ui/kit/KitScreenTest.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;

// One store package whose purchase fails the first time with an exception and then succeeds.
class ThrowingOnceShop final : public Contracts::ILuckyMinionShopService
{
public:
    int Purchases = 0;

    void Initialize() override {}
    std::vector<Contracts::LuckyMinionPackageSnapshot> GetPackages() override
    {
        Contracts::LuckyMinionPackageSnapshot snapshot;
        snapshot.Config = {.Id = 7,
                           .PurchaseType = LuckyMinionPurchaseType::Iap,
                           .TicketAmount = 10,
                           .IapProductId = "tickets",
                           .PurchaseLimit = -1,
                           .CycleType = LuckyMinionCycleType::Seasonal,
                           .DisplayNameKey = "luckyminion.package.tickets"};
        snapshot.RemainingCount = -1;
        snapshot.LocalizedPrice = "$1.99";
        return {snapshot};
    }
    bool TryClaimFree(std::int32_t) override { return false; }
    Engine::Task<bool> TryClaimAdAsync(std::int32_t) override { co_return false; }
    Engine::Task<bool> PurchaseIapAsync(std::int32_t) override
    {
        if (++Purchases == 1)
            throw Engine::InvalidOperationError("the store went away");
        co_return false;
    }
    void CheckDailyReset() override {}
};

class LuckyMinionShopPopupTest : public Testing::KitScreenTest
{
protected:
    LuckyMinionShopPopupTest()
    {
        UseRewardIcons();
        localization =
            std::make_shared<Testing::ContentLocalization>("en", std::vector<std::string>{"common", "luckyminion"});
        Testing::MainInstaller::Clean<ILocalizationService>();
        Testing::MainInstaller::Bind<ILocalizationService>(
            std::static_pointer_cast<ILocalizationService>(localization));
        Testing::MainInstaller::Bind<Tavrik::UiService::IUiService>(
            std::shared_ptr<Tavrik::UiService::IUiService>(service));
        Testing::MainInstaller::Bind<Contracts::ILuckyMinionShopService>(
            std::static_pointer_cast<Contracts::ILuckyMinionShopService>(shop));
    }

    std::shared_ptr<ThrowingOnceShop> shop = std::make_shared<ThrowingOnceShop>();
};

TEST_F(LuckyMinionShopPopupTest, AStoreCallThatThrowsLeavesThePopupReadyForTheNextTap)
{
    (void)service->OpenUiAsync<Ui::LuckyMinionShopPopupPresenter>();
    loop.RunFrames(10);
    ASSERT_TRUE(service->IsVisible<Ui::LuckyMinionShopPopupPresenter>());
    auto& root = service->GetUi<Ui::LuckyMinionShopPopupPresenter>()->Owner();
    Engine::Handle<Ui::LuckyMinionPackageCellView> cell;
    for (const auto& found : root.GetComponentsInChildren<Ui::LuckyMinionPackageCellView>())
        if (found->Owner().Id() == "package0")
            cell = found;
    ASSERT_TRUE(cell);
    Engine::Handle<Engine::Ui::Button> button;
    for (const auto& found : cell->Owner().GetComponentsInChildren<Engine::Ui::Button>())
        if (found->Owner().Id() == "purchaseButton")
            button = found;
    ASSERT_TRUE(button);
    {
        Testing::ExpectLogError thrown("the store went away");
        button->Click();
        loop.RunFrames(10);
    }
    EXPECT_EQ(shop->Purchases, 1);
    EXPECT_TRUE(button->IsInteractable()) << "the cell is no longer processing";
    button->Click();
    loop.RunFrames(10);
    EXPECT_EQ(shop->Purchases, 2) << "the busy flag was cleared";
}

} // namespace
