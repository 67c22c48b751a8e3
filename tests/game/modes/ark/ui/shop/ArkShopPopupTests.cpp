/*
 * Tests the Ark shop popup, its module choice popup and two purchase handlers against in-memory
 * fakes. Each fixture test opens a real presenter through the UI service, runs a few frames, then
 * finds objects by id and clicks them. The fakes hold plain public state that a test sets before
 * or during the run, and they record the calls they receive. The fixture binds the gacha, package
 * and shop fakes before a popup opens; the event shop is bound by the test that reads its rows.
 * Most fakes announce nothing by themselves, so a test that changes state must show the tab again,
 * tick the timers or raise the change itself.
 */
#include "engine/async/CompletionSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/shop/IEventShopService.h"
#include "game/data/records/ArkResults.h"
#include "game/data/types/RewardItem.h"
#include "game/modes/ark/gacha/IArkGachaService.h"
#include "game/modes/ark/packages/ArkPackageIapRewardHandler.h"
#include "game/modes/ark/packages/IArkPackageService.h"
#include "game/modes/ark/shop/ArkShopIapRewardHandler.h"
#include "game/modes/ark/shop/IArkShopService.h"
#include "game/modes/ark/ui/shop/ArkModulePackagePopupPresenter.h"
#include "game/modes/ark/ui/shop/ArkModulePackageSlotView.h"
#include "game/modes/ark/ui/shop/ArkShopGachaSectionView.h"
#include "game/modes/ark/ui/shop/ArkShopItemView.h"
#include "game/modes/ark/ui/shop/ArkShopPopupPresenter.h"
#include "game/modes/ark/ui/shop/ArkShopTabPanelView.h"
#include "game/shop/event/ui/EventShopItemCellView.h"
#include "game/shop/event/ui/EventShopPanel.h"
#include "game/ui/kit/KitScreenTest.h"
#include "game/ui/kit/shop/PriceButtonView.h"
#include "game/ui/kit/shop/ShopCellView.h"
#include "support/LogGuard.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace Quellmark;

// Two key draws and, from stage 20 on, two currency draws; a draw succeeds while `DrawSucceeds`.
class FakeGacha final : public Modes::IArkGachaService
{
public:
    bool Unlocked = false;
    bool DrawSucceeds = true;
    // Counts attempts, failed ones included, so a test can tell a refused tap from a draw that was
    // made and lost.
    int Draws = 0;

    bool HasPending() const override { return false; }
    ArkGachaDrawResult DrawFree(std::int32_t) override { return ArkGachaDrawResult::Fail(); }
    std::int32_t CountAvailableGachaItems() const override { return 0; }
    void RefreshRedDots() override {}
    std::int32_t GetSlotCount(std::int32_t) const override { return 3; }
    // The price follows from the gacha id, so the buttons can be told apart: id 1 costs 1000 and
    // id 2 costs 2000 in currency, while a key draw costs 1 for either.
    std::int32_t GetDrawCost(std::int32_t gachaId, bool useKey) const override { return useKey ? 1 : gachaId * 1000; }
    ArkGachaDrawResult Draw(std::int32_t, bool) override
    {
        ++Draws;
        return DrawSucceeds ? ArkGachaDrawResult(true, std::vector<Data::Ark::ArkPendingGachaEntry>{{true, 1}})
                            : ArkGachaDrawResult::Fail();
    }
    bool SelectResult(std::int32_t) override { return false; }
    bool TryRefresh(std::int32_t, bool) override { return false; }
    Engine::Task<bool> TryFreeRefreshWithAdAsync(std::int32_t) override { co_return false; }
    bool IsRefreshAdRequired() const override { return true; }
    void ClearPending() override {}
    bool IsCurrencyDrawUnlocked() const override { return Unlocked; }
    const std::vector<Data::Ark::ArkPendingGachaEntry>& PendingResults() const override { return _none; }

private:
    // PendingResults returns a reference, so the empty list has to be a member that lives as long
    // as the fake.
    std::vector<Data::Ark::ArkPendingGachaEntry> _none;
};

// Modules 1 to 5, module 2 owned; the module package asks for three and is on offer for `Remaining`.
class FakePackages final : public Modes::IArkPackageService
{
public:
    // The saved module choice. It feeds both the package state and GetPendingModuleSelection, and
    // a test may fill it before opening the popup to start with a choice already made.
    std::vector<std::int32_t> Saved;
    std::vector<std::string> Granted;
    bool Visible = true;
    Engine::TimeSpan Remaining = Engine::TimeSpan(47, 0, 0);
    Engine::CallbackList<void()> Changed;

