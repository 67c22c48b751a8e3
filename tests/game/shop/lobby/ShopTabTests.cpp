// The shop tab as the game builds it: the real templates, art, texts and config rows over scripted
// shop and gem package services, in an offscreen window on virtual time.

#include "engine/assets/TemplateClasses.h"
#include "engine/async/CompletionSource.h"
#include "engine/core/GroupedNumberCulture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/contracts/IAdService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/shop/IGemPackageService.h"
#include "game/data/configs/ConfigTables.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/meta/support/MetaFakes.h"
#include "game/shop/event/ui/EventShopPanel.h"
#include "game/shop/lobby/ui/DailyShopCellView.h"
#include "game/shop/lobby/ui/DailyShopSection.h"
#include "game/shop/lobby/ui/FixedShopCellView.h"
#include "game/shop/lobby/ui/GemPackageCellView.h"
#include "game/shop/lobby/ui/GemPackageShopSection.h"
#include "game/shop/lobby/ui/GoldShopSection.h"
#include "game/shop/lobby/ui/ReinforcementShopSection.h"
#include "game/shop/lobby/ui/RelicExcavationPopupPresenter.h"
#include "game/shop/lobby/ui/RelicGachaProbabilityDataSource.h"
#include "game/shop/lobby/ui/ShopTabPresenter.h"
#include "game/shop/lobby/ui/ShopTabView.h"
#include "game/shop/support/NeutralShop.h"
#include "game/ui/kit/KitScreenTest.h"
#include "game/ui/kit/questions/ShopItemConfirmPopupPresenter.h"
#include "game/ui/kit/questions/ShopItemQuantityPopupPresenter.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"
#include "game/ui/kit/shop/PriceButtonView.h"

#include <gtest/gtest.h>

#include <regex>

#include <set>

namespace {

using Engine::Handle;
using Quellmark::ShopSectionKind;
using Quellmark::StageRewardType;
using Quellmark::Shop::ShopTabPresenter;
using Tavrik::Services::MainInstaller;

// Sells what it is told it can afford and records what it sold.
class ScriptedShop final : public Testing::NeutralShop
{
public:
    // Each query is recorded before it is answered, refused ones too, so the length of `asked`
    // counts the taps that got as far as the price check.
    bool CanAffordPurchase(StageRewardType, std::int32_t unitCost) override
    {
        asked.push_back(unitCost);
        return affordable;
    }
    // The constant 9 leaves room for the largest purchase made here: four plus taps on a starting
    // count of 1 ask for 5.
    std::int32_t GetMaxPurchasableQuantity(StageRewardType, std::int32_t) override { return 9; }
    bool TryPurchaseGold(std::int32_t productId, std::int32_t quantity) override
    {
        sold.push_back({productId, quantity});
        return true;
    }
    // Stones share the `sold` list with gold and are told apart by sign: one of stone product 3 is
    // recorded as {-3, 1}, while five of gold product 2 are {2, 5}.
    bool TryPurchaseReinforcementStone(std::int32_t productId, std::int32_t quantity) override
    {
        sold.push_back({-productId, quantity});
        return true;
    }

    // Hands out a reference to the live list, so a test that writes to `lineUp` changes what the
    // tab reads next without any notice being sent.
    const std::vector<std::int32_t>& GetDisplayedItemIds() const override { return lineUp; }
    bool IsItemPurchased(std::int32_t displayIndex) const override { return bought.contains(displayIndex); }
    // The try is recorded before the sold check, so `dailyTries` also holds the refused ones. A
    // place can be bought once; a repeat returns false and leaves `bought` as it was.
    bool TryPurchaseDailyItem(std::int32_t displayIndex) override
    {
        dailyTries.push_back(displayIndex);
        if (bought.contains(displayIndex))
            return false;
        bought.insert(displayIndex);
        return true;
    }
    // Resets and ad refreshes are written to the same list, which lets a test check their order as
    // well as their number.
    void CheckDailyReset() override { calls.push_back("reset"); }
    const std::vector<Quellmark::RelicGachaConfig>& GetRelicGachaProbabilities() const override { return relicRows; }
    bool CanRefreshByAd() const override { return adRefreshes > 0; }
    bool TryRefreshByAd() override
    {
        calls.push_back("refresh");
        // The old value is tested and then lowered: with 1 left this returns true and leaves 0. A
        // further call returns false and leaves -1, for which CanRefreshByAd still answers no.
        return adRefreshes-- > 0;
    }

