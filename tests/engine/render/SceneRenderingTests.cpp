#include "RenderFixture.h"

#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WindowEvents.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <SDL2/SDL.h>

namespace Testing {
namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::SpriteRenderer;

// The window's drawable is 540 x 960; a main camera of size 4.8 at the origin puts 100 pixels in a
// unit, with world (0, 0) at pixel (270, 480).
class SceneRenderingTest : public RenderTest
{
protected:
    // A loop on a virtual clock at 60 frames a second.
    struct VirtualLoop
    {
        Engine::Loop Loop{std::make_unique<Engine::VirtualClock>()};
        void Frames(int count) { Loop.RunFrames(count); }
    };

    VirtualLoop frames;
    Engine::SceneManager scenes{frames.Loop};
    Engine::SceneRenderer sceneRenderer{frames.Loop, scenes, TheWindow(), TheRenderer()};
    Engine::Camera& main = *Engine::Camera::Main();

    SceneRenderingTest() { main.SetOrthographicSize(4.8f); }

    Handle<SpriteRenderer> SpriteAt(Engine::Vector2 position, std::shared_ptr<Engine::Sprite> sprite,
                                    const Handle<SceneObject>& parent = {})
    {
        auto object = SceneObject::Create("sprite", parent);
        object->Transform().SetLocalPosition({position.X, position.Y, 0});
        auto renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(std::move(sprite));
        return renderer;
    }

    // A square of solid colour, one unit wide, pivot in the middle.
    static std::shared_ptr<Engine::Sprite> Square(std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        auto sprite = SolidSprite(100, 100, r, g, b);
        sprite->Pivot = {0.5f, 0.5f};
        sprite->PixelsPerUnit = 100;
        return sprite;
    }

    // Draws the scene into the window and reads it back before it is shown.
    Engine::Image DrawWindow()
    {
        sceneRenderer.DrawCameras();
        const auto size = TheWindow().DrawableSize();
        return Engine::ReadPixels(nullptr, size.Width, size.Height);
    }
};

constexpr Color Red{1, 0, 0, 1};
constexpr Color Green{0, 1, 0, 1};
constexpr Color Blue{0, 0, 1, 1};
constexpr Color Black{0, 0, 0, 1};

TEST_F(SceneRenderingTest, MainCameraDrawsActiveSpritesItSees)
{
    auto red = SpriteAt({1, 2}, Square(255, 0, 0));
    auto hidden = SpriteAt({-1, 0}, Square(0, 255, 0));
    hidden->Owner().SetActive(false);
    auto disabled = SpriteAt({-2, 0}, Square(0, 255, 0));
    disabled->SetEnabled(false);
    SpriteAt({40, 0}, Square(0, 0, 255)); // far outside the view
    frames.Frames(1);
    const auto pixels = DrawWindow();

    EXPECT_TRUE(NearColor(PixelAt(pixels, 370, 680), Red));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 170, 480), Black));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 70, 480), Black));
    EXPECT_EQ(sceneRenderer.DrawnLastFrame(), 1) << "only the red one is active, enabled and in view";

    // A copy is drawn like its original: the walk knows it for a renderer as well.
    auto copy = SceneObject::Clone(red->OwnerHandle());
    copy->Transform().SetLocalPosition({-1, -2, 0});
    frames.Frames(1);
    const auto copied = DrawWindow();
    EXPECT_TRUE(NearColor(PixelAt(copied, 170, 280), Red));
    EXPECT_EQ(sceneRenderer.DrawnLastFrame(), 2);
    copy->Destroy();
    frames.Frames(1);

    main.Owner().Transform().SetLocalPosition({1, 2, -10});
    const auto moved = DrawWindow();
    EXPECT_TRUE(NearColor(PixelAt(moved, 270, 480), Red)) << "the camera follows its object";
    const auto world = main.ScreenToWorld({370, 580});
    EXPECT_NEAR(world.X, 2, 1e-4f);
    EXPECT_NEAR(world.Y, 3, 1e-4f);
}