    void AddStateChanged(Engine::Callback<void()> callback) override { Changed.Add(std::move(callback)); }
    void RemoveStateChanged(const Engine::Callback<void()>& callback) override { Changed.Remove(callback); }
    const std::vector<Modes::ArkPackageState>& GetPackages() override { return _packages; }
    // Builds the state anew on each call, so a change to Saved or Visible shows at the next query.
    // With a required count of 3, two saved modules leave the package not purchasable and three
    // make it so.
    std::optional<Modes::ArkPackageState> TryGetPackage(ArkPackageType type) override
    {
        Modes::ArkPackageState state;
        state.PackageType = type;
        // Visible governs the module package alone here; a query for another type comes back
        // hidden. IsVisible below makes no such distinction and answers Visible for whatever type
        // it is given.
        state.IsVisible = type == ArkPackageType::ModuleSelect ? Visible : false;
        state.RequiredModuleCount = ModuleSelectCount();
        state.SelectedModuleIds = Saved;
        state.IsPurchasable = static_cast<std::int32_t>(Saved.size()) == ModuleSelectCount();
        state.ShowRemainTimer = true;
        state.PriceText = "$9.99";
        return state;
    }
    bool IsVisible(ArkPackageType) override { return Visible; }
    void RefreshState() override {}
    Engine::TimeSpan GetRemainingVisibleTime(ArkPackageType) override { return Remaining; }
    Engine::Task<Modes::ArkPackagePurchaseResult> PurchaseAsync(ArkPackageType) override
    {
        co_return Modes::ArkPackagePurchaseResult::Failure();
    }
    bool GrantPurchasedProduct(const std::string& productId) override
    {
        Granted.push_back(productId);
        return true;
    }
    std::int32_t GetSkipTargetStage() const override { return 0; }
    std::int32_t ModuleSelectCount() const override { return 3; }
    std::vector<Modes::ArkPackageModuleOption> GetModuleOptions() override
    {
        // Options come in id order with module 2 owned, which leaves 1, 3, 4 and 5 to choose from.
        // The tests that tap cells by index rely on this order.
        std::vector<Modes::ArkPackageModuleOption> options;
        for (std::int32_t id = 1; id <= 5; ++id)
        {
            Modes::ArkPackageModuleOption option;
            option.ModuleId = id;
            option.NameText = "Module";
            option.IsOwned = id == 2;
            options.push_back(option);
        }
        return options;
    }
    std::vector<std::int32_t> GetPendingModuleSelection() override { return Saved; }
    bool TrySetPendingModuleSelection(const std::vector<std::int32_t>& moduleIds) override
    {
        // The choice is stored before listeners are told, so one that queries the package from its
        // callback reads the new selection. The callback also runs before this call returns true,
        // while the caller is still in the middle of its confirm.
        Saved = moduleIds;
        Changed.Invoke();
        return true;
    }
    bool CanSelectModule(std::int32_t moduleId, std::int32_t currentSelectedCount) override
    {
        // The count is the number chosen before the tap: with 2 chosen a third is allowed, with 3
        // chosen any further one is refused. Module 2 is refused at every count because it is
        // owned.
        return currentSelectedCount < ModuleSelectCount() && moduleId != 2;
    }
    void SyncPaidPassUnlockTime() override {}

private:
    std::vector<Modes::ArkPackageState> _packages;
};

// An Ark shop item of 500 Ark gold, an ad ("Free") or a store item.
Modes::ArkShopItemState ShopItem(std::int32_t id, bool isAd, bool purchasable, bool soldOut = false)
{
    // Designated initialisers must follow the declaration order of the fields. Fields not named
    // keep their defaults; the recharge test sets ShowChargeTimer itself for that reason.
    return {.ItemId = id,
            .RewardType = StageRewardType::ArkGold,
            .RewardAmount = 500,
            .IsAd = isAd,
            .IsSoldOut = soldOut,
            .IsPurchasable = purchasable,
            .PriceText = isAd ? "Free" : "$0.99",
            .RemainingText = {},
            .ChargeIntervalText = {},
            .NextChargeLabel = {}};
}

// Serves a fixed or test-supplied item list and records refreshes, purchases and grants. It drops
// state callbacks, so cells are bound again only through the popup's own actions, never through a
// change raised here.
class FakeShop final : public Modes::IArkShopService
{
public:
    void AddStateChanged(Engine::Callback<void()>) override {}
    void RemoveStateChanged(const Engine::Callback<void()>&) override {}
    const std::vector<Modes::ArkShopItemState>& RefreshItems() override
    {
        // Counted apart from GetItems, which reads the same list without counting, so a test can
        // see when the stock was settled and not merely read.
        ++Refreshes;
        return GetItems();
    }
    // Returns a reference into whichever list is in use. A test can therefore edit an element of
    // Items in place after the popup has opened, and the next read sees the edit.
    const std::vector<Modes::ArkShopItemState>& GetItems() override { return Items ? *Items : _items; }
    std::optional<Modes::ArkShopItemState> TryGetItem(std::int32_t) override { return std::nullopt; }
    Engine::TimeSpan GetTimeUntilNextCharge(std::int32_t) const override { return NextCharge; }
    Engine::Task<Modes::ArkShopPurchaseResult> PurchaseAsync(std::int32_t itemId) override
    {
        // Recorded before any wait, so the number of started purchases can be checked while their
        // answer is still held back.
        Purchases.push_back(itemId);
        if (Held)
            co_return co_await Held->Task();
        co_return Modes::ArkShopPurchaseResult::Failure();
    }
    bool GrantPurchasedProduct(const std::string& productId) override
    {
        Granted.push_back(productId);
        return true;
    }

