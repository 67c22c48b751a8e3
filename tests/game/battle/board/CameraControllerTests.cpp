#include "game/battle/board/CameraController.h"

#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/battle/ui/IGameplayOcclusion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Quellmark {
namespace {

// A HUD whose panel covers the lowest share of the screen, whose whole bottom stack (an open panel
// and the wave box) reaches a higher share, and whose top bar comes down to a share below the top.
class ScreenShareHud final : public IGameplayOcclusion
{
public:
    float PanelShare = 0.39f;
    float StackShare = 0.44f;
    float TopBarShare = 0.92f;

    float GetBottomOcclusionTopWorldY(const Engine::Camera* camera) const override
    {
        return AtShare(*camera, PanelShare);
    }
    float GetBottomHudTopWorldY(const Engine::Camera* camera) const override { return AtShare(*camera, StackShare); }
    // No top bar while its share is not finite.
    float GetTopHudBottomWorldY(const Engine::Camera* camera) const override
    {
        return std::isfinite(TopBarShare) ? AtShare(*camera, TopBarShare) : std::numeric_limits<float>::infinity();
    }

private:
    static float AtShare(const Engine::Camera& camera, float share)
    {
        const Engine::PixelRect viewport = camera.View().Viewport;
        return camera.ScreenToWorld({0, static_cast<float>(viewport.Y) + share * static_cast<float>(viewport.Height)})
            .Y;
    }
};

class CameraControllerTest : public testing::Test
{
protected:
    CameraControllerTest()
    {
        camera = scenes.MainCamera()->AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(5);
        camera->SetWindowViewport({0, 0, 540, 960});
    }

    // The share of the screen's height, from its bottom, at which a world height shows.
    float ScreenShareOf(float worldY) const
    {
        const Engine::PixelRect viewport = camera->View().Viewport;
        return (camera->WorldToScreen({0, worldY}).Y - static_cast<float>(viewport.Y)) /
               static_cast<float>(viewport.Height);
    }

    void Frames(CameraController& controller, int count, float deltaTime = 1.0f / 60.0f)
    {
        for (int i = 0; i < count; ++i)
            controller.Update(deltaTime, 1.0f / 60.0f);
    }

    // A 7-unit board under the HUD, the camera settled on it.
    void FrameAboveHud(CameraController& controller)
    {
        controller.ApplyOrthographicSize(7);
        controller.SetBottomOcclusion(&hud);
        Frames(controller, 30);
    }

    Engine::Loop loop{std::make_unique<Engine::VirtualClock>()};
    Engine::SceneManager scenes{loop};
    Engine::Handle<Engine::Camera> camera;
    ScreenShareHud hud;
};

TEST_F(CameraControllerTest, EasesTheZoomAndNeitherRestartsNorRunsOnForASizeAlreadyReached)
{
    CameraController controller(camera, -1.0f);
    EXPECT_FLOAT_EQ(controller.DefaultOrthographicSize(), 5);

    controller.ApplyOrthographicSizeSmooth(7, 1.0f);
    Frames(controller, 30);
    EXPECT_NEAR(camera->OrthographicSize(), 6, 1e-4) << "half way through the eased curve is half way";
    controller.ApplyOrthographicSizeSmooth(7, 1.0f);
    Frames(controller, 31);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 7) << "asking for the same target again did not restart it";
    EXPECT_FALSE(controller.IsTransitioning());

    controller.ApplyOrthographicSizeSmooth(9, 1.0f);
    Frames(controller, 10);
    controller.ApplyOrthographicSizeSmooth(controller.OrthographicSize(), 1.0f);
    EXPECT_FALSE(controller.IsTransitioning()) << "a zoom to the size it has stops the running change";

    controller.ResetOrthographicSize();
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5);
    controller.ApplyOrthographicSize(0);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5);
}

// The rows' sizes are those of a 9:16 phone; a 9:21 one sees the same width and more above and below.
TEST_F(CameraControllerTest, ATallerScreenKeepsTheBoardsWidth)
{
    CameraController controller(camera, -1.0f);
    controller.ApplyOrthographicSize(7);
    const float width = camera->VisibleWorldRect().Width;
    EXPECT_NEAR(width, 7.875f, 1e-4);

    camera->SetWindowViewport({0, 0, 540, 1260});
    Frames(controller, 1);
    EXPECT_NEAR(camera->VisibleWorldRect().Width, width, 1e-4);
    EXPECT_NEAR(camera->OrthographicSize(), 7 * 1.3125f, 1e-4);
    EXPECT_FLOAT_EQ(controller.OrthographicSize(), 7) << "what was asked for is kept apart from the stretch";

    camera->SetWindowViewport({0, 0, 540, 960});
    Frames(controller, 1);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 7);
}