    bool affordable = true;
    std::vector<std::int32_t> asked;
    std::vector<std::pair<std::int32_t, std::int32_t>> sold;
    // The index is the place on display and the value is the item's id, so place 1 shows item 5.
    // The tab builds one pool cell for each of the six entries.
    std::vector<std::int32_t> lineUp{1, 5, 9, 3, 7, 11};
    // Holds places on display, not item ids, so changing an entry of `lineUp` does not clear its
    // sold mark.
    std::set<std::int32_t> bought;
    std::vector<std::int32_t> dailyTries;
    std::vector<std::string> calls;
    int adRefreshes = 0;
    std::vector<Quellmark::RelicGachaConfig> relicRows;
};

// Ads that the test ends, each with its answer.
class PendingAds final : public Quellmark::Contracts::IAdService
{
public:
    Engine::Task<bool> ShowRewardedAdAsync(std::string placement) override
    {
        placements.push_back(std::move(placement));
        // Every ad gets a new source before its task is handed out. With the old one kept, a
        // second ad would already carry the first one's answer.
        pending = {};
        return pending.Task();
    }
    std::vector<std::string> placements;
    Engine::CompletionSource<bool> pending;
};

// Gem packages whose store answers when the test says so; a package's bonus is used by a success.
class ScriptedGemPackages final : public Quellmark::Contracts::IGemPackageService
{
public:
    const std::vector<Quellmark::IapProductConfig>& Packages() const override { return packages; }
    bool IsIapReady() const override { return ready; }
    void SubscribeProductsUpdated(Engine::Callback<void()> callback) override { updated.Add(std::move(callback)); }
    void UnsubscribeProductsUpdated(const Engine::Callback<void()>& callback) override { updated.Remove(callback); }
    // The price is made from the id, so "gems_100" costs "$gems_100". It is empty while the store
    // is not ready.
    std::string GetLocalizedPrice(const std::string& productId) const override
    {
        return ready ? "$" + productId : std::string();
    }
    // The bonus stays on offer until the product id is in `bought`, and PurchaseAsync adds it
    // there only on success. That is why ConsumeFirstPurchase has nothing to do and returns false.
    bool IsFirstPurchaseAvailable(const std::string& productId) const override
    {
        return std::ranges::find(bought, productId) == bought.end();
    }
    bool ConsumeFirstPurchase(const std::string&) override { return false; }
    // Counts the call, then waits until the test completes `answer`. The id is taken by value
    // because the coroutine reads it after the wait, when a caller's string might be gone.
    Engine::Task<Quellmark::Contracts::IapPurchaseResult> PurchaseAsync(std::string productId) override
    {
        ++purchases;
        auto result = co_await answer.Task();
        // The answered source is replaced before the result goes back, so the next purchase waits
        // for its own answer and does not finish at once with this one.
        answer = {};
        // A deferred or failed result leaves `bought` alone, and the package keeps its
        // first-purchase bonus.
        if (result.Status == Quellmark::Contracts::IapPurchaseStatus::Success)
            bought.push_back(productId);
        co_return result;
    }

    std::vector<Quellmark::IapProductConfig> packages;
    std::vector<std::string> bought;
    bool ready = true;
    int purchases = 0;
    Engine::CompletionSource<Quellmark::Contracts::IapPurchaseResult> answer;
    Engine::CallbackList<void()> updated;
};

Quellmark::IapProductConfig Package(std::string productId, std::int32_t amount)
{
    Quellmark::IapProductConfig row;
    row.ProductId = std::move(productId);
    row.Kind = Quellmark::IapProductKind::GemPackage;
    row.RewardType = StageRewardType::Gem;
    row.Amount = amount;
    return row;
}

// Builds the tab but does not initialize it. Tests change the fakes or configs first if they need
// to, then call Initialize and run two frames before they look at cells.
class ShopTabTest : public Testing::KitScreenTest
{
protected:
    ShopTabTest()
    {
        UseRewardIcons();
        for (const char* table : {"GoldShopConfigs", "ReinforcementStoneShopConfigs", "DailyShopItemPoolConfigs",
                                  "ShopGlobalConfigs", "RelicConfigs", "SkillConfigs"})
        {
            // The load finishes on the loop, so frames are run before its result is read. Each
            // table is registered in the shared configs before the next one is loaded.
            auto json = catalog->LoadAsync<Engine::JsonValue>(std::string("Configs/") + table);
            loop.RunFrames(2);
            Quellmark::ConfigTables::AssetFromJson(table, json.Result().Get().get())->RegisterTo(*configs);
        }
        // The cast names the interface under which the service is bound. The fixture keeps its own
        // pointer to the same object, so what a test sets on `shop` is what the tab sees. All the
        // services are bound before the tab is created.
        MainInstaller::Bind<Quellmark::Contracts::IShopService>(
            std::static_pointer_cast<Quellmark::Contracts::IShopService>(shop));
        MainInstaller::Bind<Quellmark::Contracts::IGemPackageService>(
            std::static_pointer_cast<Quellmark::Contracts::IGemPackageService>(gems));
        MainInstaller::Bind<Tavrik::UiService::IUiService>(
            std::static_pointer_cast<Tavrik::UiService::IUiService>(service));
        MainInstaller::Bind<Quellmark::Contracts::IAdService>(
            std::static_pointer_cast<Quellmark::Contracts::IAdService>(ads));
        MainInstaller::Bind<Quellmark::Contracts::IToastService>(
            std::static_pointer_cast<Quellmark::Contracts::IToastService>(toasts));
        // Five packages fill both rows of the gem section: the first three go into the upper grid
        // and the last two into the second one.
        gems->packages = {Package("gems_100", 100), Package("gems_550", 550), Package("gems_1200", 1200),
                          Package("gems_2500", 2500), Package("gems_6500", 6500)};

        canvas = Engine::SceneObject::Create("Canvas");
        canvas->AddComponent<Engine::Ui::Canvas>();
        auto host = Engine::SceneObject::Create("Host", canvas);
        host->AddComponent<Engine::Ui::RectTransform>()->SetSizeDelta({1440, 2560});
        auto instance = catalog->InstantiateAsync("shop/tab/ShopTab", host);
        // The template is also built on the loop. Only after these frames does the result hold the
        // root from which the presenter and the view are taken.
        loop.RunFrames(2);
        root = instance.Result();
        tab = root->GetComponent<ShopTabPresenter>();
        view = root->GetComponent<Quellmark::Shop::ShopTabView>();
    }
    ~ShopTabTest() override
    {
        // Some tests have already cleaned up and others never initialized the tab, so Cleanup must
        // bear being called twice and being called without Initialize. It runs while the objects
        // and the fakes still exist, since members are destroyed after this body.
        tab->Cleanup();
        canvas->Destroy();
        scenes.DestroyDoomed();
    }