    std::vector<std::string> Granted;
    std::vector<std::int32_t> Purchases;
    // Holds every purchase until its answer is set, when set.
    std::optional<Engine::CompletionSource<Modes::ArkShopPurchaseResult>> Held;
    Engine::TimeSpan NextCharge;
    int Refreshes = 0;
    // In place of the one free ad item, when set.
    std::optional<std::vector<Modes::ArkShopItemState>> Items;

private:
    // The default stock is one purchasable ad item with id 1, so a test that sets no Items finds
    // it in the first cell.
    std::vector<Modes::ArkShopItemState> _items{ShopItem(1, true, true)};
};

// The store's Ark products reach their services by id; a row without one grants nothing and says so.
TEST(ArkIapRewardHandlerTests, AProductIsGrantedByItsIdAndARowWithoutOneIsRefused)
{
    FakeShop shop;
    FakePackages packages;
    Modes::ArkShopIapRewardHandler shopHandler(shop);
    Modes::ArkPackageIapRewardHandler packageHandler(packages);
    IapProductConfig row;
    row.Id = 7;
    row.ProductId = "kzv.ark.item";
    // Both handlers receive the same row, and each must pass the product id on to its own service
    // unchanged.
    EXPECT_TRUE(shopHandler.HandleAsync(row).Result());
    EXPECT_TRUE(packageHandler.HandleAsync(row).Result());
    EXPECT_EQ(shop.Granted, std::vector<std::string>{"kzv.ark.item"});
    EXPECT_EQ(packages.Granted, std::vector<std::string>{"kzv.ark.item"});

    row.ProductId.clear();
    // The expected text carries the row's Id, 7, since the product id is the very thing that is
    // absent. The guard is in place before either handler runs and must count two errors, one from
    // each.
    Testing::ExpectLogError missing("상품 ID 누락 id=7");
    EXPECT_FALSE(shopHandler.HandleAsync(row).Result());
    EXPECT_FALSE(packageHandler.HandleAsync(row).Result());
    EXPECT_EQ(missing.Count(), 2);
    // The sizes still stand at 1 from the first half, which shows that the refused row never
    // reached a service.
    EXPECT_EQ(shop.Granted.size(), 1u);
    EXPECT_EQ(packages.Granted.size(), 1u);
}

// Common ground for the popup tests: it binds the fakes, opens the popups and finds objects within
// them.
class ArkShopPopupTest : public Testing::KitScreenTest
{
protected:
    // The fakes are members with default initialisers, so they exist by the time this body binds
    // them. The language is fixed because tests compare whole texts such as "Chosen 1/3".
    ArkShopPopupTest()
    {
        UseRewardIcons();
        UseLanguage("en");
        Testing::MainInstaller::Bind<Tavrik::UiService::IUiService>(
            std::shared_ptr<Tavrik::UiService::IUiService>(service));
        Testing::MainInstaller::Bind<Modes::IArkGachaService>(std::static_pointer_cast<Modes::IArkGachaService>(gacha));
        Testing::MainInstaller::Bind<Modes::IArkPackageService>(
            std::static_pointer_cast<Modes::IArkPackageService>(packages));
        Testing::MainInstaller::Bind<Modes::IArkShopService>(std::static_pointer_cast<Modes::IArkShopService>(shop));
    }

    // The task is dropped and the frames drive the opening instead. The handle is fetched
    // afterwards, so a test that depends on it should assert it first.
    Engine::Handle<Ui::ArkShopPopupPresenter> OpenShop()
    {
        (void)service->OpenUiAsync<Ui::ArkShopPopupPresenter>(
            Contracts::ArkShopPopupData{.InitialTab = Contracts::ArkShopPopupTab::Shop});
        loop.RunFrames(3);
        return service->GetUi<Ui::ArkShopPopupPresenter>();
    }

    // Scrolls the shop until the cell's price is in sight and answers what a tap there meets first.
    Engine::Handle<Engine::SceneObject> TopmostOnPrice(const Ui::ArkShopItemView& cell)
    {
        const auto& price = cell.Cell()->PriceButton()->Button()->Owner();
        const auto scroll = cell.Owner().GetComponentInParent<Engine::Ui::ScrollView>();
        for (const float position : {1.0f, 0.75f, 0.5f, 0.25f, 0.0f})
        {
            if (scroll)
                scroll->SetVerticalPosition(position);
            // A frame has to pass after scrolling so that the bounds and the raycast are taken
            // from the new position.
            loop.RunFrames(1);
            const auto hits = ui.RaycastAll(price.GetComponent<Engine::Ui::RectTransform>()->WorldBounds().Center());
            // A first hit outside this cell means that something else covers the point or that the
            // price is not yet in view, so the next scroll position is tried. If none of the five
            // works, the result is an empty handle, which the caller asserts on.
            if (!hits.empty() && hits.front().Object->IsChildOf(cell.Owner()))
                return hits.front().Object;
        }
        return {};
    }