// A flipped sprite's quad is mirrored through its object's origin, so with its pivot off the middle it
// covers other ground than its unflipped bounds: it is seen by what it covers once flipped.
TEST_F(SceneRenderingTest, AFlippedSpriteIsCulledByTheGroundItCovers)
{
    // The view spans x from -2.7 to 2.7 and y from -4.8 to 4.8.
    auto leftPivot = Square(255, 0, 0);
    leftPivot->Pivot = {0.0f, 0.5f};
    auto bottomPivot = Square(0, 255, 0);
    bottomPivot->Pivot = {0.5f, 0.0f};
    auto flippedX = SpriteAt({3.0f, 0}, leftPivot);        // [3, 4] unflipped, [2, 3] flipped
    auto flippedY = SpriteAt({0, 5.0f}, bottomPivot);      // [5, 6] unflipped, [4, 5] flipped
    auto flippedOut = SpriteAt({-2.8f, -2.0f}, leftPivot); // [-2.8, -1.8] unflipped, [-3.8, -2.8] flipped
    flippedX->SetFlipX(true);
    flippedY->SetFlipY(true);
    flippedOut->SetFlipX(true);
    // A sprite flipped about its middle covers the ground it covered unflipped, on both axes.
    auto centred = SpriteAt({0, -3.0f}, Square(0, 0, 255));
    centred->SetFlipX(true);
    centred->SetFlipY(true);
    frames.Frames(1);
    const auto pixels = DrawWindow();
    EXPECT_TRUE(NearColor(PixelAt(pixels, 505, 480), Red)) << "flipped along x, partly in view";
    EXPECT_TRUE(NearColor(PixelAt(pixels, 460, 480), Black)) << "nothing left of the mirrored ground";
    EXPECT_TRUE(NearColor(PixelAt(pixels, 270, 920), Green)) << "flipped along y, partly in view";
    for (const auto& [x, y] : {std::pair{225, 135}, std::pair{315, 225}, std::pair{270, 180}})
        EXPECT_TRUE(NearColor(PixelAt(pixels, x, y), Blue)) << x << ", " << y;
    EXPECT_TRUE(NearColor(PixelAt(pixels, 170, 180), Black)) << "not a width to the left";
    EXPECT_EQ(sceneRenderer.DrawnLastFrame(), 3) << "the one flipped out of view is culled";

    const auto bounds = flippedX->WorldBounds(flippedX->Owner().Transform().LocalToWorld());
    ASSERT_TRUE(bounds);
    EXPECT_NEAR(bounds->X, 2.0f, 1e-5f);
    EXPECT_NEAR(bounds->XMax(), 3.0f, 1e-5f);
}

TEST_F(SceneRenderingTest, SortingGroupsKeepEachCharacterWhole)
{
    // Two characters overlap; each is a body (order 0) with a face (order 5) in its middle.
    auto character = [&](Engine::Vector2 at, std::uint8_t bodyGreen, int groupOrder) {
        auto root = SceneObject::Create("character");
        root->Transform().SetLocalPosition({at.X, at.Y, 0});
        auto group = root->AddComponent<Engine::SortingGroup>();
        group->SetSortingOrder(groupOrder);
        auto body = SpriteAt({0, 0}, Square(0, bodyGreen, 0), root);
        body->Owner().Transform().SetLocalScale({2, 2});
        auto face = SpriteAt({0, 0}, Square(255, 0, 0), root);
        face->SetSortingOrder(5);
        return group;
    };
    auto front = character({0.6f, 0}, 255, 1);
    auto back = character({0, 0}, 128, 0);
    frames.Frames(1);
    auto pixels = DrawWindow();
    // The back character's face lies under the front one's body.
    EXPECT_TRUE(NearColor(PixelAt(pixels, 250, 480), Green));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 330, 480), Red));

    // Now the back one's body covers the front one's face.
    back->SetSortingOrder(2);
    pixels = DrawWindow();
    EXPECT_TRUE(NearColor(PixelAt(pixels, 250, 480), Red));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 350, 480), {0, 128.0f / 255, 0, 1}));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 400, 480), Green));
}