    template <typename T>
    Handle<T> Section() const
    {
        // The argument `true` includes inactive objects, so a section is found even while the tab
        // hides it.
        return root->GetComponentInChildren<T>(true);
    }

    // Taps a cell's price and lets the flow run to its first question.
    void Tap(const Handle<Quellmark::PriceButtonView>& price)
    {
        price->Button()->Click();
        loop.RunFrames(3);
    }

    // The count starts at 1, so n plus taps buy n + 1: ConfirmQuantity(4) buys 5 and
    // ConfirmQuantity(0) buys 1. The popup must already be open. A failed ASSERT here leaves only
    // this helper, and the calling test goes on.
    void ConfirmQuantity(int plusTaps)
    {
        auto popup = service->GetUi<Quellmark::ShopItemQuantityPopupPresenter>();
        ASSERT_TRUE(popup);
        for (int i = 0; i < plusTaps; ++i)
            popup->OnPlusClicked();
        popup->OnPurchaseClicked();
        loop.RunFrames(5);
    }

    // The fakes are held by their own types so that tests can reach their fields. They are
    // initialized before the constructor body, which binds them.
    std::shared_ptr<ScriptedShop> shop = std::make_shared<ScriptedShop>();
    std::shared_ptr<ScriptedGemPackages> gems = std::make_shared<ScriptedGemPackages>();
    std::shared_ptr<PendingAds> ads = std::make_shared<PendingAds>();
    std::shared_ptr<Testing::RecordingToasts> toasts = std::make_shared<Testing::RecordingToasts>();
    Handle<Engine::SceneObject> canvas;
    Handle<Engine::SceneObject> root;
    Handle<ShopTabPresenter> tab;
    Handle<Quellmark::Shop::ShopTabView> view;
};

TEST_F(ShopTabTest, EveryEntryBuildsEachSectionsCellsAfreshAndEveryExitLetsThemGo)
{
    // The second round shows that cells are neither left over nor added to: a section that kept
    // its old gold cells would report 6 and not 3.
    for (int entry = 0; entry < 2; ++entry)
    {
        tab->Initialize();
        loop.RunFrames(2);
        auto gold = Section<Quellmark::Shop::GoldShopSection>();
        ASSERT_EQ(gold->Cells().size(), 3u);
        EXPECT_EQ(gold->Cells()[0]->Owner().FindChild("Amount")->GetComponent<Engine::Ui::Label>()->Text(), "10,000");
        EXPECT_EQ(Section<Quellmark::Shop::ReinforcementShopSection>()->Cells().size(), 3u);
        EXPECT_EQ(Section<Quellmark::Shop::GemPackageShopSection>()->Cells().size(), 5u);
        tab->Cleanup();
        loop.RunFrames(1);
        // The section itself outlives Cleanup and only its cells go, so the handle taken before
        // can still be read.
        EXPECT_TRUE(gold->Cells().empty());
    }
}

TEST_F(ShopTabTest, TheGuideGlidesToTheSectionThatSellsWhatIsMissingInFourTenthsOfASecond)
{
    tab->Initialize();
    loop.RunFrames(2);
    auto scroll = view->ScrollRect();
    ASSERT_TRUE(scroll);
    // Position 1 is the top of the list and 0 is the bottom.
    ASSERT_FLOAT_EQ(scroll->VerticalPosition(), 1.0f);

    // The gems are the last section, below the last reachable offset: the glide ends at the bottom.
    tab->ScrollToSection(ShopSectionKind::Gem);
    // Twelve frames are a fifth of a second, so the glide of 0.4 s takes 24. This stops halfway;
    // the 14 frames that follow bring the total to 26, just past the end.
    loop.RunFrames(12);
    const float halfway = scroll->VerticalPosition();
    EXPECT_LT(halfway, 1.0f);
    EXPECT_GT(halfway, 0.0f) << "still gliding after a fifth of a second";
    loop.RunFrames(14);
    EXPECT_NEAR(scroll->VerticalPosition(), 0.0f, 1e-4f);

    // The gold and the stone shops' top edges meet the window's.
    auto window = scroll->Owner().GetComponent<Engine::Ui::RectTransform>();
    // The top edges are compared in world space because the section and the window have different
    // parents, and their local coordinates do not share an origin.
    const auto topOf = [](const Engine::Ui::RectTransform& rect) {
        return rect.LocalToWorld({0, rect.LocalRect().YMax()}).Y;
    };
    tab->ScrollToSection(ShopSectionKind::Reinforcement);
    // Thirty frames are half a second, longer than the whole glide, so the list is at rest when it
    // is measured.
    loop.RunFrames(30);
    EXPECT_NEAR(
        topOf(*Section<Quellmark::Shop::ReinforcementShopSection>()->Owner().GetComponent<Engine::Ui::RectTransform>()),
        topOf(*window), 1.0f);
    tab->ScrollToSection(ShopSectionKind::Gold);
    loop.RunFrames(30);
    EXPECT_NEAR(topOf(*Section<Quellmark::Shop::GoldShopSection>()->Owner().GetComponent<Engine::Ui::RectTransform>()),
                topOf(*window), 1.0f);
    const float atGold = scroll->VerticalPosition();

    // A kind that no section sells leaves the list where it is.
    tab->ScrollToSection(static_cast<ShopSectionKind>(7));
    loop.RunFrames(30);
    EXPECT_FLOAT_EQ(scroll->VerticalPosition(), atGold);
    EXPECT_EQ(tab->CurrentSubTab(), ShopTabPresenter::SubTab::Shop);
}

TEST_F(ShopTabTest, TheGuideBringsASectionsTopToTheTopOfTheWindowThatTheListIsSeenThrough)
{
    tab->Initialize();
    loop.RunFrames(2);
    auto scroll = view->ScrollRect();
    ASSERT_TRUE(scroll);
    // The list seen through a window that ends 300 above the foot of its own rectangle.
    auto window = Engine::SceneObject::Create("Window", Handle<Engine::SceneObject>(&scroll->Owner()));
    auto rect = window->AddComponent<Engine::Ui::RectTransform>();
    // The anchors stretch the window over its parent, so the size delta is a difference from the
    // parent's size: a parent 1000 high gives a window of 700. With the pivot at the top edge and
    // no offset, all 300 come off the foot; a centred pivot would take 150 from each end.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta({0, -300});
    rect->SetAnchoredPosition({0, 0});
    // From here on the scroll view is seen through the new window, so the section's top is
    // compared with this rectangle and not with the scroll view's own.
    scroll->SetViewport(rect);

    tab->ScrollToSection(ShopSectionKind::Gold);
    loop.RunFrames(30);
    const auto top = [](const Engine::Ui::RectTransform& of) { return of.LocalToWorld({0, of.LocalRect().YMax()}).Y; };
    EXPECT_NEAR(top(*Section<Quellmark::Shop::GoldShopSection>()->Owner().GetComponent<Engine::Ui::RectTransform>()),
                top(*rect), 1.0f);
}

TEST_F(ShopTabTest, ABundleAsksHowManyBuysThatManyAndShowsTheirSumOnceAtATime)
{
    tab->Initialize();
    loop.RunFrames(2);
    auto gold = Section<Quellmark::Shop::GoldShopSection>();
    auto stones = Section<Quellmark::Shop::ReinforcementShopSection>();

    // Short of gems: the shop explains (its guide), and nothing is asked.
    shop->affordable = false;
    // The refused tap still records its price: 100 is the unit cost of the first gold bundle in
    // the config table.
    Tap(gold->Cells()[0]->PriceButton());
    EXPECT_EQ(shop->asked, std::vector<std::int32_t>{100});
    EXPECT_FALSE(service->IsVisible<Quellmark::ShopItemQuantityPopupPresenter>());

    shop->affordable = true;
    Tap(gold->Cells()[1]->PriceButton());
    ASSERT_TRUE(service->IsVisible<Quellmark::ShopItemQuantityPopupPresenter>());
    // A second tap of the same section while it asks starts nothing.
    Tap(gold->Cells()[0]->PriceButton());
    // Two price checks in all, from the refused tap and the one now asking. The blocked tap is
    // turned away before it even reaches the price check.
    EXPECT_EQ(shop->asked.size(), 2u);

    ConfirmQuantity(4);
    // Cell 1 sells product 2, and one plus four taps makes five.
    EXPECT_EQ(shop->sold, (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 5}}));
    auto reward = service->GetUi<Quellmark::RewardPopupPresenter>();
    ASSERT_TRUE(reward && reward->IsOpen());
    // Five bundles of 55,000 are shown as a single reward of 275,000, not as five entries.
    ASSERT_EQ(reward->Data().Rewards.size(), 1u);
    EXPECT_EQ(reward->Data().Rewards[0].Type, StageRewardType::Gold);
    EXPECT_EQ(reward->Data().Rewards[0].Amount, 5 * 55000);
    service->CloseUi<Quellmark::RewardPopupPresenter>();
    loop.RunFrames(5);

    // Closing the question buys nothing, and the next tap asks again.
    Tap(stones->Cells()[2]->PriceButton());
    service->GetUi<Quellmark::ShopItemQuantityPopupPresenter>()->OnCloseClicked();
    loop.RunFrames(5);
    // The one sale is still the gold bought above, so closing the question added none.
    EXPECT_EQ(shop->sold.size(), 1u);
    Tap(stones->Cells()[2]->PriceButton());
    ConfirmQuantity(0);
    EXPECT_EQ(shop->sold.back(), (std::pair<std::int32_t, std::int32_t>{-3, 1}));
}