    // Works like OpenShop but passes no data: the module popup takes its options and saved choice
    // from the package service.
    Engine::Handle<Ui::ArkModulePackagePopupPresenter> OpenModules()
    {
        (void)service->OpenUiAsync<Ui::ArkModulePackagePopupPresenter>();
        loop.RunFrames(3);
        return service->GetUi<Ui::ArkModulePackagePopupPresenter>();
    }

    // Returns the first component of the wanted type whose owner has the id, or an empty handle.
    // Ids such as "priceText" and "button" repeat across the popup, so the root passed in decides
    // which one is found.
    template <typename T>
    static Engine::Handle<T> Named(const Engine::SceneObject& root, std::string_view id)
    {
        for (const auto& found : root.GetComponentsInChildren<T>(true))
            if (found->Owner().Id() == id)
                return found;
        return {};
    }

    // Searches depth first and does not test the root itself. It never looks at the active flag,
    // which lets tests find hidden objects and assert that they are hidden. With no match it
    // returns an empty handle, so the result must be checked or known to exist before it is
    // dereferenced.
    static Engine::Handle<Engine::SceneObject> Object(const Engine::SceneObject& root, std::string_view id)
    {
        for (std::size_t i = 0; i < root.ChildCount(); ++i)
        {
            auto child = root.Child(i);
            if (child->Id() == id)
                return child;
            if (auto found = Object(*child, id))
                return found;
        }
        return {};
    }

    static std::vector<Engine::Handle<Ui::ArkModulePackageSlotView>> Cells(const Engine::SceneObject& content)
    {
        std::vector<Engine::Handle<Ui::ArkModulePackageSlotView>> cells;
        // Cells that report themselves doomed are left out, so that sizes and indexes refer to the
        // remaining ones only.
        for (const auto& cell : content.GetComponentsInChildren<Ui::ArkModulePackageSlotView>(false))
            if (!cell->IsDoomed())
                cells.push_back(cell);
        return cells;
    }

    static void Tap(const Engine::Handle<Ui::ArkModulePackageSlotView>& cell) { cell->Toggle()->Click(); }

    // Shared with the installer, so a field changed through these pointers after opening is seen
    // by the popup at its next query.
    std::shared_ptr<FakeGacha> gacha = std::make_shared<FakeGacha>();
    std::shared_ptr<FakePackages> packages = std::make_shared<FakePackages>();
    std::shared_ptr<FakeShop> shop = std::make_shared<FakeShop>();
};

// Before stage 20 only the key draws show, each for one key; after, the currency draws join them.
TEST_F(ArkShopPopupTest, CurrencyDrawsShowOnlyOnceStageTwentyIsClearedAtTheirPlainPrice)
{
    auto popup = OpenShop();
    ASSERT_TRUE(popup && popup->IsShopTabAttached());
    const auto& root = popup->Owner();
    EXPECT_FALSE(Object(root, "normalGoldButton")->IsActiveSelf());
    EXPECT_FALSE(Object(root, "specialGemButton")->IsActiveSelf());
    for (const char* key : {"normalKeyButton", "specialKeyButton"})
    {
        auto button = Object(root, key);
        ASSERT_TRUE(button->IsActiveInHierarchy()) << key;
        // The price follows markup in the label, so the search includes the closing bracket in
        // front of the digit. A bare "1" could also match a digit inside the markup.
        EXPECT_NE(Named<Engine::Ui::Label>(*button, "priceText")->Text().find(">1"), std::string::npos) << key;
    }
    gacha->Unlocked = true;
    // The fake does not announce the unlock, so showing the current tab again is what makes the
    // buttons read it.
    popup->ShowTab(Contracts::ArkShopPopupTab::Shop);
    EXPECT_TRUE(Object(root, "normalGoldButton")->IsActiveSelf());
    // A draw's price is plain digits, never grouped.
    for (const auto& [key, price] : {std::pair{"normalGoldButton", ">1000"}, std::pair{"specialGemButton", ">2000"}})
    {
        const auto text = Named<Engine::Ui::Label>(*Object(root, key), "priceText")->Text();
        // Matching the end of the text together with the bracket checks the whole number: "1,000"
        // would fail against ">1000", and so would anything after the digits.
        EXPECT_TRUE(text.ends_with(price)) << key << ": " << text;
    }
    // The two draws of a gacha stand side by side, each button within its own half.
    for (const char* key : {"normalGoldButton", "normalKeyButton", "specialGemButton", "specialKeyButton"})
    {
        auto button = Object(root, key);
        const auto bounds = button->GetComponent<Engine::Ui::RectTransform>()->WorldBounds();
        const auto place = button->Parent()->GetComponent<Engine::Ui::RectTransform>()->WorldBounds();
        // Half a unit of slack on either side absorbs rounding in the layout.
        EXPECT_GE(bounds.X + 0.5f, place.X) << key;
        EXPECT_LE(bounds.XMax(), place.XMax() + 0.5f) << key;
    }
}

