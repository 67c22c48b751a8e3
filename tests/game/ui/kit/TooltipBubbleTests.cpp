// The one text bubble of the game as the game builds it: the real template, opened through the UI
// service by the glossary controller and the currency binder.

#include "KitScreenTest.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/IUiService.h"
#include "game/ui/kit/tooltips/CurrencyTooltipBinder.h"
#include "game/ui/kit/tooltips/CurrencyTooltipPopupPresenter.h"
#include "game/ui/kit/tooltips/CurrencyTooltipPopupView.h"
#include "game/ui/kit/tooltips/GlossaryTooltipController.h"

#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Engine::Ui::RectTransform;
using Quellmark::CurrencyTooltipBinder;
using Quellmark::CurrencyTooltipPopupPresenter;
using Quellmark::CurrencyTooltipPopupView;
using Quellmark::GlossaryTooltipController;

class TooltipBubbleTest : public Testing::KitScreenTest
{
protected:
    TooltipBubbleTest()
    {
        // The bubbles find the UI service through the locator, as in the game.
        Testing::MainInstaller::Bind<Tavrik::UiService::IUiService>(
            std::static_pointer_cast<Tavrik::UiService::IUiService>(service));
    }
    ~TooltipBubbleTest() override
    {
        GlossaryTooltipController::ForceClose();
        CurrencyTooltipBinder::ForceClose();
    }

    void Settle() { loop.RunFrames(5); }
    bool IsOpen() const { return service->IsVisible<CurrencyTooltipPopupPresenter>(); }
    Handle<CurrencyTooltipPopupView> View() const
    {
        return service->GetUi<CurrencyTooltipPopupPresenter>()->Owner().GetComponent<CurrencyTooltipPopupView>();
    }
    Handle<RectTransform> Part(const char* name) const
    {
        return View()->Owner().FindChild("Bubble")->FindChild(name)->GetComponent<RectTransform>();
    }
    Handle<RectTransform> Box() const { return View()->Owner().FindChild("Bubble")->GetComponent<RectTransform>(); }
};

TEST_F(TooltipBubbleTest, ATermOpensOneBubbleThatASecondTapOnItCloses)
{
    GlossaryTooltipController::Show("Burn", {720, 900}, 20, "Burn");
    Settle();
    ASSERT_TRUE(IsOpen());
    GlossaryTooltipController::Show("Stun", {720, 900}, 20, "Stun");
    Settle();
    EXPECT_TRUE(IsOpen()) << "another term moves the bubble to itself";
    EXPECT_EQ(GlossaryTooltipController::ActiveTermId(), "Stun");
    GlossaryTooltipController::Show("Stun", {720, 900}, 20, "Stun");
    Settle();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(GlossaryTooltipController::ActiveTermId(), "") << "a closed bubble holds no term";
    GlossaryTooltipController::Show("Stun", {720, 900}, 20, "Stun");
    Settle();
    EXPECT_TRUE(IsOpen()) << "a third tap opens it again";
}

TEST_F(TooltipBubbleTest, TheCurrencyBubbleAndTheGlossaryBubbleCloseEachOther)
{
    auto anchor = Engine::SceneObject::Create("anchor")->AddComponent<RectTransform>();
    GlossaryTooltipController::Show("Burn", {720, 900}, 20, "Burn");
    Settle();
    CurrencyTooltipBinder::Show(anchor, "Gold");
    Settle();
    EXPECT_FALSE(GlossaryTooltipController::IsOpen());
    EXPECT_TRUE(CurrencyTooltipBinder::IsOpen());
    GlossaryTooltipController::Show("Burn", {720, 900}, 20, "Burn");
    Settle();
    EXPECT_FALSE(CurrencyTooltipBinder::IsOpen());
    EXPECT_TRUE(GlossaryTooltipController::IsOpen());
}

TEST_F(TooltipBubbleTest, TheBubbleSitsAboveALowPointAndBelowAHighOneInsideTheCanvas)
{
    GlossaryTooltipController::Show("Burn", {720, 600}, 30, "low");
    Settle();
    ASSERT_TRUE(IsOpen());
    auto box = Box()->WorldBounds();
    EXPECT_GT(box.Y, 600 + 30) << "above the point, clear of what lies there";
    EXPECT_TRUE(View()->IsBoxAbove());
    EXPECT_GT(Part("Tail")->Owner().Transform().LocalScale().Y, 0);

    GlossaryTooltipController::Show("Burn", {20, 2300}, 30, "high");
    Settle();
    ASSERT_TRUE(IsOpen());
    box = Box()->WorldBounds();
    EXPECT_LT(box.YMax(), 2300 - 30);
    EXPECT_FALSE(View()->IsBoxAbove());
    EXPECT_LT(Part("Tail")->Owner().Transform().LocalScale().Y, 0) << "the tail turns to point up";
    EXPECT_GE(box.X, 0) << "a point at the edge keeps the box inside the canvas";
    // The tail still points at the point, as near as the box allows.
    EXPECT_LT(Part("Tail")->WorldBounds().Center().X, box.Center().X);
}

} // namespace
