/*
 * Drives a clickable text view with simulated taps and checks which link ids it raises. The
 * fixture builds a canvas, a panel with the view and a label below it, and a listener that appends
 * the ids it hears to a list. A test takes a point from the label's layout, sends a press and a
 * release there through the UI, and compares the list.
 */
#include "engine/render/Input.h"
#include "engine/scene/SceneTestSupport.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/ui/InteractableTextView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::Ui::Label;
using Engine::Ui::RectTransform;
using Tavrik::UiService::InteractableTextType;
using Tavrik::UiService::InteractableTextView;

// A label with two links in a panel that carries the view, on a UI that lays text out.
class InteractableTextTest : public Testing::SceneTest
{
protected:
    // The text system is made once for the suite and outlives its fixtures, which matters because
    // each fixture hands `ui` a raw pointer to it.
    static void SetUpTestSuite() { text = std::make_unique<Engine::TextSystem>(); }
    static void TearDownTestSuite() { text.reset(); }

    InteractableTextTest()
    {
        ui.SetDrawableSize({1440, 2560});
        auto canvas = SceneObject::Create("Screen");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Engine::Ui::Canvas>();
        auto panel = SceneObject::Create("Panel", canvas);
        Place(panel->AddComponent<RectTransform>());
        auto labelObject = SceneObject::Create("Label", panel);
        Place(labelObject->AddComponent<RectTransform>());
        label = labelObject->AddComponent<Label>();
        label->SetText(
            "See the <link=\"terms\">terms</link> and the rules of the game, and <link=\"privacy\">privacy</link>");
        view = panel->AddComponent<InteractableTextView>();
        view->OnLinkedInfoClicked().Add(Engine::Callback<void(const std::string&)>(
            view.ToOwnerRef(), [this](const std::string& link) { heard.push_back(link); }));
    }

    static void Place(const Handle<RectTransform>& rect)
    {
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({1400, 200});
    }

    // A press and a release of the same pointer at the same point, each in a snapshot of its own
    // with a frame after it, so the UI sees two steps of one gesture.
    void Tap(Engine::Vector2 at)
    {
        for (auto phase : {Engine::PointerPhase::Down, Engine::PointerPhase::Up})
        {
            Engine::InputSnapshot input;
            input.Pointers.push_back({phase, 1, at});
            ui.ProcessInput(input);
            Frames(1);
        }
    }

    // The middle of a character that no link holds, nearer the second link than the first.
    Engine::Vector2 BetweenTheLinksNearPrivacy()
    {
        const auto& layout = label->Layout();
        const int privacyStart = layout.Links[1].Characters.front();
        // Three back from the "p" of "privacy" passes the space and the "d" and lands on the "n"
        // of "and".
        return layout.Characters[static_cast<std::size_t>(privacyStart - 3)].Rect.Center();
    }

    static inline std::unique_ptr<Engine::TextSystem> text;
    Engine::Ui::UiSystem ui{text.get()};
    Handle<Label> label;
    Handle<InteractableTextView> view;
    std::vector<std::string> heard;
};

TEST_F(InteractableTextTest, AClickOnALinkRaisesItsId)
{
    ASSERT_EQ(label->Layout().Links.size(), 2u);
    Tap(label->Layout().Links[0].Boxes[0].Center());
    EXPECT_THAT(heard, testing::ElementsAre("terms"));
}

TEST_F(InteractableTextTest, AClickBesideTheLinksRaisesNothingOrTheNearestLink)
{
    ASSERT_EQ(label->Layout().Links.size(), 2u);
    const auto beside = BetweenTheLinksNearPrivacy();
    Tap(beside);
    EXPECT_TRUE(heard.empty());

    // The same point is tapped again, so the link type alone makes the difference. The list was
    // not cleared: a single "privacy" at the end also shows that the first tap added nothing.
    view->InteractableType = InteractableTextType::NearestLink;
    Tap(beside);
    EXPECT_THAT(heard, testing::ElementsAre("privacy"));
}

} // namespace