// A successful draw holds every draw until its pick is gone; a failed one holds nothing.
TEST_F(ArkShopPopupTest, ADrawHoldsTheDrawsUntilItsPickCloses)
{
    auto popup = OpenShop();
    auto section = popup->Owner().GetComponentInChildren<Ui::ArkShopGachaSectionView>(true);
    auto key = Object(popup->Owner(), "normalKeyButton");
    gacha->DrawSucceeds = false;
    Named<Engine::Ui::Button>(*key, "button")->Click();
    // The failed attempt has already raised Draws to 1, so the successful one below makes it 2 and
    // the tap refused after it leaves it there.
    EXPECT_FALSE(section->IsDrawing());
    gacha->DrawSucceeds = true;
    Named<Engine::Ui::Button>(*key, "button")->Click();
    EXPECT_TRUE(section->IsDrawing());
    Named<Engine::Ui::Button>(*key, "button")->Click();
    EXPECT_EQ(gacha->Draws, 2) << "a tap while the pick is open draws nothing";
    // Called directly in place of closing the pick. Without it the section would still count as
    // drawing, and the next tap would be refused like the one before.
    section->EndDraw();
    Named<Engine::Ui::Button>(*key, "button")->Click();
    EXPECT_EQ(gacha->Draws, 3);
}

// The module package's offer lasts days: 47 hours read 47:00:00, not the hours of the day.
TEST_F(ArkShopPopupTest, TheModulePackageCountsEveryHourLeft)
{
    auto popup = OpenShop();
    auto label = Named<Engine::Ui::Label>(popup->Owner(), "moduleRemainTimeText");
    ASSERT_TRUE(label);
    // As days and hours, 47 hours are 1 day and 23 hours. A label built from the hours part alone
    // would read 23:00:00.
    EXPECT_EQ(label->Text(), "47:00:00");
    // The first tick runs with no time left while the package still counts as visible. Nothing is
    // asserted until the service also stops offering it and a second tick has run.
    packages->Remaining = Engine::TimeSpan(0, 0, 0);
    popup->Owner().GetComponentInChildren<Ui::ArkShopTabPanelView>(true)->TickTimers();
    packages->Visible = false;
    popup->Owner().GetComponentInChildren<Ui::ArkShopTabPanelView>(true)->TickTimers();
    EXPECT_FALSE(Object(popup->Owner(), "moduleRoot")->IsActiveSelf()) << "an offer that has ended hides";
}

// An item that cannot be bought is veiled but still takes the tap, so that the shop tells why (its ad
// stock is empty, the store is not ready, it is sold out); the sold-out one carries its stamp too.
TEST_F(ArkShopPopupTest, AnItemThatCannotBeBoughtIsVeiledAndStillTakesTheTap)
{
    // The four rows are an ad without stock, a store item that is not ready, an ad that can be
    // bought, and a sold-out store item. They are set before opening because the fake raises no
    // change that would bring them in later.
    shop->Items = std::vector{ShopItem(1, true, false), ShopItem(2, false, false), ShopItem(3, true, true),
                              ShopItem(4, false, false, true)};
    auto popup = OpenShop();
    const auto& cells = popup->Owner().GetComponentInChildren<Ui::ArkShopTabPanelView>(true)->ItemSlots();
    // The tab may hold more slots than there are items; just the first four are checked.
    ASSERT_GE(cells.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
    {
        // What a finger on the price meets first is the price, whatever lies over the cell.
        const auto price = cells[i]->Cell()->PriceButton()->Button();
        const auto hit = TopmostOnPrice(*cells[i]);
        ASSERT_TRUE(hit) << "item " << i + 1;
        // The hit may be the button's own object or something inside it, such as its label. A veil
        // lying over the price would be neither and fails here.
        EXPECT_TRUE(hit.TryGet() == &price->Owner() || hit->IsChildOf(price->Owner()))
            << "item " << i + 1 << ": " << hit->Name();
        // Click calls the button directly and bypasses the raycast, so both checks are needed: the
        // one above shows that a finger reaches the price, this one that the tap leads to a
        // purchase request.
        price->Click();
    }
    // All four ids arrive, the veiled ones included, so refusing a purchase is left to the service
    // and is not done by the cell.
    EXPECT_EQ(shop->Purchases, (std::vector<std::int32_t>{1, 2, 3, 4}));
    // The reverse of each row's purchasable flag; item 3 is the one that can be bought.
    const bool veiled[] = {true, true, false, true};
    for (std::size_t i = 0; i < 4; ++i)
    {
        auto overlay = Object(cells[i]->Owner(), "disabledOverlay");
        auto stamp = Object(cells[i]->Owner(), "soldOutOverlay");
        ASSERT_TRUE(overlay && stamp);
        EXPECT_EQ(overlay->IsActiveSelf(), veiled[i]) << "item " << i + 1;
        EXPECT_EQ(stamp->IsActiveSelf(), i == 3) << "item " << i + 1;
    }
}

// Two of the inputs must vanish: the gem reward with amount 0 and the module with id 0. That
// leaves gold 500, two rare keys and module 7, with the modules after the rewards.
TEST(ArkShopPopupRewardsTests, RewardsWithAnAmountThenTheGrantedModules)
{
    const auto items = Ui::ArkShopPopupPresenter::BuildRewardItems(
        {{StageRewardType::ArkGold, 500}, {StageRewardType::ArkGem, 0}, {StageRewardType::ArkRareKey, 2}}, {0, 7});
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Type, StageRewardType::ArkGold);
    EXPECT_EQ(items[1].Amount, 2);
    EXPECT_EQ(items[2].ArkModuleId, 7);
    EXPECT_TRUE(Ui::ArkShopPopupPresenter::BuildRewardItems({{StageRewardType::ArkGem, 0}}, {}).empty());
}

