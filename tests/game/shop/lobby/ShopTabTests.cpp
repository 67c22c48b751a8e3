// The shop tab as the game builds it: the real templates, art, texts and config rows over scripted
// shop and gem package services, in an offscreen window on virtual time.

#include "engine/async/CompletionSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/contracts/shop/IGemPackageService.h"
#include "game/data/configs/ConfigTables.h"
#include "game/shop/lobby/ui/FixedShopCellView.h"
#include "game/shop/lobby/ui/GemPackageCellView.h"
#include "game/shop/lobby/ui/GemPackageShopSection.h"
#include "game/shop/lobby/ui/GoldShopSection.h"
#include "game/shop/lobby/ui/ReinforcementShopSection.h"
#include "game/shop/lobby/ui/ShopTabPresenter.h"
#include "game/shop/lobby/ui/ShopTabView.h"
#include "game/shop/support/NeutralShop.h"
#include "game/ui/kit/KitScreenTest.h"
#include "game/ui/kit/questions/ShopItemQuantityPopupPresenter.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"
#include "game/ui/kit/shop/PriceButtonView.h"

#include <gtest/gtest.h>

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
    bool CanAffordPurchase(StageRewardType, std::int32_t unitCost) override
    {
        asked.push_back(unitCost);
        return affordable;
    }
    std::int32_t GetMaxPurchasableQuantity(StageRewardType, std::int32_t) override { return 9; }
    bool TryPurchaseGold(std::int32_t productId, std::int32_t quantity) override
    {
        sold.push_back({productId, quantity});
        return true;
    }
    bool TryPurchaseReinforcementStone(std::int32_t productId, std::int32_t quantity) override
    {
        sold.push_back({-productId, quantity});
        return true;
    }

    bool affordable = true;
    std::vector<std::int32_t> asked;
    std::vector<std::pair<std::int32_t, std::int32_t>> sold;
};

