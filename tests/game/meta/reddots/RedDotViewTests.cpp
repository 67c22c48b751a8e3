/*
 * Runs the badge view against a real red dot tree and reads the outcome from the scene objects it
 * switches, writes and scales. Fixture and installer share one tree: a test sets a leaf, the tree
 * passes the change on, and the view lights or darkens. The view looks up its node when it is
 * switched on, so the order of filling the tree, calling Make and changing leaves matters.
 */
#include "engine/animation/AnimationSystem.h"
#include "engine/scene/SceneTestSupport.h"
#include "engine/ui/Label.h"
#include "framework/services/MainInstaller.h"
#include "game/meta/reddots/RedDotService.h"
#include "game/ui/kit/RedDotView.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

using Engine::Handle;
using Engine::SceneObject;
using Quellmark::RedDotType;
using Quellmark::RedDotView;
using Tavrik::Services::MainInstaller;

// A badge with its three looks under one switched-off root, over a tree with two leaves.
class RedDotViewTest : public SceneTest
{
protected:
    Engine::AnimationSystem animation{Loop()};
    std::shared_ptr<Quellmark::RedDotService> tree = std::make_shared<Quellmark::RedDotService>();
    Handle<SceneObject> root = SceneObject::Create("badge");
    Handle<SceneObject> dot = SceneObject::Create("dot", root);
    Handle<SceneObject> badge = SceneObject::Create("number", root);
    Handle<Engine::Ui::Label> count = SceneObject::Create("count", badge)->AddComponent<Engine::Ui::Label>();
    Handle<SceneObject> fresh = SceneObject::Create("new", root);
    Handle<RedDotView> view;

    RedDotViewTest()
    {
        tree->RegisterNode("Root/A/One");
        tree->RegisterNode("Root/A/Two");
        MainInstaller::Bind<Quellmark::Contracts::IRedDotService>(
            std::shared_ptr<Quellmark::Contracts::IRedDotService>(tree));
        // Off before the view is added, so the view first wakes in Make, after Set has given it
        // its objects and path.
        root->SetActive(false);
        view = root->AddComponent<RedDotView>();
    }
    // The installer is reached through static calls, so a binding left here would carry over into
    // the next test.
    ~RedDotViewTest() override { MainInstaller::Clean(); }

    void Make(RedDotType type, std::string path)
    {
        view->Set(type, std::move(path), dot, badge, count, fresh);
        root->SetActive(true);
    }
};

TEST_F(RedDotViewTest, ANumberBadgeCountsToNinetyNineAndWritesOnlyChanges)
{
    tree->SetLeafValue("Root/A/One", 150);
    Make(RedDotType::Number, "Root/A");
    EXPECT_TRUE(badge->IsActiveSelf());
    EXPECT_EQ(count->Text(), "99+");

    tree->SetLeafValue("Root/A/One", 99);
    EXPECT_EQ(count->Text(), "99");
    // A marker the view did not write: leaf Two at 0 leaves Root/A at 99, and a needless rewrite
    // would replace it.
    count->SetText("stale");
    tree->SetLeafValue("Root/A/Two", 0);
    EXPECT_EQ(count->Text(), "stale");

    tree->SetLeafValue("Root/A/One", 0);
    EXPECT_FALSE(badge->IsActiveSelf());
}

TEST_F(RedDotViewTest, RebindingWritesTheCountAgainAndAnEmptyPathDarkens)
{
    // Both leaves hold 5, so a view that only compared numbers would skip the write after
    // rebinding and leave the stale text.
    tree->SetLeafValue("Root/A/One", 5);
    tree->SetLeafValue("Root/A/Two", 5);
    Make(RedDotType::Number, "Root/A/One");
    count->SetText("stale");
    view->SetNodePath("Root/A/Two");
    EXPECT_EQ(count->Text(), "5");

    view->SetNodePath("");
    EXPECT_FALSE(view->IsLit());
    tree->SetLeafValue("Root/A/Two", 6);
    EXPECT_FALSE(view->IsLit());
}

TEST_F(RedDotViewTest, ADotBreathesWhileLitAndRestsAtItsBaseScale)
{
    Make(RedDotType::Default, "Root/A/One");
    EXPECT_FALSE(dot->IsActiveSelf());
    tree->SetLeafValue("Root/A/One", 2);
    EXPECT_TRUE(dot->IsActiveSelf());
    EXPECT_TRUE(view->IsBreathing());
    Frames(30);
    EXPECT_GT(dot->Transform().LocalScale().X, RedDotView::DefaultDotBaseScale);

    // Going dark in mid-breath must put back the exact base scale, not the size reached after 30
    // frames.
    tree->SetLeafValue("Root/A/One", 0);
    EXPECT_FALSE(dot->IsActiveSelf());
    EXPECT_FALSE(view->IsBreathing());
    EXPECT_EQ(dot->Transform().LocalScale().X, RedDotView::DefaultDotBaseScale);
}

TEST_F(RedDotViewTest, ANodeMadeLaterStaysDarkUntilTheBadgeIsEnabledAgain)
{
    Make(RedDotType::New, "Root/Later");
    tree->RegisterNode("Root/Later");
    tree->SetLeafValue("Root/Later", 1);
    EXPECT_FALSE(fresh->IsActiveSelf());
    // Registering the node did not reach the waiting view; switching off and on makes it look the
    // path up again.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_TRUE(fresh->IsActiveSelf());
}

TEST_F(RedDotViewTest, WithoutATreeABadgeStaysDark)
{
    // The fixture still holds the tree, so its leaf can be set, but the view finds no service when
    // Make switches it on.
    MainInstaller::Clean();
    Make(RedDotType::Default, "Root/A/One");
    tree->SetLeafValue("Root/A/One", 3);
    EXPECT_FALSE(view->IsLit());
}

} // namespace
} // namespace Testing