// Three of four choosable modules fill the choice: a fourth is refused, a chosen one comes out, and the
// counter follows. The owned module lies in its own list and is no part of the choice.
TEST_F(ArkShopPopupTest, TheModuleChoiceStaysWithinTheCount)
{
    // Module 2 is owned, so of the saved pair only 4 survives as the starting choice and the
    // counter begins at 1 of 3.
    packages->Saved = {2, 4};
    auto popup = OpenModules();
    ASSERT_TRUE(popup && popup->IsOpen());
    EXPECT_EQ(popup->SelectedModuleIds(), std::vector<std::int32_t>{4}) << "an owned module leaves the choice";
    const auto owned = Cells(*Object(popup->Owner(), "ownedContent"));
    // The choosable cells follow the option order, so indexes 0 to 3 stand for modules 1, 3, 4 and
    // 5.
    const auto choosable = Cells(*Object(popup->Owner(), "selectableContent"));
    ASSERT_EQ(owned.size(), 1u);
    ASSERT_EQ(choosable.size(), 4u);
    EXPECT_FALSE(owned[0]->Toggle()->IsInteractable());
    auto counter = Named<Engine::Ui::Label>(popup->Owner(), "selectionCounterText");
    EXPECT_EQ(counter->Text(), "Chosen 1/3");
    Tap(choosable[0]);
    Tap(choosable[1]);
    EXPECT_EQ(counter->Text(), "Chosen 3/3");
    // This is module 5. With 3 already chosen CanSelectModule answers false, so the list stays as
    // it was and the cell must not remain shown as selected.
    Tap(choosable[3]);
    // The order is that in which the modules were chosen, not that of their ids: 4 was saved, then
    // 1 and 3 were tapped.
    EXPECT_EQ(popup->SelectedModuleIds(), (std::vector<std::int32_t>{4, 1, 3}));
    EXPECT_FALSE(choosable[3]->IsSelected());
    // Module 1 is already chosen, so the tap removes it even though the choice is full, and the
    // order of the other two is kept.
    Tap(choosable[0]);
    EXPECT_EQ(popup->SelectedModuleIds(), (std::vector<std::int32_t>{4, 3}));
    EXPECT_EQ(counter->Text(), "Chosen 2/3");
}

// Opens the popup twice on the same fake, so that what the first round leaves in Saved is what the
// second would start from.
TEST_F(ArkShopPopupTest, TheConfirmSavesTheChoiceAndACloseDropsIt)
{
    auto popup = OpenModules();
    auto choosable = Cells(*Object(popup->Owner(), "selectableContent"));
    Tap(choosable[0]);
    Named<Engine::Ui::Button>(popup->Owner(), "closeButton")->Click();
    // Gives the close time to finish before the same popup is opened again.
    loop.RunFrames(30);
    EXPECT_TRUE(packages->Saved.empty());
    popup = OpenModules();
    // The cells are looked up again because the earlier handles belong to the popup that was
    // closed.
    choosable = Cells(*Object(popup->Owner(), "selectableContent"));
    Tap(choosable[2]);
    Named<Engine::Ui::Button>(popup->Owner(), "confirmButton")->Click();
    loop.RunFrames(3);
    // One module of three is enough to confirm: index 2 is module 4, and the incomplete choice is
    // saved as it stands. Had the tap on module 1 from the closed popup been kept, it would appear
    // here too.
    EXPECT_EQ(packages->Saved, std::vector<std::int32_t>{4});
    EXPECT_FALSE(popup->IsOpen()) << "the service's own change does not rebuild the popup it closes";
}

TEST_F(ArkShopPopupTest, APackageNoLongerOfferedClosesTheChoice)
{
    auto popup = OpenModules();
    packages->Visible = false;
    // Changing Visible tells nobody, so the change is raised by hand; the popup then queries the
    // package again and finds it gone.
    packages->Changed.Invoke();
    loop.RunFrames(3);
    EXPECT_FALSE(popup->IsOpen());
}