TEST_F(ShopTabTest, GemPackagesShowTheirBonusUntilTheFirstPurchaseAndOneBuysAtATime)
{
    tab->Initialize();
    loop.RunFrames(2);
    auto section = Section<Quellmark::Shop::GemPackageShopSection>();
    const auto& cells = section->Cells();
    ASSERT_EQ(cells.size(), 5u);
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        // Cells 0 to 2 belong to the first grid and have no glow; cells 3 and 4 belong to the
        // second and glow.
        EXPECT_EQ(cells[i]->Owner().Parent()->Id(), i < 3 ? "grid" : "secondGrid") << i;
        EXPECT_EQ(cells[i]->Owner().FindChild("Glow")->IsActiveSelf(), i >= 3) << i;
    }
    auto bonus = cells[0]->Owner().FindChild("Bonus");
    EXPECT_TRUE(bonus->IsActiveSelf());
    // The bonus equals the package's own amount, so the first purchase of the 100 package gives
    // 200, as the reward below shows.
    EXPECT_EQ(bonus->GetComponent<Engine::Ui::Label>()->Text(), "+100");

    Tap(cells[0]->PriceButton());
    // The purchase now hangs on `answer`, which nothing has completed yet, so the section stays
    // busy until the test answers.
    EXPECT_TRUE(section->IsPurchasing());
    Tap(cells[1]->PriceButton());
    EXPECT_EQ(gems->purchases, 1) << "a tap while the spinner is up does nothing";
    gems->answer.TrySetResult(Quellmark::Contracts::IapPurchaseResult::Success("gems_100"));
    loop.RunFrames(5);
    EXPECT_FALSE(section->IsPurchasing());
    auto reward = service->GetUi<Quellmark::RewardPopupPresenter>();
    ASSERT_TRUE(reward && reward->IsOpen());
    EXPECT_EQ(reward->Data().Rewards[0].Amount, 200);
    // The same label object that was visible before is now hidden: the cell is updated in place
    // after a success.
    EXPECT_FALSE(bonus->IsActiveSelf());
    EXPECT_FALSE(cells[0]->Owner().FindChild("FirstPurchase")->IsActiveSelf());
    // The popup has to be gone before the deferred order, or the check that no reward is visible
    // would see this one.
    service->CloseUi<Quellmark::RewardPopupPresenter>();
    loop.RunFrames(5);

    // A deferred order shows no reward.
    Tap(cells[1]->PriceButton());
    gems->answer.TrySetResult({Quellmark::Contracts::IapPurchaseStatus::Deferred, "gems_550", {}});
    loop.RunFrames(5);
    EXPECT_FALSE(service->IsVisible<Quellmark::RewardPopupPresenter>());
    EXPECT_TRUE(cells[1]->Owner().FindChild("Bonus")->IsActiveSelf());

    // Prices and taps follow the store while it is not ready.
    gems->ready = false;
    gems->updated.Invoke();
    EXPECT_FALSE(cells[2]->PriceButton()->Button()->IsInteractable());
}

