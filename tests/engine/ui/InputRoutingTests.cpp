#include "UiTestSupport.h"

#include "AllocationCounter.h"

#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerEvents.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Ui::PointerEventData;
using Notes = std::vector<std::string>;

// Writes every pointer event it hears as "label.Event" into a journal.
class Listener final : public Engine::Component,
                       public Engine::Ui::IPointerDownHandler,
                       public Engine::Ui::IPointerUpHandler,
                       public Engine::Ui::IPointerClickHandler,
                       public Engine::Ui::IPointerEnterHandler,
                       public Engine::Ui::IPointerExitHandler,
                       public Engine::Ui::IBeginDragHandler,
                       public Engine::Ui::IDragHandler,
                       public Engine::Ui::IEndDragHandler
{
public:
    Listener(Notes* journal, std::string label, bool drags = false)
        : _journal(journal)
        , _label(std::move(label))
        , _drags(drags)
    {}

    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
    void OnBeginDrag(PointerEventData& data) override { Pass(data, "BeginDrag"); }
    void OnDrag(PointerEventData& data) override { Pass(data, "Drag"); }
    void OnEndDrag(PointerEventData& data) override { Pass(data, "EndDrag"); }

private:
    void Note(const char* event) { _journal->push_back(_label + "." + event); }
    void Pass(PointerEventData& data, const char* event)
    {
        if (_drags)
            Note(event);
        else
            data.PassUp();
    }

    Notes* _journal;
    std::string _label;
    bool _drags;
};

// Takes only clicks.
class ClickCounter final : public Engine::Component, public Engine::Ui::IPointerClickHandler
{
public:
    explicit ClickCounter(int* count)
        : _count(count)
    {}
    void OnPointerClick(PointerEventData&) override { ++*_count; }

private:
    int* _count;
};

// Fails as it takes a press.
class Faulty final : public Engine::Component, public Engine::Ui::IPointerDownHandler
{
public:
    void OnPointerDown(PointerEventData&) override { throw Engine::InvalidOperationError("broken element"); }
};

class InputRoutingTest : public Testing::UiTest
{
protected:
    InputRoutingTest()
    {
        canvas = MakeCanvas("Screen");
        panel = MakeImage("Panel", canvas, {100, 100, 800, 800});
        child = MakeImage("Child", panel, {100, 100, 200, 200});
    }

    Handle<SceneObject> canvas;
    Handle<SceneObject> panel;
    Handle<SceneObject> child;
};

TEST_F(InputRoutingTest, EventsAreHandedUpToTheFirstHandler)
{
    Notes journal;
    panel->AddComponent<Listener>(&journal, "panel");
    Tap({250, 250});
    EXPECT_EQ(journal, (Notes{"panel.Enter", "panel.Down", "panel.Up", "panel.Click", "panel.Exit"}));

    // A handler on the child itself takes them first, and the panel hears only its own enter and exit.
    journal.clear();
    child->AddComponent<Listener>(&journal, "child");
    Tap({250, 250});
    EXPECT_EQ(journal, (Notes{"panel.Enter", "child.Enter", "child.Down", "child.Up", "child.Click", "child.Exit",
                              "panel.Exit"}));
}

TEST_F(InputRoutingTest, AFailingHandlerIsLoggedAndThePointerGoesOn)
{
    Testing::ExpectLogError expected("broken element");
    int clicks = 0;
    child->AddComponent<Faulty>();
    child->AddComponent<ClickCounter>(&clicks);
    Tap({250, 250});
    EXPECT_EQ(expected.Count(), 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Ui().IsPressed());
}

TEST_F(InputRoutingTest, ClickNeedsTheReleaseOverThePressedElement)
{
    Notes journal;
    child->AddComponent<Listener>(&journal, "child");
    Down({250, 250});
    MoveTo({260, 250});
    MoveTo({600, 600}); // off the child and past the threshold, but the child passes drags on and nobody takes them
    MoveTo({250, 250});
    Up({250, 250});
    EXPECT_EQ(journal, (Notes{"child.Enter", "child.Down", "child.Exit", "child.Enter", "child.Up", "child.Click",
                              "child.Exit"}));

    journal.clear();
    Down({250, 250});
    Up({600, 600});
    EXPECT_EQ(journal, (Notes{"child.Enter", "child.Down", "child.Exit", "child.Up"}));
}