// An Ark row of each kind among the rows of another event.
class FakeEventShop final : public Contracts::IEventShopService
{
public:
    // The row order matters. The Ark rows come last, differ in letter case and start with one paid
    // in gems, so a panel that skips the event filter, compares case exactly or takes its currency
    // from the first row shows a wrong result.
    FakeEventShop()
    {
        _rows.push_back(Row(1, "SkinPass", 5));
        // Another event's skin box that shares the Ark row's id, and an Ark row paid in gems ahead of
        // those paid in cores.
        _rows.push_back(Row(2, "SkinPass", 0));
        _rows.back().RewardBoxId = 9;
        _rows.push_back(Row(2, "ark", 0));
        _rows.back().CostType = StageRewardType::Gem;
        _rows.push_back(Row(3, "Ark", 5));
    }

    std::vector<std::int32_t> Purchases;

    Engine::CallbackList<void()>& OnShopUpdated() override { return _updated; }
    void Initialize() override {}
    const std::vector<EventShopConfig>& GetItems() const override { return _rows; }
    // The two amounts differ so that the label reveals which currency was asked for: 5000 for Ark
    // cores and 7 for any other type.
    std::int32_t GetBalance(StageRewardType type) const override { return type == StageRewardType::ArkCore ? 5000 : 7; }
    Engine::TimeSpan GetTimeUntilReset(EventShopCycleType) override { return {}; }
    bool IsEventAvailable(std::string_view) const override { return true; }
    bool TryGetEventRemaining(std::string_view, Engine::TimeSpan&) const override { return false; }
    std::int32_t GetPurchasedCount(std::int32_t) const override { return 0; }
    // Item 3 has nothing left to buy, while the rest are unlimited, which agrees with the purchase
    // limit of 0 on both rows with id 2.
    std::int32_t GetRemainingPurchases(std::int32_t itemId) const override { return itemId == 3 ? 0 : Unlimited; }
    bool CanPurchase(std::int32_t) const override { return false; }
    bool Purchase(std::int32_t) override { return false; }
    // Only this overload records the purchase. The one without a result list leaves no trace, so
    // the test passes only if the panel asks for the box results as well.
    bool Purchase(std::int32_t itemId, std::vector<RandomBoxOpenResult>&) override
    {
        Purchases.push_back(itemId);
        return false;
    }

private:
    // Rows cost 30 Ark cores unless the constructor overrides the currency afterwards through the
    // last element of the list.
    static EventShopConfig Row(std::int32_t id, std::string type, std::int32_t limit)
    {
        EventShopConfig row;
        row.ItemID = id;
        row.EventType = std::move(type);
        row.ItemNameKey = "eventshop.item.gold";
        row.PurchaseLimit = limit;
        row.CostType = StageRewardType::ArkCore;
        row.CostAmount = 30;
        return row;
    }

    std::vector<EventShopConfig> _rows;
    Engine::CallbackList<void()> _updated;
};

// The Exchange tab is the event shop's panel fixed on the Ark: only the Ark rows, in any letter case,
// without the event tabs, the balance of the Ark cores with thousands separators, whatever the first row
// costs, and opening their detail; a tap buys the Ark row of its id; the close stops the panel.
TEST_F(ArkShopPopupTest, TheExchangeTabShowsTheEventShopsArkRows)
{
    auto eventShop = std::make_shared<FakeEventShop>();
    // Bound before the popup opens, since the fixture itself binds no event shop.
    Testing::MainInstaller::Bind<Contracts::IEventShopService>(
        std::static_pointer_cast<Contracts::IEventShopService>(eventShop));
    (void)service->OpenUiAsync<Ui::ArkShopPopupPresenter>(
        Contracts::ArkShopPopupData{.InitialTab = Contracts::ArkShopPopupTab::Exchange});
    loop.RunFrames(40);
    auto popup = service->GetUi<Ui::ArkShopPopupPresenter>();
    ASSERT_TRUE(popup);
    auto panel = popup->Owner().GetComponentInChildren<Ui::EventShopPanel>();
    ASSERT_TRUE(panel);
    // Two of the four rows remain: id 2 written "ark" and id 3 written "Ark". Both SkinPass rows
    // are dropped, even the one that shares id 2.
    ASSERT_EQ(panel->Cells().size(), 2u);
    EXPECT_EQ(panel->Cells()[0]->ItemId(), 2);
    EXPECT_EQ(panel->Cells()[1]->ItemId(), 3);
    EXPECT_TRUE(panel->TabButtons().empty());
    EXPECT_FALSE(Object(panel->Owner(), "tabBarObject")->IsActiveSelf());
    EXPECT_TRUE(Object(panel->Owner(), "currencyButton")->IsActiveSelf());
    EXPECT_EQ(Named<Engine::Ui::Label>(panel->Owner(), "countdownText")->Text(), "") << "no season, no time";
    // The first Ark row is paid in gems, so a balance taken from it would read 7.
    EXPECT_EQ(Named<Engine::Ui::Label>(panel->Owner(), "currencyAmountText")->Text(), "5,000");
    Named<Engine::Ui::Button>(panel->Cells()[0]->Owner(), "purchaseButton")->Click();
    EXPECT_EQ(eventShop->Purchases, (std::vector<std::int32_t>{2})) << "the Ark row, not the other event's box";

    service->CloseUi<Ui::ArkShopPopupPresenter>();
    loop.RunFrames(3);
    // The panel's handle was taken before the close, so these checks look at the same panel and
    // not at a new one.
    EXPECT_FALSE(panel->IsInitialized());
    EXPECT_TRUE(panel->Cells().empty());
}