TEST_F(ShopTabTest, TheDiamondCellTakesTheConfiguredPlaceAmongTodaysGoods)
{
    // Place 0 puts the diamond cell before all the goods; place 3 puts three siblings before it.
    for (const auto slot : {0, 3})
    {
        const auto json = Engine::JsonValue::Parse(
            "{\"_configs\":[{\"AdDiamondLimit\":3,\"DiamondSlotAmount\":10,\"FreeSlotIndex\":" + std::to_string(slot) +
            "}]}");
        // The changed table is registered in a provider of its own, whose contents are then handed
        // to the shared configs under a version one above the current. This comes before
        // Initialize, so the cells are built from the new place.
        Tavrik::DataExtensions::ConfigsProvider settings;
        Quellmark::ConfigTables::AssetFromJson("ShopGlobalConfigs", &json)->RegisterTo(settings);
        configs->UpdateTo(configs->Version() + 1, settings.GetAllConfigs());
        tab->Initialize();
        loop.RunFrames(2);
        auto daily = Section<Quellmark::Shop::DailyShopSection>();
        ASSERT_EQ(daily->PoolCells().size(), 6u);
        EXPECT_EQ(daily->DiamondCell()->Owner().SiblingIndex(), static_cast<std::size_t>(slot));
        // Each round ends with Cleanup, so that the next Initialize lays the cells out anew for
        // the other place.
        tab->Cleanup();
        loop.RunFrames(1);
    }
}

