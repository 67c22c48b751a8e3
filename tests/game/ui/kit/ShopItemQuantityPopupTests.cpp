// The shop's quantity question as the game builds it: the real template, art, theme and texts.

#include "KitScreenTest.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/contracts/lobby/ISkillDetailPopup.h"
#include "game/shop/support/NeutralShop.h"
#include "game/ui/kit/questions/ShopItemConfirmPopupPresenter.h"
#include "game/ui/kit/questions/ShopItemConfirmPopupView.h"
#include "game/ui/kit/questions/ShopItemQuantityPopupPresenter.h"
#include "game/ui/kit/questions/ShopItemQuantityPopupView.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/CurrencySpriteHelper.h"

#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Quellmark::ShopItemQuantityData;
using Quellmark::ShopItemQuantityPopupPresenter;
using Quellmark::ShopItemQuantityPopupView;
using Quellmark::StageRewardType;
namespace Quantity = Quellmark::ShopItemQuantity;

// Buys as many as its balance allows, by the unit cost it is asked about.
class BalanceShop final : public Testing::NeutralShop
{
public:
    // Whole-number division drops the remainder, so a balance of 2100 at a unit cost of 300 gives
    // 7. The clamp holds the answer between 1 and 99, which means a balance too small for even one
    // still answers 1. A unit cost of zero or less is counted as 1, so the division cannot fail.
    std::int32_t GetMaxPurchasableQuantity(StageRewardType, std::int32_t unitCost) override
    {
        // Kept so that a test can see which price reached the shop.
        asked = unitCost;
        return std::clamp(balance / std::max(1, unitCost), 1, 99);
    }
    std::int32_t balance = 0;
    std::int32_t asked = 0;
};

TEST(ShopItemQuantityTest, TheCountStaysWithinOneAndTheMostThePlayerMayBuy)
{
    BalanceShop shop;
    shop.balance = 2100;
    ShopItemQuantityData data;
    data.CostType = StageRewardType::Gem;
    data.CostAmount = 300;
    // The opener's own limit, or else what the balance buys, or 1 with no shop to ask.
    data.MaxQuantity = 5;
    // The balance would buy 7, so a result of 5 can only come from the opener's limit.
    EXPECT_EQ(Quantity::MaxOf(data, &shop), 5);
    data.MaxQuantity = 0;
    // A limit of 0 counts as none set, so the shop is asked: 2100 / 300 = 7.
    EXPECT_EQ(Quantity::MaxOf(data, &shop), 7);
    EXPECT_EQ(shop.asked, 300);
    EXPECT_EQ(Quantity::MaxOf(data, nullptr), 1);

    struct Case
    {
        std::int32_t quantity, delta, max, expected;
    };
    // The rows cover a step down at the floor, a plain step up, a step up at the ceiling, a plain
    // step down, and a maximum of 0, which still leaves a count of 1.
    for (const auto& c : std::vector<Case>{{1, -1, 7, 1}, {1, 1, 7, 2}, {7, 1, 7, 7}, {3, -1, 7, 2}, {1, 1, 0, 1}})
        EXPECT_EQ(Quantity::Step(c.quantity, c.delta, c.max), c.expected)
            << c.quantity << " " << c.delta << " " << c.max;
}

