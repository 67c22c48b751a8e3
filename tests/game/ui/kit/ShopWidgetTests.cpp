/*
 * Puts the price button and the package cell, built from their real templates, through the prices
 * they can show and checks the text, the art and whether taps get through. Both fixtures start the
 * load in the constructor, run the loop and keep handles to the root and its view, so each test
 * works on a fresh widget. The tests drive the view's setters and read the outcome back from the
 * scene, by child path, sprite name or number of clicks heard.
 */
#include "KitScreenTest.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/shop/PriceButtonView.h"
#include "game/ui/kit/shop/ShopCellView.h"

#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Quellmark::Price;
using Quellmark::PriceButtonView;
using Quellmark::PriceKind;
using Quellmark::StageRewardType;

class PriceButtonTest : public Testing::KitScreenTest
{
public:
    const Engine::LifetimeToken& Lifetime() const { return _life; }

protected:
    PriceButtonTest()
    {
        auto instance = catalog->InstantiateAsync("kit/PriceButton");
        // The load is asynchronous, so the loop has to run before Result is read.
        loop.RunFrames(2);
        root = instance.Result();
        view = root->GetComponent<PriceButtonView>();
    }
    ~PriceButtonTest() override
    {
        // A destructor's body runs before the members and the base fixture go, so the widget is
        // destroyed while the loop, the catalog and the token still exist.
        root->Destroy();
        scenes.DestroyDoomed();
    }

    std::string Shown() const { return root->FindChild("Face/Price")->GetComponent<Engine::Ui::Label>()->Text(); }
    std::string Art() const { return view->Button()->TargetImage()->Sprite()->Name; }

    Engine::LifetimeToken _life;
    Handle<Engine::SceneObject> root;
    Handle<PriceButtonView> view;
};

TEST_F(PriceButtonTest, EachKindShowsItsTextOnItsArtAndOnlyPayablePricesTakeTaps)
{
    struct Case
    {
        Price price;
        std::string text;
        std::string art;
        bool takesTaps;
    };
    // A kind that a newer server may send: shown as nothing to pay for.
    Price unknown;
    unknown.Kind = static_cast<PriceKind>(9);
    const std::vector<Case> cases{
        {Price::Of(StageRewardType::Gold, 12500), "<sprite name=\"icon_gold\">12,500", "button_blue", true},
        {Price::Of(StageRewardType::Gem, 300), "<sprite name=\"icon_gem\">300", "button_blue", true},
        {Price::Of(StageRewardType::Gem, 9800, false), "<sprite name=\"icon_gem\">9,800", "button_grey", false},
        {Price::Ad("2/3"), "<sprite name=\"icon_ads\">2/3", "button_violet", true},
        {Price::Store("₩12,000"), "₩12,000", "button_gold", true},
        {Price::Free(), "무료", "button_green", true},
        {Price::SoldOut(), "품절", "button_grey", false},
        {unknown, "", "button_grey", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // One view takes all the cases in turn, so each price must also undo the one before: green
        // after gold, grey after green.
        view->SetPrice(c.price);
        EXPECT_EQ(Shown(), c.text);
        EXPECT_EQ(Art(), c.art);
        EXPECT_EQ(view->TakesTaps(), c.takesTaps);
        EXPECT_EQ(view->Button()->IsInteractable(), c.takesTaps);
    }
}

TEST_F(PriceButtonTest, ASoldOutCellThatComesBackOnSaleTakesTapsAgain)
{
    int clicks = 0;
    view->Button()->AddListener({this, [&clicks] { ++clicks; }});
    view->SetPrice(Price::SoldOut());
    // This click must not count. The final count of 1 covers both clicks, and only the one after
    // the gold price may arrive.
    view->Button()->Click();
    view->SetPrice(Price::Of(StageRewardType::Gold, 100));
    view->Button()->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Art(), "button_blue");
}

} // namespace

namespace {

class ShopCellTest : public Testing::KitScreenTest
{
public:
    const Engine::LifetimeToken& Lifetime() const { return _life; }

protected:
    ShopCellTest()
    {
        auto instance = catalog->InstantiateAsync("kit/PackageCell");
        loop.RunFrames(2);
        root = instance.Result();
        cell = root->GetComponent<Quellmark::ShopCellView>();
        // Listens to the cell's own event, while the tests click the price button inside it, so a
        // count also proves that the cell passes the button's click on.
        cell->Clicked.Add({this, [this] { ++clicks; }});
    }
    ~ShopCellTest() override
    {
        root->Destroy();
        scenes.DestroyDoomed();
    }

    // Asks for the state in the hierarchy, so a part that is on under a switched-off parent counts
    // as hidden.
    bool Shows(const char* path) const { return root->FindChild(path)->IsActiveInHierarchy(); }

    Engine::LifetimeToken _life;
    Handle<Engine::SceneObject> root;
    Handle<Quellmark::ShopCellView> cell;
    int clicks = 0;
};

TEST_F(ShopCellTest, ASoldOutPriceCoversTheCellAndTakesNoTapsUntilItIsOnSaleAgain)
{
    EXPECT_FALSE(Shows("SoldOut"));
    cell->SetPrice(Price::SoldOut());
    EXPECT_TRUE(Shows("SoldOut"));
    cell->PriceButton()->Button()->Click();
    cell->SetPrice(Price::Store("$4.99"));
    EXPECT_FALSE(Shows("SoldOut"));
    cell->PriceButton()->Button()->Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ShopCellTest, PartsWithoutATextHideAndAPermanentGoodShowsNoCountdown)
{
    EXPECT_FALSE(Shows("Limited"));
    EXPECT_FALSE(Shows("Value"));
    EXPECT_FALSE(Shows("PurchasesLeft"));
    EXPECT_FALSE(Shows("CountdownPlace/Countdown"));
    // The empty second text hides only the count; the Limited part itself shows because the first
    // text is set.
    cell->SetLimit("Weekly Limited", "");
    cell->SetValueText("+300%");
    EXPECT_TRUE(Shows("Limited"));
    EXPECT_FALSE(Shows("LimitCount"));
    EXPECT_TRUE(Shows("Value"));
    // An empty text must hide a part that was already showing, not just leave a fresh one hidden.
    cell->SetValueText("");
    EXPECT_FALSE(Shows("Value"));
}

} // namespace