TEST_F(ShopTabTest, ADailyGoodIsAskedAboutOnceAndAResetUnderTheQuestionBuysNothing)
{
    tab->Initialize();
    loop.RunFrames(2);
    auto daily = Section<Quellmark::Shop::DailyShopSection>();
    const auto& cells = daily->PoolCells();

    // A bought good only lets the shop say so.
    shop->bought.insert(2);
    Tap(cells[2]->PriceButton());
    EXPECT_EQ(shop->dailyTries, std::vector<std::int32_t>{2});
    EXPECT_FALSE(service->IsVisible<Quellmark::ShopItemConfirmPopupPresenter>());

    // Confirmed: bought, covered and shown.
    Tap(cells[0]->PriceButton());
    ASSERT_TRUE(service->IsVisible<Quellmark::ShopItemConfirmPopupPresenter>());
    service->GetUi<Quellmark::ShopItemConfirmPopupPresenter>()->OnPurchaseClicked();
    loop.RunFrames(5);
    EXPECT_EQ(shop->dailyTries.back(), 0);
    EXPECT_TRUE(cells[0]->IsSoldOut());
    EXPECT_TRUE(service->IsVisible<Quellmark::RewardPopupPresenter>());
    // Closed here so that the last check of the test cannot mistake this reward for a new one.
    service->CloseUi<Quellmark::RewardPopupPresenter>();
    loop.RunFrames(5);

    // Midnight passes while the question is up: another good stands at that place now.
    Tap(cells[1]->PriceButton());
    // Place 1 now holds item 2 where the question was asked about item 5. The place alone would
    // still look valid, so the item must be compared again after the player confirms.
    shop->lineUp[1] = 2;
    service->GetUi<Quellmark::ShopItemConfirmPopupPresenter>()->OnPurchaseClicked();
    loop.RunFrames(5);
    // The two tries are the refused place 2 and the bought place 0. The changed good never reaches
    // the shop.
    EXPECT_EQ(shop->dailyTries.size(), 2u) << "the new good is not bought at the old one's price";
    EXPECT_FALSE(service->IsVisible<Quellmark::RewardPopupPresenter>());
}

TEST_F(ShopTabTest, AnAdRefreshDrawsTheNewDayFirstAndAnUnfinishedAdRefreshesNothing)
{
    // Set before Initialize, so the section is built with one ad refresh on offer.
    shop->adRefreshes = 1;
    tab->Initialize();
    loop.RunFrames(2);
    auto daily = Section<Quellmark::Shop::DailyShopSection>();
    // Drops whatever was recorded while the tab was being set up, so the list below holds only
    // what the click causes.
    shop->calls.clear();
    auto button = daily->Owner().FindChild("Refresh/ByAd")->GetComponent<Engine::Ui::Button>();
    button->Click();
    loop.RunFrames(2);
    EXPECT_EQ(shop->calls, std::vector<std::string>{"reset"}) << "the day's reset comes before the ad";
    ASSERT_EQ(ads->placements, std::vector<std::string>{"daily_shop_ad_refresh"});
    ads->pending.TrySetResult(false);
    loop.RunFrames(2);
    // Still only the reset: the unfinished ad did not reach TryRefreshByAd, so the one refresh is
    // left for the second click.
    EXPECT_EQ(shop->calls.size(), 1u);
    ASSERT_FALSE(toasts->Shown.empty());

    button->Click();
    loop.RunFrames(2);
    // Completes the source made for the second ad, since each showing replaces `pending`.
    ads->pending.TrySetResult(true);
    loop.RunFrames(2);
    EXPECT_EQ(shop->calls.back(), "refresh");
}

TEST_F(ShopTabTest, AnAmountOfOneShowsNoCountAndLargerOnesAreGrouped)
{
    tab->Initialize();
    loop.RunFrames(2);
    auto cell = Section<Quellmark::Shop::DailyShopSection>()->PoolCells()[0];
    auto amount = cell->Owner().FindChild("IconPlace/Amount")->GetComponent<Engine::Ui::Label>();
    cell->SetAmount(1);
    // A single item leaves the label empty, without an "x1".
    EXPECT_EQ(amount->Text(), "");
    cell->SetAmount(1500);
    EXPECT_EQ(amount->Text(), "x1,500");
}