// The bunker stands in the middle of the board left open between the HUD's bottom stack and its top bar
// (or the screen's top without one), follows the stack's edge as a panel opens, also while the game
// stands still, and the visible rectangle ends at the panel.
TEST_F(CameraControllerTest, KeepsTheBunkerInTheMiddleOfTheBoardAboveTheHud)
{
    CameraController controller(camera, -1.0f);
    FrameAboveHud(controller);
    EXPECT_NEAR(ScreenShareOf(0), (0.44f + 0.92f) / 2, 1e-4);
    EXPECT_FLOAT_EQ(controller.PositionY(), 0) << "the height asked for is unchanged";

    const Engine::Rect visible = controller.ComputeViewportWorldRect(0);
    EXPECT_NEAR(ScreenShareOf(visible.Y), 0.39f, 1e-4) << "the visible board starts at the panel's top";
    EXPECT_NEAR(ScreenShareOf(visible.Y + visible.Height), 1, 1e-4);

    hud.StackShare = 0.62f;
    Frames(controller, 1, 0.0f);
    const float moving = ScreenShareOf(0);
    EXPECT_GT(moving, (0.44f + 0.92f) / 2) << "it eases towards the new middle rather than jumping";
    EXPECT_LT(moving, (0.62f + 0.92f) / 2);
    Frames(controller, 30, 0.0f);
    EXPECT_NEAR(ScreenShareOf(0), (0.62f + 0.92f) / 2, 1e-3) << "paused, it still follows";

    hud.TopBarShare = std::numeric_limits<float>::infinity();
    Frames(controller, 60);
    EXPECT_NEAR(ScreenShareOf(0), (0.62f + 1) / 2, 1e-3) << "without a top bar the band reaches the screen's top";

    controller.SetBottomOcclusion(nullptr);
    Frames(controller, 60);
    EXPECT_NEAR(ScreenShareOf(0), 0.5f, 1e-3) << "without a HUD the camera looks at the bunker again";
}

// The board that the bosses keep to lies between the bottom stack and the top bar, shrunk by the
// inset, and shrinks to a line rather than turning inside out.
TEST_F(CameraControllerTest, TheOpenBoardLiesBetweenTheBottomStackAndTheTopBar)
{
    CameraController controller(camera, -1.0f);
    FrameAboveHud(controller);
    const Engine::Rect visible = controller.ComputeViewportWorldRect(0);
    const Engine::Rect open = controller.ComputeOpenBoardWorldRect(0);
    EXPECT_NEAR(ScreenShareOf(open.Y), 0.44f, 1e-4) << "above the wave box, not only the panel";
    EXPECT_NEAR(ScreenShareOf(open.Y + open.Height), 0.92f, 1e-4);
    EXPECT_FLOAT_EQ(open.X, visible.X);
    EXPECT_FLOAT_EQ(open.Width, visible.Width);

    const Engine::Rect inset = controller.ComputeOpenBoardWorldRect(1);
    EXPECT_NEAR(inset.Y, open.Y + 1, 1e-4);
    EXPECT_NEAR(inset.Height, open.Height - 2, 1e-4);
    EXPECT_NEAR(inset.Width, open.Width - 2, 1e-4);

    const Engine::Rect line = controller.ComputeOpenBoardWorldRect(open.Height);
    EXPECT_FLOAT_EQ(line.Height, 0);
    EXPECT_NEAR(line.Y, open.Y + open.Height / 2, 1e-4);

    controller.SetBottomOcclusion(nullptr);
    Frames(controller, 60);
    const Engine::Rect bare = controller.ComputeOpenBoardWorldRect(0);
    const Engine::Rect whole = controller.ComputeViewportWorldRect(0);
    EXPECT_FLOAT_EQ(bare.Y, whole.Y) << "without a HUD the whole view is open";
    EXPECT_FLOAT_EQ(bare.Height, whole.Height);
}

TEST(CameraControllerWithoutCameraTest, SeesEverythingAndChangesNothing)
{
    CameraController controller({}, -1.0f);
    EXPECT_FLOAT_EQ(controller.DefaultOrthographicSize(), 5);
    controller.ApplyOrthographicSize(7);
    controller.ApplyPositionY(3);
    controller.Update(0.1f, 0.1f);
    const Engine::Rect visible = controller.ComputeViewportWorldRect(0);
    EXPECT_TRUE(visible.Contains({1e30f, -1e30f}));
    EXPECT_TRUE(controller.ComputeOpenBoardWorldRect(1).Contains({1e30f, -1e30f}));
    EXPECT_TRUE(std::isfinite(visible.Width));
}

} // namespace
} // namespace Quellmark