TEST_F(InputRoutingTest, ADragTakesThePointerFromThePress)
{
    Notes journal;
    panel->AddComponent<Listener>(&journal, "panel", true);
    child->AddComponent<Listener>(&journal, "child");
    Down({250, 250});
    MoveTo({250, 260}); // inside the threshold
    EXPECT_EQ(journal, (Notes{"panel.Enter", "child.Enter", "child.Down"}));
    journal.clear();
    MoveTo({250, 300});
    MoveTo({250, 320});
    Up({250, 320});
    // The child's own drag hooks pass the drag up; the panel takes it; no click follows.
    EXPECT_EQ(journal, (Notes{"panel.BeginDrag", "child.Up", "panel.Drag", "panel.Drag", "panel.EndDrag", "child.Exit",
                              "panel.Exit"}));
}

TEST_F(InputRoutingTest, RaycastListsEveryHitTopmostFirst)
{
    auto other = MakeCanvas("Popup", 10);
    auto dim = MakeImage("Dim", other, {0, 0, 1440, 2560});
    dim->GetComponent<Engine::Ui::Image>()->SetColor(Engine::Color::Clear()); // invisible, still hit

    auto hits = Ui().RaycastAll({250, 250});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].Object, dim);
    EXPECT_EQ(hits[1].Object, child);
    EXPECT_EQ(hits[2].Object, panel);

    // Half-open rectangles: the far edge belongs to the neighbour.
    EXPECT_EQ(Ui().RaycastAll({400, 250}).size(), 2u);
    EXPECT_EQ(Ui().RaycastAll({399.5f, 250}).size(), 3u);

    // A graphic that is switched off, or no input target, is not hit, while its object stays.
    dim->GetComponent<Engine::Ui::Image>()->SetEnabled(false);
    child->GetComponent<Engine::Ui::Image>()->SetInputTarget(false);
    hits = Ui().RaycastAll({250, 250});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].Object, panel);
}

// A look under a press into a kept list, as the click sound and the pointer routing take, allocates
// nothing once the list and the canvas order have held as many, and finds what a fresh list finds.
TEST_F(InputRoutingTest, ARaycastIntoAKeptListAllocatesNothingOnceWarm)
{
    MakeImage("Dim", MakeCanvas("Popup", 10), {0, 0, 1440, 2560});
    std::vector<Engine::Ui::UiHit> hits;
    Ui().RaycastAll({250, 250}, hits);
    ASSERT_EQ(hits.size(), 3u);

    const auto before = Bench::AllocationCount();
    Ui().RaycastAll({250, 250}, hits);
    Ui().RaycastAll({400, 250}, hits);
    EXPECT_EQ(Bench::AllocationCount() - before, 0u);
    ASSERT_EQ(hits.size(), 2u) << "the list is cleared first";
    EXPECT_EQ(hits[1].Object, panel);
}

TEST_F(InputRoutingTest, CanvasesSortByOrderThenByOpening)
{
    auto first = MakeCanvas("First", 5);
    auto second = MakeCanvas("Second", 5);
    auto low = MakeCanvas("Low", -1);
    auto order = Ui().DrawingOrder();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0]->OwnerHandle(), low);
    EXPECT_EQ(order[1]->OwnerHandle(), canvas);
    EXPECT_EQ(order[2]->OwnerHandle(), first);
    EXPECT_EQ(order[3]->OwnerHandle(), second);

    // Opening the first again brings it over the second.
    first->SetActive(false);
    first->SetActive(true);
    order = Ui().DrawingOrder();
    EXPECT_EQ(order[3]->OwnerHandle(), first);

    // A nested canvas that overrides sorting takes a place of its own; a plain one draws with its parent.
    auto nested = MakeElement("Nested", panel, {0, 0, 10, 10});
    auto nestedCanvas = nested->AddComponent<Engine::Ui::Canvas>();
    EXPECT_EQ(Ui().DrawingOrder().size(), 4u);
    nestedCanvas->SetOverrideSorting(true);
    nestedCanvas->SetSortingOrder(100);
    order = Ui().DrawingOrder();
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order.back(), nestedCanvas);
}