// A change of language writes every number of the tab as the new language groups it: the daily goods'
// prices and amounts, the bundles', the gem packages' and the relic dig's, beside the names.
TEST_F(ShopTabTest, AChangeOfLanguageWritesEveryNumberOfTheTabInItsForm)
{
    tab->Initialize();
    loop.RunFrames(2);
    struct Case
    {
        const char* Language;
        std::regex Own;
        std::regex Other;
    };
    // Each pattern wants a digit, the separator, exactly three digits and then a non-digit or the
    // end. "1.500" fits the German form and "1,500" the English one, while "1.5000" fits neither.
    // German comes first because the tab starts with comma grouping, so both rounds bring a real
    // change.
    const std::vector<Case> cases{
        {"de", std::regex(R"(\d\.\d{3}(\D|$))"), std::regex(R"(\d,\d{3}(\D|$))")},
        {"en", std::regex(R"(\d,\d{3}(\D|$))"), std::regex(R"(\d\.\d{3}(\D|$))")},
    };
    for (const auto& c : cases)
    {
        localization->Switch(c.Language);
        loop.RunFrames(2);
        int own = 0;
        for (const auto& label : root->GetComponentsInChildren<Engine::Ui::Label>())
        {
            EXPECT_FALSE(std::regex_search(label->Text(), c.Other))
                << label->Owner().Parent()->Parent()->Parent()->Name() << "/"
                << label->Owner().Parent()->Parent()->Name() << "/" << label->Owner().Parent()->Name() << "/"
                << label->Owner().Name() << ": " << label->Text();
            // Counts labels, not numbers: a label with two grouped numbers adds one.
            own += std::regex_search(label->Text(), c.Own) ? 1 : 0;
        }
        // Without this minimum, a tab whose labels were empty or showed only small numbers would
        // pass the check above.
        EXPECT_GE(own, 4) << "the tab shows numbers of a thousand and more";
    }
    // The grouping is set by a free function and not through the fixture, so it is put back for
    // the tests that follow. The loop uses only EXPECT, which does not leave the test, so a failed
    // check still gets here.
    Engine::SetGroupedNumberCulture(Engine::InvariantCulture);
}

TEST_F(ShopTabTest, TheRelicRatesListEveryRelicThatCanBeDrawnByItsShareOfTheWeights)
{
    using Quellmark::RelicGachaConfig;
    // The weights add up to 100, so each share equals its weight: 30 of 100 is 30 percent. Relic 3
    // has no weight and is left out, which makes three rows of four. Relic 999 has no config row
    // but is still listed.
    shop->relicRows = {RelicGachaConfig{1, 50}, RelicGachaConfig{2, 30}, RelicGachaConfig{999, 20},
                       RelicGachaConfig{3, 0}};
    Quellmark::Shop::RelicGachaProbabilityDataSource source(shop, configs, localization);
    const auto rows = source.BuildItems();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FLOAT_EQ(rows[0].Probability, 50.0f);
    EXPECT_FLOAT_EQ(rows[1].Probability, 30.0f);
    EXPECT_FLOAT_EQ(rows[2].Probability, 20.0f);
    EXPECT_FALSE(rows[0].IconAddress.empty());
    EXPECT_EQ(rows[0].Label, localization->Get(configs->GetConfig<Quellmark::RelicConfig>(1).NameKey));
    // A relic without a row is named by its id and has no icon.
    EXPECT_NE(rows[2].Label.find("999"), std::string::npos) << rows[2].Label;
    EXPECT_TRUE(rows[2].IconAddress.empty());

    // With a total weight of zero there are no shares to work out, and the list is empty. The same
    // source gives the new answer, so it reads the shop's rows at each BuildItems.
    shop->relicRows = {RelicGachaConfig{1, 0}, RelicGachaConfig{2, 0}};
    EXPECT_TRUE(source.BuildItems().empty());
}

TEST_F(ShopTabTest, TheDigClosesItselfWithinItsTimeLimitOrAtOnceOnSkip)
{
    auto open = service->OpenUiAsync<Quellmark::Shop::RelicExcavationPopupPresenter>();
    loop.RunFrames(3);
    auto dig = open.Result();
    ASSERT_TRUE(dig && dig->IsOpen());
    // With the three frames above this is a little over one second.
    loop.RunFrames(60);
    EXPECT_TRUE(dig->IsOpen()) << "not before its clip ends";
    // 163 frames in all, about 2.7 s, which is past the limit of 2.5 s or 150 frames.
    loop.RunFrames(100);
    EXPECT_FALSE(dig->IsOpen()) << "2.5 s at the most";

    (void)service->OpenUiAsync<Quellmark::Shop::RelicExcavationPopupPresenter>();
    loop.RunFrames(3);
    // The handle from the first opening is open again, so the popup is reused and not built anew.
    // The value set further down relies on this.
    ASSERT_TRUE(dig->IsOpen());
    // This local `view` hides the fixture's member of the same name, which is the tab's view.
    auto view = dig->Owner().GetComponent<Quellmark::Shop::RelicExcavationPopupView>();
    view->OnSkipClicked();
    loop.RunFrames(2);
    EXPECT_FALSE(dig->IsOpen());

    // The template may set another time limit, as it sets any of the view's values.
    const auto* type = Engine::TemplateClasses::Find("RelicExcavationPopupView");
    ASSERT_TRUE(type);
    const auto* limit = type->FindValue("maxDurationMs");
    ASSERT_TRUE(limit);
    // The value is set on the live view in milliseconds: 500 are 30 frames. The 43 frames run
    // after the next opening pass that limit but stay well below the usual one.
    limit->Set(*view, 500);
    (void)service->OpenUiAsync<Quellmark::Shop::RelicExcavationPopupPresenter>();
    loop.RunFrames(3);
    ASSERT_TRUE(dig->IsOpen());
    loop.RunFrames(40);
    EXPECT_FALSE(dig->IsOpen()) << "0.5 s";
}

} // namespace

