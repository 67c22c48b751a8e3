#include "game/ui/tutorial/TutorialWorldFollowService.h"

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneTestSupport.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/services/TickService.h"
#include "game/battle/board/CameraController.h"
#include "game/battle/ui/IGameplayOcclusion.h"
#include "game/meta/tutorial/TutorialTargetRegistry.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace Testing {
namespace {

using Engine::SceneObject;

// A HUD with a bar across the top of the screen down to world height 8 and a bottom stack up to -2.
class TopBarHud final : public Quellmark::IGameplayOcclusion
{
public:
    float GetBottomOcclusionTopWorldY(const Engine::Camera*) const override
    {
        return -std::numeric_limits<float>::infinity();
    }
    float GetBottomHudTopWorldY(const Engine::Camera*) const override { return -2.0f; }
    float GetTopHudBottomWorldY(const Engine::Camera*) const override { return 8.0f; }
};

// A 10 x 20 world view around the origin: x from -5 to 5, y from -10 to 10.
class WorldFollowTest : public SceneTest
{
protected:
    WorldFollowTest()
    {
        ui.SetDrawableSize({540, 1080});
        camera = Scenes().MainCamera()->AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(10);
        camera->SetWindowViewport({0, 0, 540, 1080});
        controller = std::make_unique<Quellmark::CameraController>(camera, 10.0f);
        controller->SetBottomOcclusion(&hud);
        auto canvas = SceneObject::Create("Canvas")->AddComponent<Engine::Ui::RectTransform>();
        canvas->SetSizeDelta({1440, 2880});
        onBoard = std::make_unique<Quellmark::TutorialWorldFollowService>(targets, tick, controller.get());
        onView = std::make_unique<Quellmark::TutorialWorldFollowService>(targets, tick);
        onBoard->SetContext(canvas, nullptr);
        onView->SetContext(canvas, nullptr);
    }

    // A boss whose position is its feet and whose body, 2 units high and wide, stands on them.
    Engine::Handle<SceneObject> Boss(Engine::Vector2 feet)
    {
        auto boss = SceneObject::Create("Boss");
        boss->Transform().SetPosition({feet.X, feet.Y, 0});
        auto sprite = std::make_shared<Engine::Sprite>();
        sprite->Size = {200, 200};
        sprite->Pivot = {0.5f, 0.0f};
        SceneObject::Create("Body", boss)->AddComponent<Engine::SpriteRenderer>()->SetSprite(sprite);
        return boss;
    }

    bool SeenOnBoard(Engine::Vector2 feet)
    {
        onBoard->Attach("Carrier_Boss", Boss(feet));
        return onBoard->IsTargetVisibleInCamera("Carrier_Boss", 0.05f);
    }

    Engine::Ui::UiSystem ui;
    TopBarHud hud;
    Engine::Handle<Engine::Camera> camera;
    std::unique_ptr<Quellmark::CameraController> controller;
    Quellmark::TutorialTargetRegistry targets;
    Tavrik::Services::TickService tick{Loop()};
    std::unique_ptr<Quellmark::TutorialWorldFollowService> onBoard;
    std::unique_ptr<Quellmark::TutorialWorldFollowService> onView;
};

TEST_F(WorldFollowTest, ABossCountsAsSeenOnlyWholeOnTheBoardThatTheHudLeavesOpen)
{
    // The open board reaches from -2 to 8 and from -5 to 5; the margin takes a twentieth of each side.
    const struct
    {
        Engine::Vector2 Feet;
        bool Seen;
        const char* Where;
    } cases[] = {
        {{0, 2}, true, "whole in the middle of the open board"},
        {{0, 5.9f}, true, "its head just below the top bar"},
        {{0, 6.5f}, false, "feet in the open board, head under the top bar"},
        {{0, 8.5f}, false, "under the top bar, well inside the screen's margin"},
        {{0, -3}, false, "behind the bottom stack"},
        {{4.5f, 2}, false, "its side past the screen's edge"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SeenOnBoard(c.Feet), c.Seen) << c.Where;
}

TEST_F(WorldFollowTest, WithoutTheBattleCameraTheWholeViewCounts)
{
    onView->Attach("Carrier_Boss", Boss({0, 6.5f}));
    EXPECT_TRUE(onView->IsTargetVisibleInCamera("Carrier_Boss", 0.05f));
    // Its head past the top of the view.
    onView->Attach("Carrier_Boss", Boss({0, 8.5f}));
    EXPECT_FALSE(onView->IsTargetVisibleInCamera("Carrier_Boss", 0.05f));
    // An object that draws nothing is judged by its position alone.
    auto point = SceneObject::Create("Point");
    point->Transform().SetPosition({0, 8.5f, 0});
    onView->Attach("Carrier_Boss", point);
    EXPECT_TRUE(onView->IsTargetVisibleInCamera("Carrier_Boss", 0.05f));
}

TEST_F(WorldFollowTest, ThePlaceholderCoversAllThatTheTargetDraws)
{
    // 144 canvas units to the world unit: the boss's 2 x 2 body stands on its feet.
    onView->Attach("Point", [] {
        auto point = SceneObject::Create("Point");
        point->Transform().SetPosition({1, 2, 0});
        return point;
    }());
    onView->Attach("Carrier_Boss", Boss({1, 2}));
    const auto point = targets.TryGet("Point");
    const auto boss = targets.TryGet("Carrier_Boss");
    ASSERT_TRUE(point && boss);
    EXPECT_EQ(point->SizeDelta(), Engine::Vector2(120, 120));
    EXPECT_NEAR(boss->SizeDelta().X, 288, 0.5f);
    EXPECT_NEAR(boss->SizeDelta().Y, 288, 0.5f);
    EXPECT_NEAR(boss->AnchoredPosition().X, point->AnchoredPosition().X, 0.5f);
    EXPECT_NEAR(boss->AnchoredPosition().Y, point->AnchoredPosition().Y + 144, 0.5f);
}

} // namespace
} // namespace Testing
