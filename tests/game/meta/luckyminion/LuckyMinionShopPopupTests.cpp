/*
 * Taps the shop popup's purchase button and checks that a failed purchase leaves its cell ready
 * for another tap. The fixture binds localization, the UI service and a shop with one package into
 * the installer, opens the popup through its own UI service and finds the button by object ids. A
 * test then clicks, runs frames so that the asynchronous work can finish, and reads the shop's
 * call counter and the button's interactable state. One test fails inside the store call, the
 * other before it, when the spinner cannot open; bindings are changed before the popup is opened.
 */
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/modes/ILuckyMinionShopService.h"
#include "game/meta/luckyminion/ui/LuckyMinionPackageCellView.h"
#include "game/meta/luckyminion/ui/LuckyMinionShopPopupPresenter.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/KitScreenTest.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;

// One store package whose purchase fails the first time with an exception and then succeeds.
class ThrowingOnceShop final : public Contracts::ILuckyMinionShopService
{
public:
    // Counts the calls to PurchaseIapAsync, the one that throws included, so a tap that never
    // reaches the store leaves it unchanged.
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
                           .DisplayNameKey = std::string(LocalizationKeys::LuckyMinionPackageTickets)};
        snapshot.RemainingCount = -1;
        snapshot.LocalizedPrice = "$1.99";
        return {snapshot};
    }
    bool TryClaimFree(std::int32_t) override { return false; }
    Engine::Task<bool> TryClaimAdAsync(std::int32_t) override { co_return false; }
    // A coroutine, so the exception is handed to the task's promise instead of leaving the call
    // directly. The counter is raised before the throw: the first call makes it 1 and throws, the
    // second makes it 2 and completes with false.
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
    // The shop's member initializer runs before this body, so the pointer bound last is already
    // set although its field is declared further down.
    LuckyMinionShopPopupTest()
    {
        UseRewardIcons();
        localization =
            std::make_shared<Testing::ContentLocalization>("en", std::vector<std::string>{"common", "luckyminion"});
        // Cleared before the bind so that the texts loaded here take the place of a localization
        // service bound earlier.
        Testing::MainInstaller::Clean<ILocalizationService>();
        Testing::MainInstaller::Bind<ILocalizationService>(
            std::static_pointer_cast<ILocalizationService>(localization));
        Testing::MainInstaller::Bind<Tavrik::UiService::IUiService>(
            std::shared_ptr<Tavrik::UiService::IUiService>(service));
        Testing::MainInstaller::Bind<Contracts::ILuckyMinionShopService>(
            std::static_pointer_cast<Contracts::ILuckyMinionShopService>(shop));
    }

    std::shared_ptr<ThrowingOnceShop> shop = std::make_shared<ThrowingOnceShop>();

    // The purchase button of the first package of the popup on show.
    Engine::Handle<Engine::Ui::Button> OpenAndFindPurchaseButton()
    {
        (void)service->OpenUiAsync<Ui::LuckyMinionShopPopupPresenter>();
        // The open task is dropped above, so these frames are what carries the opening to its end
        // before the popup is searched.
        loop.RunFrames(10);
        EXPECT_TRUE(service->IsVisible<Ui::LuckyMinionShopPopupPresenter>());
        auto& root = service->GetUi<Ui::LuckyMinionShopPopupPresenter>()->Owner();
        for (const auto& cell : root.GetComponentsInChildren<Ui::LuckyMinionPackageCellView>())
            if (cell->Owner().Id() == "package0")
                for (const auto& found : cell->Owner().GetComponentsInChildren<Engine::Ui::Button>())
                    if (found->Owner().Id() == "purchaseButton")
                        return found;
        // An empty handle means that no cell or button had the expected id; the tests assert on it
        // before they click.
        return {};
    }
};

TEST_F(LuckyMinionShopPopupTest, AStoreCallThatThrowsLeavesThePopupReadyForTheNextTap)
{
    auto button = OpenAndFindPurchaseButton();
    ASSERT_TRUE(button);
    {
        // The expected error covers the first tap alone. The second tap, outside this block, has
        // to pass without it.
        Testing::ExpectLogError thrown("the store went away");
        button->Click();
        loop.RunFrames(10);
    }
    EXPECT_EQ(shop->Purchases, 1);
    EXPECT_TRUE(button->IsInteractable()) << "the cell is no longer processing";
    button->Click();
    loop.RunFrames(10);
    // A cell still marked busy would swallow the second tap and leave the count at 1.
    EXPECT_EQ(shop->Purchases, 2) << "the busy flag was cleared";
}

TEST_F(LuckyMinionShopPopupTest, ASpinnerThatCannotOpenLeavesThePopupReadyForTheNextTap)
{
    // The popup's screens are opened by a service that knows no screen at all, the spinner included.
    auto bare = std::make_shared<Tavrik::UiService::UiService>(catalog);
    // Empty configs give this service no screen to open, while the popup itself is still opened by
    // the fixture's service.
    bare->Init(Tavrik::UiService::UiConfigs{});
    Testing::MainInstaller::Clean<Tavrik::UiService::IUiService>();
    Testing::MainInstaller::Bind<Tavrik::UiService::IUiService>(std::shared_ptr<Tavrik::UiService::IUiService>(bare));
    auto button = OpenAndFindPurchaseButton();
    ASSERT_TRUE(button);
    for (int tap = 0; tap < 2; ++tap)
    {
        // Made anew for each tap, so the second tap must try the spinner again and fail again, not
        // be ignored.
        Testing::ExpectLogError failed("LoadingSpinnerPopupPresenter");
        button->Click();
        loop.RunFrames(10);
        EXPECT_TRUE(button->IsInteractable()) << "the cell is no longer processing after tap " << tap;
    }
    EXPECT_EQ(shop->Purchases, 0) << "no purchase starts without its spinner";
    // The test made this service itself, beside the fixture's, and so disposes it too.
    bare->Dispose();
}

} // namespace