// This test and those after it stand outside the unnamed namespace, whose fixture and
// using-declarations stay visible to the rest of the file.
TEST_F(ShopTabTest, TheEventShopSubTabShowsThePanelInPlaceOfTheSectionsAndTheGuideBringsTheSectionsBack)
{
    tab->Initialize();
    loop.RunFrames(2);
    auto panel = root->GetComponentInChildren<Quellmark::Ui::EventShopPanel>(true);
    ASSERT_TRUE(panel);
    // The panel exists from the start but is inactive, so it is found only because the search
    // includes inactive objects.
    EXPECT_FALSE(panel->Owner().IsActiveInHierarchy());

    tab->SelectSubTab(ShopTabPresenter::SubTab::EventShop);
    loop.RunFrames(2);
    EXPECT_TRUE(root->IsActiveInHierarchy()) << "the tab keeps its root, which holds the panel";
    EXPECT_TRUE(panel->Owner().IsActiveInHierarchy());
    EXPECT_TRUE(panel->IsInitialized());
    EXPECT_FALSE(view->ScrollRect()->Owner().IsActiveSelf());

    // The guide has to leave the event shop before it can glide, as the list it scrolls is hidden
    // there.
    tab->ScrollToSection(ShopSectionKind::Gold);
    loop.RunFrames(2);
    EXPECT_EQ(tab->CurrentSubTab(), ShopTabPresenter::SubTab::Shop);
    EXPECT_TRUE(view->ScrollRect()->Owner().IsActiveInHierarchy());
    EXPECT_FALSE(panel->Owner().IsActiveInHierarchy());
    // Called here, ahead of the destructor, so that the panel can be seen to be released along
    // with the tab.
    tab->Cleanup();
    EXPECT_FALSE(panel->IsInitialized());
}

// The gold refresh names its coin once: the price carries the inline coin, so the button's own icon
// must be another picture.
// Each section's title stands inside the red face of its ribbon. The ribbon's art keeps its borders at
// their own size however wide or tall it is drawn: its face starts 60 in from either end, 14 below its
// top and ends 38 above its bottom.
TEST_F(ShopTabTest, EverySectionsTitleStandsInsideItsRibbonsFace)
{
    tab->Initialize();
    loop.RunFrames(2);
    // Corners 0 and 2 are opposite ones, the lowest and the highest in both axes. That makes them
    // the bounds of the rectangle as long as it is not rotated.
    const auto bounds = [](const Engine::SceneObject& object) {
        const auto corners = object.GetComponent<Engine::Ui::RectTransform>()->WorldCorners();
        return Engine::Rect::FromMinMax({corners[0].X, corners[0].Y}, {corners[2].X, corners[2].Y});
    };
    int titles = 0;
    for (const auto& image : root->GetComponentsInChildren<Engine::Ui::Image>(true))
    {
        if (image->Owner().Name() != "Ribbon")
            continue;
        // The title is found through the ribbon's parent, so every ribbon needs a "Caption" under
        // the same parent.
        const auto caption = image->Owner().ParentObject()->FindChild("Caption");
        ASSERT_TRUE(caption);
        const auto ribbon = bounds(image->Owner());
        // Y grows upwards, so the 38 belong to the lower edge and the 14 to the upper. A ribbon
        // from 0 to 100 has its face from 38 to 86.
        const auto face =
            Engine::Rect::FromMinMax({ribbon.X + 60, ribbon.Y + 38}, {ribbon.XMax() - 60, ribbon.YMax() - 14});
        const auto title = bounds(*caption);
        EXPECT_TRUE(title.X >= face.X && title.XMax() <= face.XMax() && title.Y >= face.Y &&
                    title.YMax() <= face.YMax())
            << image->Owner().ParentObject()->ParentObject()->Name() << ": title " << title.Y << ".." << title.YMax()
            << " on a face " << face.Y << ".." << face.YMax();
        ++titles;
    }
    // The count keeps the loop from passing with nothing checked, for example if the ribbons had
    // another name.
    EXPECT_EQ(titles, 5) << "the daily, gold, stone, gem and relic sections";
}

TEST_F(ShopTabTest, TheGoldRefreshButtonShowsItsCoinOnce)
{
    tab->Initialize();
    loop.RunFrames(2);
    auto daily = Section<Quellmark::Shop::DailyShopSection>();
    auto button = daily->Owner().FindChild("Refresh/ByGold");
    ASSERT_TRUE(button);
    // Counts the coin in both forms it can take: as the sprite of an active image and as an inline
    // icon named in a label's text. Images that are hidden or have no sprite do not count.
    int coins = 0;
    for (const auto& image : button->GetComponentsInChildren<Engine::Ui::Image>())
        if (image->Owner().IsActiveInHierarchy() && image->Sprite() && image->Sprite()->Name == "icon_gold")
            ++coins;
    // The search resumes one character past each hit, so a text that names the coin twice counts
    // twice.
    for (const auto& label : button->GetComponentsInChildren<Engine::Ui::Label>())
        for (std::size_t at = label->Text().find("icon_gold"); at != std::string::npos;
             at = label->Text().find("icon_gold", at + 1))
            ++coins;
    EXPECT_EQ(coins, 1) << "one coin on the gold refresh button, in its price";
}