TEST(ShopItemQuantityTest, TheTotalIsTheResolversOrTheUnitPriceTimesTheCountHeldAtTheLargestNumber)
{
    Engine::LifetimeToken life;
    ShopItemQuantityData data;
    data.CostAmount = 300;
    EXPECT_EQ(Quantity::TotalCost(data, 4), 1200);
    data.CostAmount = 1'000'000'000;
    // 3 x 1,000,000,000 does not fit in 32 bits. The total has to stop at the largest value and
    // not wrap round to a negative price.
    EXPECT_EQ(Quantity::TotalCost(data, 3), 2'147'483'647);
    // A discount for bulk: the first one at full price, the rest at half.
    data.TotalCostResolver = {life, [](std::int32_t quantity) { return 100 + (quantity - 1) * 50; }};
    // 100 + 4 x 50 = 300. The unit price is still a thousand million here, so the resolver
    // replaces the multiplication and is not added to it.
    EXPECT_EQ(Quantity::TotalCost(data, 5), 300);
}

class ShopItemQuantityPopupTest : public Testing::KitScreenTest
{
protected:
    ShopItemQuantityPopupTest() { UseRewardIcons(); }

    // Opens the popup through the UI service and points the fixture's view at it. Tests have to
    // call this before they touch the view, and each further call moves the view to the newest
    // popup.
    Handle<ShopItemQuantityPopupPresenter> Open(ShopItemQuantityData data)
    {
        auto open = service->OpenUiAsync<ShopItemQuantityPopupPresenter>(std::move(data));
        // The opening completes only as frames run, so the loop is driven by hand. The bound of 10
        // keeps an opening that never completes from looping forever.
        for (int i = 0; i < 10 && !open.IsCompleted(); ++i)
            loop.RunFrame();
        auto popup = open.Result();
        view = popup->Owner().GetComponent<ShopItemQuantityPopupView>();
        loop.RunFrames(40);
        return popup;
    }

    Handle<ShopItemQuantityPopupView> view;
};

TEST_F(ShopItemQuantityPopupTest, MinusAndPlusMoveTheCountAndTheTotalAndBuyingHandsTheCountOn)
{
    Engine::LifetimeToken life;
    std::vector<std::int32_t> bought;
    // The whole purchase runs once per language, so the list of bought counts gains one entry each
    // time round.
    for (const char* code : {"ko", "de"})
    {
        UseLanguage(code);
        ShopItemQuantityData data;
        data.RewardType = StageRewardType::Gold;
        data.RewardAmount = 1000;
        data.CustomDisplayName = localization->Get("ui.common.buy");
        data.CostType = StageRewardType::Gem;
        data.CostAmount = 300;
        // A limit above zero is used as it stands, so the counts below do not depend on any shop's
        // balance.
        data.MaxQuantity = 3;
        data.OnConfirm = {life, [&bought](std::int32_t quantity) { bought.push_back(quantity); }};
        auto popup = Open(data);
        EXPECT_EQ(view->QuantityText()->Text(), "1");
        view->MinusButton()->Click();
        // The count starts at 1, and a minus there changes nothing.
        EXPECT_EQ(popup->Quantity(), 1);
        // Five taps from 1 with a limit of 3 go 2, 3, and then stay at 3.
        for (int i = 0; i < 5; ++i)
            view->PlusButton()->Click();
        EXPECT_EQ(popup->Quantity(), 3);
        EXPECT_EQ(view->QuantityText()->Text(), "3");
        // 3 x 300 = 900, written the way the shared cost formatter writes it, so the check does
        // not repeat the format.
        EXPECT_EQ(view->CostText()->Text(), Quellmark::CurrencySpriteHelper::FormatCost(StageRewardType::Gem, 900));
        view->MinusButton()->Click();
        // One step back gives 2 x 300 = 600, and this count of 2 is what the purchase below hands
        // on.
        EXPECT_EQ(view->CostText()->Text(), Quellmark::CurrencySpriteHelper::FormatCost(StageRewardType::Gem, 600));
        Screenshot(std::string("kit-quantity-question-") + code);
        view->PurchaseButton()->Click();
        // No frame runs between the click and this check, so the popup has to count as closed
        // within the click itself.
        EXPECT_FALSE(popup->IsOpen());
        loop.RunFrames(30);
    }
    // One purchase of 2 for each of the two languages. The taps on minus and plus alone never
    // reached the callback.
    EXPECT_EQ(bought, (std::vector<std::int32_t>{2, 2}));

    // Opened again, the count starts at 1; a tap beside the panel buys nothing.
    ShopItemQuantityData again;
    again.CostType = StageRewardType::Gem;
    again.CostAmount = 300;
    again.MaxQuantity = 3;
    again.OnConfirm = {life, [&bought](std::int32_t quantity) { bought.push_back(quantity); }};
    auto popup = Open(again);
    EXPECT_EQ(popup->Quantity(), 1);
    view->BackgroundButton()->Click();
    EXPECT_FALSE(popup->IsOpen());
    // Still the two purchases made in the loop above.
    EXPECT_EQ(bought.size(), 2u);
}

// The skills that a tap on a skill on sale asks to show.
class RecordingSkillPages final : public Quellmark::Contracts::ISkillDetailPopup
{
public:
    // Ids in the order they were asked for, so a test can check the sequence as well as the
    // content.
    std::vector<std::int32_t> Shown;
    void Show(std::int32_t skillConfigId) override { Shown.push_back(skillConfigId); }
};

// A skill asked about, once or by the count, opens its page of the skill collection on a tap of its icon.
TEST_F(ShopItemQuantityPopupTest, ATapOnTheSkillAskedAboutOpensItsPage)
{
    auto pages = std::make_shared<RecordingSkillPages>();
    // The binding is held outside the test object, which is why the last line of this test takes
    // it away again.
    Tavrik::Services::MainInstaller::Bind<Quellmark::Contracts::ISkillDetailPopup>(
        std::static_pointer_cast<Quellmark::Contracts::ISkillDetailPopup>(pages));
    Quellmark::ShopItemConfirmData once;
    once.RewardKind = Quellmark::DailyShopRewardKind::Skill;
    once.RewardId = 104;
    once.RewardAmount = 1;
    once.CostType = StageRewardType::Gem;
    once.CostAmount = 100;
    // Opened by hand because the fixture's helper handles only the quantity popup. The wait for
    // completion is the same.
    auto open = service->OpenUiAsync<Quellmark::ShopItemConfirmPopupPresenter>(once);
    for (int i = 0; i < 10 && !open.IsCompleted(); ++i)
        loop.RunFrame();
    auto question = open.Result()->Owner().GetComponent<Quellmark::ShopItemConfirmPopupView>();
    loop.RunFrames(40);
    // The tap target is a button found on or below the icon's own object, so the click goes
    // through the icon and not through the popup's other buttons.
    question->RewardIcon()->Owner().GetComponentInChildren<Engine::Ui::Button>()->Click();
    question->CloseButton()->Click();
    loop.RunFrames(30);

    ShopItemQuantityData many;
    many.RewardKind = Quellmark::DailyShopRewardKind::Skill;
    many.RewardId = 203;
    many.RewardAmount = 1;
    many.CostType = StageRewardType::Gem;
    many.CostAmount = 100;
    many.MaxQuantity = 3;
    Open(many);
    view->RewardIcon()->Owner().GetComponentInChildren<Engine::Ui::Button>()->Click();
    // 104 came from the single question and 203 from the one with a count. Both hand on the reward
    // id unchanged as the skill to show.
    EXPECT_EQ(pages->Shown, (std::vector<std::int32_t>{104, 203}));
    Tavrik::Services::MainInstaller::Clean<Quellmark::Contracts::ISkillDetailPopup>();
}

} // namespace
