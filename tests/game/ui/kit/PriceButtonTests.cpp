/*
 * Shows prices of different kinds on the kit's price button and checks the text, the art and
 * whether it takes taps. The fixture builds the button from its template, and the tests pass
 * prices to the view and read the results from the label and the button. One view serves all the
 * prices of a test, so each price has to replace everything the one before it set.
 */
#include "KitScreenTest.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/shop/PriceButtonView.h"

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
    // Public because the fixture itself is given as the owner of a click listener.
    const Engine::LifetimeToken& Lifetime() const { return _life; }

protected:
    PriceButtonTest()
    {
        auto instance = catalog->InstantiateAsync("kit/PriceButton");
        // The template is built asynchronously, so its result is read only after these frames.
        loop.RunFrames(2);
        root = instance.Result();
        view = root->GetComponent<PriceButtonView>();
    }
    ~PriceButtonTest() override
    {
        // This body runs before the base fixture's members are destroyed, so the button is gone
        // while the scenes still exist.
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
    // The false on the second gem price marks it as one the player cannot pay: it keeps its text
    // but turns grey. Gold and gem amounts are grouped in thousands, while the ad and store texts
    // appear as they were given.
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
        view->SetPrice(c.price);
        EXPECT_EQ(Shown(), c.text);
        EXPECT_EQ(Art(), c.art);
        // The view's own answer and the button's state have to agree; otherwise the button could
        // look payable and ignore taps, or the reverse.
        EXPECT_EQ(view->TakesTaps(), c.takesTaps);
        EXPECT_EQ(view->Button()->IsInteractable(), c.takesTaps);
    }
}

TEST_F(PriceButtonTest, ASoldOutCellThatComesBackOnSaleTakesTapsAgain)
{
    int clicks = 0;
    // Added once and before any price, so the listener has to survive the changes of price.
    view->Button()->AddListener({this, [&clicks] { ++clicks; }});
    view->SetPrice(Price::SoldOut());
    // This tap meets a sold-out price and must not count, which is why the total below is 1 and
    // not 2.
    view->Button()->Click();
    view->SetPrice(Price::Of(StageRewardType::Gold, 100));
    view->Button()->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Art(), "button_blue");
}

} // namespace