// Gem packages whose store answers when the test says so; a package's bonus is used by a success.
class ScriptedGemPackages final : public Quellmark::Contracts::IGemPackageService
{
public:
    const std::vector<Quellmark::IapProductConfig>& Packages() const override { return packages; }
    bool IsIapReady() const override { return ready; }
    void SubscribeProductsUpdated(Engine::Callback<void()> callback) override { updated.Add(std::move(callback)); }
    void UnsubscribeProductsUpdated(const Engine::Callback<void()>& callback) override { updated.Remove(callback); }
    std::string GetLocalizedPrice(const std::string& productId) const override
    {
        return ready ? "$" + productId : std::string();
    }
    bool IsFirstPurchaseAvailable(const std::string& productId) const override
    {
        return std::ranges::find(bought, productId) == bought.end();
    }
    bool ConsumeFirstPurchase(const std::string&) override { return false; }
    Engine::Task<Quellmark::Contracts::IapPurchaseResult> PurchaseAsync(std::string productId) override
    {
        ++purchases;
        auto result = co_await answer.Task();
        answer = {};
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

class ShopTabTest : public Testing::KitScreenTest
{
protected:
    ShopTabTest()
    {
        UseRewardIcons();
        for (const char* table : {"GoldShopConfigs", "ReinforcementStoneShopConfigs"})
        {
            auto json = catalog->LoadAsync<Engine::JsonValue>(std::string("Configs/") + table);
            loop.RunFrames(2);
            Quellmark::ConfigTables::AssetFromJson(table, json.Result().Get().get())->RegisterTo(*configs);
        }
        MainInstaller::Bind<Quellmark::Contracts::IShopService>(
            std::static_pointer_cast<Quellmark::Contracts::IShopService>(shop));
        MainInstaller::Bind<Quellmark::Contracts::IGemPackageService>(
            std::static_pointer_cast<Quellmark::Contracts::IGemPackageService>(gems));
        MainInstaller::Bind<Tavrik::UiService::IUiService>(
            std::static_pointer_cast<Tavrik::UiService::IUiService>(service));
        gems->packages = {Package("gems_100", 100), Package("gems_550", 550), Package("gems_1200", 1200),
                          Package("gems_2500", 2500), Package("gems_6500", 6500)};

        canvas = Engine::SceneObject::Create("Canvas");
        canvas->AddComponent<Engine::Ui::Canvas>();
        auto host = Engine::SceneObject::Create("Host", canvas);
        host->AddComponent<Engine::Ui::RectTransform>()->SetSizeDelta({1440, 2560});
        auto instance = catalog->InstantiateAsync("shop/tab/ShopTab", host);
        loop.RunFrames(2);
        root = instance.Result();
        tab = root->GetComponent<ShopTabPresenter>();
        view = root->GetComponent<Quellmark::Shop::ShopTabView>();
    }
    ~ShopTabTest() override
    {
        tab->Cleanup();
        canvas->Destroy();
        scenes.DestroyDoomed();
    }

    template <typename T>
    Handle<T> Section() const
    {
        return root->GetComponentInChildren<T>(true);
    }

    // Taps a cell's price and lets the flow run to its first question.
    void Tap(const Handle<Quellmark::PriceButtonView>& price)
    {
        price->Button()->Click();
        loop.RunFrames(3);
    }

    void ConfirmQuantity(int plusTaps)
    {
        auto popup = service->GetUi<Quellmark::ShopItemQuantityPopupPresenter>();
        ASSERT_TRUE(popup);
        for (int i = 0; i < plusTaps; ++i)
            popup->OnPlusClicked();
        popup->OnPurchaseClicked();
        loop.RunFrames(5);
    }

    std::shared_ptr<ScriptedShop> shop = std::make_shared<ScriptedShop>();
    std::shared_ptr<ScriptedGemPackages> gems = std::make_shared<ScriptedGemPackages>();
    Handle<Engine::SceneObject> canvas;
    Handle<Engine::SceneObject> root;
    Handle<ShopTabPresenter> tab;
    Handle<Quellmark::Shop::ShopTabView> view;
};

TEST_F(ShopTabTest, EveryEntryBuildsEachSectionsCellsAfreshAndEveryExitLetsThemGo)
{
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
        EXPECT_TRUE(gold->Cells().empty());
    }
}

TEST_F(ShopTabTest, TheGuideGlidesToTheSectionThatSellsWhatIsMissingInFourTenthsOfASecond)
{
    tab->Initialize();
    loop.RunFrames(2);
    auto scroll = view->ScrollRect();
    ASSERT_TRUE(scroll);
    ASSERT_FLOAT_EQ(scroll->VerticalPosition(), 1.0f);

    // The gems are the last section, below the last reachable offset: the glide ends at the bottom.
    tab->ScrollToSection(ShopSectionKind::Gem);
    loop.RunFrames(12);
    const float halfway = scroll->VerticalPosition();
    EXPECT_LT(halfway, 1.0f);
    EXPECT_GT(halfway, 0.0f) << "still gliding after a fifth of a second";
    loop.RunFrames(14);
    EXPECT_NEAR(scroll->VerticalPosition(), 0.0f, 1e-4f);

    // The stones' top edge meets the window's.
    tab->ScrollToSection(ShopSectionKind::Reinforcement);
    loop.RunFrames(30);
    auto stones =
        Section<Quellmark::Shop::ReinforcementShopSection>()->Owner().GetComponent<Engine::Ui::RectTransform>();
    auto window = scroll->Owner().GetComponent<Engine::Ui::RectTransform>();
    const auto stonesTop = stones->LocalToWorld({0, stones->LocalRect().YMax()});
    const auto windowTop = window->LocalToWorld({0, window->LocalRect().YMax()});
    EXPECT_NEAR(stonesTop.Y, windowTop.Y, 1.0f);

    tab->ScrollToSection(ShopSectionKind::Gold);
    loop.RunFrames(30);
    EXPECT_NEAR(scroll->VerticalPosition(), 1.0f, 1e-4f) << "the first section sits at the top";

    // A kind that no section sells leaves the list where it is.
    tab->ScrollToSection(static_cast<ShopSectionKind>(7));
    loop.RunFrames(30);
    EXPECT_NEAR(scroll->VerticalPosition(), 1.0f, 1e-4f);
    EXPECT_EQ(tab->CurrentSubTab(), ShopTabPresenter::SubTab::Shop);
}

TEST_F(ShopTabTest, ABundleAsksHowManyBuysThatManyAndShowsTheirSumOnceAtATime)
{
    tab->Initialize();
    loop.RunFrames(2);
    auto gold = Section<Quellmark::Shop::GoldShopSection>();
    auto stones = Section<Quellmark::Shop::ReinforcementShopSection>();

    // Short of gems: the shop explains (its guide), and nothing is asked.
    shop->affordable = false;
    Tap(gold->Cells()[0]->PriceButton());
    EXPECT_EQ(shop->asked, std::vector<std::int32_t>{100});
    EXPECT_FALSE(service->IsVisible<Quellmark::ShopItemQuantityPopupPresenter>());

    shop->affordable = true;
    Tap(gold->Cells()[1]->PriceButton());
    ASSERT_TRUE(service->IsVisible<Quellmark::ShopItemQuantityPopupPresenter>());
    // A second tap of the same section while it asks starts nothing.
    Tap(gold->Cells()[0]->PriceButton());
    EXPECT_EQ(shop->asked.size(), 2u);

    ConfirmQuantity(4);
    EXPECT_EQ(shop->sold, (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 5}}));
    auto reward = service->GetUi<Quellmark::RewardPopupPresenter>();
    ASSERT_TRUE(reward && reward->IsOpen());
    ASSERT_EQ(reward->Data().Rewards.size(), 1u);
    EXPECT_EQ(reward->Data().Rewards[0].Type, StageRewardType::Gold);
    EXPECT_EQ(reward->Data().Rewards[0].Amount, 5 * 55000);
    service->CloseUi<Quellmark::RewardPopupPresenter>();
    loop.RunFrames(5);

    // Closing the question buys nothing, and the next tap asks again.
    Tap(stones->Cells()[2]->PriceButton());
    service->GetUi<Quellmark::ShopItemQuantityPopupPresenter>()->OnCloseClicked();
    loop.RunFrames(5);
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
        EXPECT_EQ(cells[i]->Owner().Parent()->Id(), i < 3 ? "grid" : "secondGrid") << i;
        EXPECT_EQ(cells[i]->Owner().FindChild("Glow")->IsActiveSelf(), i >= 3) << i;
    }
    auto bonus = cells[0]->Owner().FindChild("Bonus");
    EXPECT_TRUE(bonus->IsActiveSelf());
    EXPECT_EQ(bonus->GetComponent<Engine::Ui::Label>()->Text(), "+100");

    Tap(cells[0]->PriceButton());
    EXPECT_TRUE(section->IsPurchasing());
    Tap(cells[1]->PriceButton());
    EXPECT_EQ(gems->purchases, 1) << "a tap while the spinner is up does nothing";
    gems->answer.TrySetResult(Quellmark::Contracts::IapPurchaseResult::Success("gems_100"));
    loop.RunFrames(5);
    EXPECT_FALSE(section->IsPurchasing());
    auto reward = service->GetUi<Quellmark::RewardPopupPresenter>();
    ASSERT_TRUE(reward && reward->IsOpen());
    EXPECT_EQ(reward->Data().Rewards[0].Amount, 200);
    EXPECT_FALSE(bonus->IsActiveSelf());
    EXPECT_FALSE(cells[0]->Owner().FindChild("FirstPurchase")->IsActiveSelf());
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

} // namespace