TEST_F(InputRoutingTest, ADisabledCanvasIsNeitherHitNorStopped)
{
    auto& lifecycle = Journal();
    child->AddComponent<Testing::Recorder>(&lifecycle, "child");
    Frames(1);
    canvas->GetComponent<Engine::Ui::Canvas>()->SetEnabled(false);
    lifecycle.clear();
    Frames(1);
    EXPECT_TRUE(Ui().RaycastAll({250, 250}).empty());
    EXPECT_TRUE(child->IsActiveInHierarchy());
    EXPECT_EQ(lifecycle, (Notes{"child.Update", "child.LateUpdate"}));
    canvas->GetComponent<Engine::Ui::Canvas>()->SetEnabled(true);
    EXPECT_EQ(Ui().RaycastAll({250, 250}).size(), 2u);
}

TEST_F(InputRoutingTest, GroupsMasksAndFiltersDecideWhatIsHit)
{
    // A group that does not block input lets touches through to what lies below.
    auto group = panel->AddComponent<Engine::Ui::CanvasGroup>();
    group->SetBlocksInput(false);
    EXPECT_TRUE(Ui().RaycastAll({250, 250}).empty());
    group->SetBlocksInput(true);

    // A mask cuts what lies under it outside its rectangle.
    auto spill = MakeImage("Spill", child, {150, 150, 200, 200}); // 250..450 in the canvas
    EXPECT_EQ(Ui().RaycastAll({400, 400}).size(), 2u);
    child->AddComponent<Engine::Ui::Mask>();
    EXPECT_EQ(Ui().RaycastAll({400, 400}).size(), 1u);

    // A touch filter turns down points of the rectangle: here, all but the round inside.
    auto image = child->GetComponent<Engine::Ui::Image>();
    image->SetTouchFilter(
        Engine::Callback<bool(Vector2)>([](Vector2 local) { return (local - Vector2{100, 100}).Length() <= 100; }));
    EXPECT_EQ(Ui().RaycastAll({205, 205}).size(), 1u); // a corner: only the panel
    EXPECT_EQ(Ui().RaycastAll({300, 300}).size(), 2u); // the centre: the child and the panel
}

TEST_F(InputRoutingTest, DrawnGraphicsCarryTheirGroupsAlphaAndTheirMasksClip)
{
    auto group = panel->AddComponent<Engine::Ui::CanvasGroup>();
    group->SetAlpha(0.5f);
    child->AddComponent<Engine::Ui::Mask>()->SetShowGraphic(false);
    auto spill = MakeImage("Spill", child, {150, 150, 200, 200});
    auto hidden = MakeImage("Hidden", panel, {0, 0, 10, 10});
    hidden->SetActive(false);

    const auto drawn = Ui().DrawnGraphics();
    ASSERT_EQ(drawn.size(), 2u) << "the mask's own graphic is hidden, the inactive one not drawn";
    EXPECT_EQ(drawn[0].Target->OwnerHandle(), panel);
    EXPECT_FLOAT_EQ(drawn[0].Alpha, 0.5f);
    EXPECT_FALSE(drawn[0].Clip);
    EXPECT_EQ(drawn[1].Target->OwnerHandle(), spill);
    EXPECT_FLOAT_EQ(drawn[1].Alpha, 0.5f);
    ASSERT_TRUE(drawn[1].Clip);
    EXPECT_EQ(*drawn[1].Clip, (Engine::Rect{200, 200, 200, 200})) << "the child's rectangle in the canvas";
}

