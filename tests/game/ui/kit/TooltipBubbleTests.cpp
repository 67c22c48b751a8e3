// The one text bubble of the game as the game builds it: the real template, opened through the UI
// service by the glossary controller and the currency binder.

#include "KitScreenTest.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/lobby/IRelicDetailPopup.h"
#include "game/contracts/lobby/IUnitDetailPopup.h"
#include "game/ui/kit/rewards/RelicDetailIconBinder.h"
#include "game/ui/kit/rewards/UnitDetailIconBinder.h"
#include "game/ui/kit/tooltips/CurrencyTooltipBinder.h"
#include "game/ui/kit/tooltips/CurrencyTooltipPopupPresenter.h"
#include "game/ui/kit/tooltips/CurrencyTooltipPopupView.h"
#include "game/ui/kit/tooltips/GlossaryTooltipController.h"
#include "game/ui/kit/tooltips/UnitSubSkillDetailPopupPresenter.h"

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

// Notes the units' and relics' details asked for.
class NotedDetails final : public Quellmark::Contracts::IUnitDetailPopup, public Quellmark::Contracts::IRelicDetailPopup
{
public:
    Engine::Task<> ShowAsync(std::int32_t unitConfigId) override
    {
        shown.push_back("unit " + std::to_string(unitConfigId));
        co_return;
    }
    void Show(std::int32_t relicId) override { shown.push_back("relic " + std::to_string(relicId)); }

    std::vector<std::string> shown;
};

// A unit's detail and a relic's open without touching a bubble: unlike the currency, box and skin
// details, these two leave it as it is.
TEST_F(TooltipBubbleTest, AUnitsOrARelicsDetailLeavesAnOpenBubbleAsItIs)
{
    const auto details = std::make_shared<NotedDetails>();
    Testing::MainInstaller::Bind<Quellmark::Contracts::IUnitDetailPopup>(
        std::static_pointer_cast<Quellmark::Contracts::IUnitDetailPopup>(details));
    Testing::MainInstaller::Bind<Quellmark::Contracts::IRelicDetailPopup>(
        std::static_pointer_cast<Quellmark::Contracts::IRelicDetailPopup>(details));
    auto anchor = Engine::SceneObject::Create("anchor")->AddComponent<RectTransform>();
    for (const auto open :
         {+[](const Handle<RectTransform>&) { GlossaryTooltipController::Show("Burn", {720, 900}, 20, "Burn"); },
          +[](const Handle<RectTransform>& at) { CurrencyTooltipBinder::Show(at, "Gold"); }})
    {
        open(anchor);
        Settle();
        ASSERT_TRUE(IsOpen());
        Quellmark::UnitDetailIconBinder::Show(5);
        Quellmark::RelicDetailIconBinder::Show(2);
        Settle();
        EXPECT_TRUE(IsOpen());
        EXPECT_TRUE(GlossaryTooltipController::IsOpen() || CurrencyTooltipBinder::IsOpen());
        GlossaryTooltipController::ForceClose();
        CurrencyTooltipBinder::ForceClose();
        Settle();
    }
    EXPECT_EQ(details->shown, (std::vector<std::string>{"unit 5", "relic 2", "unit 5", "relic 2"}));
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

// The skill bubble keeps 12 units inside the screen, axis by axis; on an axis where it is larger than
// the room it keeps the place it was given.
TEST(UnitSubSkillBubbleTest, ClampsIntoItsParentUnlessLargerThanTheRoom)
{
    using View = Quellmark::Ui::UnitSubSkillDetailPopupView;
    const Engine::Rect screen{-720, -1280, 1440, 2560};
    struct Case
    {
        Engine::Vector2 Position, Size, Pivot, Expected;
    } cases[] = {
        // Above a point near the right edge: its right edge 12 inside.
        {{700, 0}, {1000, 300}, {0.5f, 0}, {720 - 12 - 500, 0}},
        // Left of a point near the left edge: its left edge 12 inside.
        {{-500, 100}, {1000, 300}, {1, 0.5f}, {-720 + 12 + 1000, 100}},
        // Over the top: its top edge 12 inside.
        {{0, 1200}, {1000, 300}, {0.5f, 0}, {0, 1280 - 12 - 300}},
        // Wider than the screen less the padding: left where it was across, clamped upright.
        {{300, -1280}, {1430, 300}, {0.5f, 0}, {300, -1280 + 12}},
        // Inside already: unchanged.
        {{0, 0}, {1000, 300}, {0.5f, 0}, {0, 0}},
    };
    for (const auto& c : cases)
    {
        const auto placed = View::ClampInsideParent(c.Position, screen, c.Size, c.Pivot, View::ScreenEdgePadding);
        EXPECT_FLOAT_EQ(placed.X, c.Expected.X) << c.Position.X << "," << c.Position.Y;
        EXPECT_FLOAT_EQ(placed.Y, c.Expected.Y) << c.Position.X << "," << c.Position.Y;
    }
}

// Opened above a point at the screen's right edge, the real bubble slides up into place in 0.18 s and
// ends 12 units inside the edge; its close button closes it.
TEST_F(TooltipBubbleTest, TheSkillBubbleSlidesUpAboveItsPointAndItsCloseButtonClosesIt)
{
    using Quellmark::Ui::UnitSubSkillDetailPopupPresenter;
    using Quellmark::Ui::UnitSubSkillDetailPopupView;
    const auto screenPoint = Engine::Ui::UiSystem::Current().Frame().CanvasToScreen({1430, 900});
    UnitSubSkillDetailPopupPresenter::ShowOrMove(
        {"Fire Zone", "Burns [Burn] around it.", screenPoint, Quellmark::Ui::ESubSkillPopupPlacement::Top});
    loop.RunFrames(3);
    ASSERT_TRUE(service->IsVisible<UnitSubSkillDetailPopupPresenter>());
    auto& view =
        *service->GetUi<UnitSubSkillDetailPopupPresenter>()->Owner().GetComponent<UnitSubSkillDetailPopupView>();
    EXPECT_LT(view.BoxRect()->WorldBounds().Y, 900 + UnitSubSkillDetailPopupView::AnchorGapY - 1) << "still sliding";
    loop.RunFrames(12);
    const auto box = view.BoxRect()->WorldBounds();
    EXPECT_NEAR(box.Y, 900 + UnitSubSkillDetailPopupView::AnchorGapY, 0.5f);
    EXPECT_NEAR(box.X + box.Width, 1440 - UnitSubSkillDetailPopupView::ScreenEdgePadding, 0.5f);
    EXPECT_EQ(view.TitleText(), "Fire Zone");
    view.CloseButton()->Click();
    Settle();
    EXPECT_FALSE(service->IsVisible<UnitSubSkillDetailPopupPresenter>());
}

} // namespace