TEST_F(SceneRenderingTest, SecondCameraDrawsIntoATextureThatTheMainOneShows)
{
    // A preview stage far from the board, and a camera looking at it.
    SpriteAt({100, 100}, Square(0, 0, 255));
    auto previewObject = SceneObject::Create("preview camera");
    previewObject->Transform().SetLocalPosition({100, 100, 0});
    auto preview = previewObject->AddComponent<Engine::Camera>();
    preview->SetOrthographicSize(1);
    preview->SetClearColor(Color{1, 1, 0, 1});
    auto target = std::make_shared<Engine::RenderTarget>(64, 64);
    preview->SetTargetTexture(target);

    auto shown = Engine::SpriteOfTexture(target->ColorTexture(), true, 32);
    SpriteAt({-1.5f, 0}, shown);
    frames.Frames(1);
    const auto pixels = DrawWindow();

    // The texture shows the blue square in its middle half over yellow, two units wide at -1.5.
    EXPECT_TRUE(NearColor(PixelAt(pixels, 120, 480), Blue));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 30, 480), {1, 1, 0, 1}));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 120, 560), {1, 1, 0, 1}));
    const auto texture = Engine::ReadPixels(target.get(), 0, 0);
    EXPECT_TRUE(NearColor(PixelAt(texture, 32, 32), Blue));
    EXPECT_TRUE(NearColor(PixelAt(texture, 4, 60), {1, 1, 0, 1}));
}

TEST_F(SceneRenderingTest, LineTrailAndTilemapDraw)
{
    auto lineObject = SceneObject::Create("line");
    auto line = lineObject->AddComponent<Engine::LineRenderer>();
    line->SetPositions({{-2, -3}, {2, -3}});
    line->SetWidth(0.2f, 0.2f);
    line->SetColors(Red, Red);

    auto tiles = SceneObject::Create("tiles")->AddComponent<Engine::Tilemap>();
    tiles->SetCellSize({0.5f, 0.5f});
    tiles->SetTile(0, 4, Square(0, 0, 255));
    tiles->SetTile(1, 4, Square(0, 255, 0));
    tiles->SetTile(1, 4, nullptr);
    EXPECT_EQ(tiles->TileCount(), 1u);
    EXPECT_EQ(tiles->CellAt({0.3f, 2.2f}), (std::pair{0, 4}));

    auto mover = SceneObject::Create("mover");
    mover->Transform().SetLocalPosition({-2, 3, 0});
    auto trail = mover->AddComponent<Engine::TrailRenderer>();
    trail->SetTime(0.5f);
    trail->SetWidth(0.2f, 0.2f);
    trail->SetColors(Green, Green);
    trail->SetBlendMode(Engine::BlendMode::Normal);
    for (int i = 0; i < 10; ++i)
    {
        mover->Transform().SetLocalPosition({-2 + 0.2f * static_cast<float>(i), 3, 0});
        frames.Frames(1);
    }
    EXPECT_EQ(trail->PointCount(), 10u);
    const auto pixels = DrawWindow();

    EXPECT_TRUE(NearColor(PixelAt(pixels, 270, 180), Red)) << "the line";
    EXPECT_TRUE(NearColor(PixelAt(pixels, 270, 200), Black));
    EXPECT_TRUE(NearColor(PixelAt(pixels, 295, 705), Blue)) << "tile (0, 4)";
    EXPECT_TRUE(NearColor(PixelAt(pixels, 345, 705), Black)) << "the emptied tile (1, 4)";
    EXPECT_TRUE(NearColor(PixelAt(pixels, 150, 780), Green)) << "the trail behind the mover";

    // Standing still, the trail runs out after its time.
    frames.Frames(40);
    EXPECT_LE(trail->PointCount(), 1u);
    EXPECT_TRUE(NearColor(PixelAt(DrawWindow(), 150, 780), Black));
}

TEST_F(SceneRenderingTest, WindowEventsBecomeLoopNotices)
{
    Engine::WindowEvents events(frames.Loop, TheWindow());
    std::vector<bool> focus;
    std::vector<bool> pause;
    frames.Loop.FocusChanged().Add(
        Engine::Callback<void(bool)>(Engine::OwnerRef(), [&](bool focused) { focus.push_back(focused); }));
    frames.Loop.PauseChanged().Add(
        Engine::Callback<void(bool)>(Engine::OwnerRef(), [&](bool paused) { pause.push_back(paused); }));

    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
    frames.Frames(1);
    // A real display may add focus changes of its own after ours.
    ASSERT_FALSE(focus.empty());
    EXPECT_FALSE(focus.front());
    EXPECT_FALSE(frames.Loop.IsQuitRequested());

    event = {};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    frames.Frames(1);
    EXPECT_TRUE(frames.Loop.IsQuitRequested());
    EXPECT_EQ(pause, std::vector{true}) << "quitting raises the pause notice first";
}

} // namespace
} // namespace Testing