TEST_F(InputRoutingTest, PollingSeesPressesOfThisFrame)
{
    EXPECT_FALSE(Ui().WasPressedThisFrame());
    Down({10, 20}); // over nothing: polling still sees it
    EXPECT_TRUE(Ui().WasPressedThisFrame());
    EXPECT_TRUE(Ui().IsPressed());
    EXPECT_EQ(*Ui().PressPositionThisFrame(), (Vector2{10, 20}));
    MoveTo({30, 40});
    EXPECT_FALSE(Ui().WasPressedThisFrame());
    EXPECT_EQ(*Ui().PointerPosition(), (Vector2{30, 40}));
    Up({30, 40});
    EXPECT_TRUE(Ui().WasReleasedThisFrame());
    EXPECT_FALSE(Ui().IsPressed());
}

TEST_F(InputRoutingTest, TouchesAreInCanvasUnitsWhateverTheWindow)
{
    // A square window shows the 9:16 canvas between bars at the sides.
    Ui().SetDrawableSize({1000, 1000});
    int clicks = 0;
    child->AddComponent<ClickCounter>(&clicks);
    const auto& frame = Ui().Frame();
    const Vector2 screen = frame.CanvasToScreen({250, 250});
    EXPECT_GT(screen.X, static_cast<float>(frame.Viewport.X));
    Tap(screen);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(child->GetComponent<Engine::Ui::RectTransform>()->ScreenToLocal(screen).X, 50.0f, 1e-3f);
}

TEST_F(InputRoutingTest, ButtonKeepsDuplicateListenersAndSurvivesItsOwnDestruction)
{
    auto button = child->AddComponent<Engine::Ui::Button>();
    int count = 0;
    Engine::Callback<void()> add(button.ToOwnerRef(), [&count] { ++count; });
    button->AddListener(add);
    button->AddListener(add);
    button->AddListener(Engine::Callback<void()>(button.ToOwnerRef(), [this] { child->Destroy(); }));
    button->AddListener(add);
    Tap({250, 250});
    // The listeners added before the button went all ran; the button is gone at the frame's end.
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(child);

    auto again = MakeImage("Again", panel, {0, 0, 50, 50})->AddComponent<Engine::Ui::Button>();
    Engine::Callback<void()> addAgain(again.ToOwnerRef(), [&count] { ++count; });
    again->AddListener(addAgain);
    again->AddListener(addAgain);
    EXPECT_TRUE(again->RemoveListener(addAgain));
    EXPECT_EQ(again->ListenerCount(), 1u);
    count = 0;
    again->SetInteractable(false);
    Tap({110, 110});
    EXPECT_EQ(count, 0);
    again->SetInteractable(true);
    Tap({110, 110});
    EXPECT_EQ(count, 1);
}

TEST_F(InputRoutingTest, ButtonSinksWhilePressedAndPointerIsOver)
{
    auto face = child->GetComponent<Engine::Ui::Image>();
    auto button = child->AddComponent<Engine::Ui::Button>();
    button->SetTargetImage(face);
    auto content = MakeElement("Content", child, {0, 40, 200, 160});
    button->SetContent(content->GetComponent<Engine::Ui::RectTransform>());
    const float restY = content->Transform().Position().Y;
    Down({250, 250});
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(content->Transform().Position().Y, restY - button->SinkDepth());
    MoveTo({600, 600});
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(content->Transform().Position().Y, restY);
    MoveTo({250, 250});
    EXPECT_TRUE(button->IsPressed());
    Up({250, 250});
    EXPECT_EQ(content->Transform().Position().Y, restY);

    // A group above that is not interactable greys the button and stops it.
    int clicks = 0;
    button->AddListener(Engine::Callback<void()>(button.ToOwnerRef(), [&clicks] { ++clicks; }));
    panel->AddComponent<Engine::Ui::CanvasGroup>()->SetInteractable(false);
    Frames(1);
    EXPECT_NE(face->Color(), Engine::Color::White());
    Tap({250, 250});
    EXPECT_EQ(clicks, 0);
}

} // namespace