// Without a running season the countdown is not rebuilt each second; a tab binds the first time it
// shows, and a stray tab value shows no panel.
TEST_F(ArkShopPopupTest, NoSeasonShowsNoCountdown)
{
    (void)service->OpenUiAsync<Ui::ArkShopPopupPresenter>(
        Contracts::ArkShopPopupData{.InitialTab = Contracts::ArkShopPopupTab::Exchange});
    loop.RunFrames(3);
    auto popup = service->GetUi<Ui::ArkShopPopupPresenter>();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->IsExchangeTabAttached());
    // Opening on Exchange has not yet shown the shop tab, so that tab must still be unbound.
    EXPECT_FALSE(popup->IsShopTabAttached());
    popup->ShowTab(Contracts::ArkShopPopupTab::Pass);
    // The value -1 means that no countdown has been rendered; a rendered one would leave its
    // number of seconds here.
    EXPECT_EQ(popup->RenderedCountdownSeconds(), -1);
    popup->ShowTab(Contracts::ArkShopPopupTab::Exchange);
    auto panel = popup->Owner().GetComponentInChildren<Ui::EventShopPanel>();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->Owner().IsActiveInHierarchy());
    // The cast gives a value that is none of the tabs used here. The panel shown just before must
    // be hidden, rather than left standing as the last valid choice.
    popup->ShowTab(static_cast<Contracts::ArkShopPopupTab>(7));
    EXPECT_FALSE(panel->Owner().IsActiveInHierarchy());
}

// A second tap on the ad button while its purchase runs starts nothing; once it has ended, a tap buys again.
TEST_F(ArkShopPopupTest, TheAdButtonBuysOnceWhileItsPurchaseRuns)
{
    // Set before the tap, so that the purchase started by the first click stays open until the
    // test answers it.
    shop->Held.emplace();
    auto popup = OpenShop();
    const auto& cells = popup->Owner().GetComponentInChildren<Ui::ArkShopTabPanelView>(true)->ItemSlots();
    ASSERT_FALSE(cells.empty());
    const auto price = cells[0]->Cell()->PriceButton()->Button();
    price->Click();
    // No frame runs between the two clicks, so the button must refuse the second one from the
    // moment the first has started.
    price->Click();
    EXPECT_EQ(shop->Purchases, std::vector<std::int32_t>{1});
    shop->Held->TrySetResult(Modes::ArkShopPurchaseResult::Failure());
    // Lets the code waiting on the purchase resume and free the button. The answer is a failure,
    // so the release must not depend on success.
    loop.RunFrames(1);
    // The held source already has its answer by now, so this purchase does not wait for another
    // one.
    price->Click();
    EXPECT_EQ(shop->Purchases, (std::vector<std::int32_t>{1, 1}));
}

// A recharge still to come only counts down; one that has come due settles the stock and binds every
// cell again from it.
TEST_F(ArkShopPopupTest, ARechargeThatComesDueBindsTheCellsAgain)
{
    auto empty = ShopItem(1, true, false);
    empty.ShowChargeTimer = true;
    empty.ChargeIntervalText = "every hour";
    shop->Items = std::vector{empty};
    // Five minutes remain, so the first tick falls before the recharge is due.
    shop->NextCharge = Engine::TimeSpan(0, 5, 0);
    auto popup = OpenShop();
    auto tab = popup->Owner().GetComponentInChildren<Ui::ArkShopTabPanelView>(true);
    ASSERT_FALSE(tab->ItemSlots().empty());
    // Taken once and read again after the recharge, so the final check also requires the cell to
    // be bound in place and not replaced by a new one.
    const auto overlay = Object(tab->ItemSlots()[0]->Owner(), "disabledOverlay");
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->IsActiveSelf());
    // Opening the popup may itself refresh the stock, so the checks below compare against this
    // number instead of a fixed one.
    const int before = shop->Refreshes;

    tab->TickTimers();
    EXPECT_EQ(shop->Refreshes, before) << "a recharge still to come";

    (*shop->Items)[0].IsPurchasable = true;
    shop->NextCharge = Engine::TimeSpan(0, 0, 0);
    // The stock and the remaining time were both changed without any notice, so this tick alone
    // must notice the due recharge, refresh exactly once and bind the cell from the result.
    tab->TickTimers();
    EXPECT_EQ(shop->Refreshes, before + 1);
    EXPECT_FALSE(overlay->IsActiveSelf()) << "the recharged item is bound again";
}

} // namespace
