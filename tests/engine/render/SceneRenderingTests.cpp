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
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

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

    // Draws the scene by the main camera through a walk of its own into the window, counting the
    // renderers drawn, and reads it back.
    Engine::Image DrawAsAFreshWalk(int& drawn);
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

// The scene renderer's walk, written out plainly: every active object of every scene depth first, its
// world placement asked of its transform, each active renderer keyed by the nearest sorting group, then
// drawn by the main camera.
Engine::Image SceneRenderingTest::DrawAsAFreshWalk(int& drawn)
{
    struct Scope
    {
        int Layer;
        int Order;
        std::uint32_t Id;
    };
    struct Found
    {
        Engine::Renderable* Target;
        Engine::SortKey Key;
        Engine::Affine2D World;
    };
    std::vector<Found> found;
    std::vector<Scope> groups;
    std::function<void(SceneObject&)> visit = [&](SceneObject& object) {
        if (!object.IsActiveInHierarchy())
            return;
        const std::size_t depth = groups.size();
        const std::size_t first = found.size();
        for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        {
            Engine::Component& component = *object.ComponentAt(i);
            if (!component.IsActiveAndEnabled())
                continue;
            if (auto* renderable = dynamic_cast<Engine::Renderable*>(&component))
                found.push_back({renderable,
                                 {renderable->SortingLayer(), renderable->SortingOrder(), 0, 0, 0},
                                 object.Transform().LocalToWorld()});
            else if (auto* group = dynamic_cast<Engine::SortingGroup*>(&component); group && groups.size() == depth)
                groups.push_back(
                    {group->SortingLayer(), group->SortingOrder(), static_cast<std::uint32_t>(group->InstanceId())});
        }
        if (!groups.empty())
            for (std::size_t i = first; i < found.size(); ++i)
                found[i].Key = {groups.back().Layer, groups.back().Order, groups.back().Id, found[i].Key.Layer,
                                found[i].Key.Order};
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            visit(*object.Child(i));
        groups.resize(depth);
    };
    for (std::size_t s = 0; s < scenes.SceneCount(); ++s)
        for (std::size_t r = 0; r < scenes.SceneAt(s).RootCount(); ++r)
            if (SceneObject& root = scenes.SceneAt(s).RootInPlace(r); root.IsAlive())
                visit(root);

    const Engine::OrthographicView view = main.View();
    Engine::Renderer& renderer = TheRenderer();
    renderer.BeginFrame(frames.Loop.UnscaledTime());
    renderer.BeginPass({nullptr, view.Viewport, view.WorldToClip(), main.ClearColor()});
    drawn = 0;
    for (const Found& entry : found)
        if (entry.Target->DrawIfSeen({renderer, entry.Key, entry.World, view.VisibleRect()}))
            ++drawn;
    renderer.EndPass();
    const auto size = TheWindow().DrawableSize();
    return Engine::ReadPixels(nullptr, size.Width, size.Height);
}

// The walk reads ahead of itself, a block of siblings at a time, and its renderers a few draws ahead:
// through renderers enabled, disabled, re-parented, destroyed, re-sorted and added, and objects switched
// off, moved and reordered, under turned, scaled and mirrored parents and more siblings than a block,
// each frame draws what a plain walk draws, to the byte.
TEST_F(SceneRenderingTest, EachFrameDrawsWhatAFreshWalkDraws)
{
    const std::array<std::shared_ptr<Engine::Sprite>, 4> squares{Square(255, 0, 0), Square(0, 255, 0),
                                                                 Square(0, 0, 255), Square(255, 255, 0)};
    auto turned = SceneObject::Create("turned");
    turned->Transform().SetLocalPosition({-0.8f, 1.0f, 0});
    turned->Transform().SetLocalRotation(30);
    turned->Transform().SetLocalScale({-0.5f, 0.7f});
    auto grouped = SceneObject::Create("grouped");
    grouped->Transform().SetLocalPosition({0.5f, -1.5f, 0});
    auto group = grouped->AddComponent<Engine::SortingGroup>();
    group->SetSortingOrder(1);
    std::vector<Handle<SpriteRenderer>> sprites;
    for (int i = 0; i < 60; ++i)
    {
        const Handle<SceneObject>& parent = i % 3 == 0 ? turned : i % 3 == 1 ? grouped : Handle<SceneObject>();
        const float x = static_cast<float>(i % 10) * 0.45f - 2.2f;
        const float y = static_cast<float>(i / 10) * 0.6f - 1.5f;
        auto sprite = SpriteAt({x, y}, squares[static_cast<std::size_t>(i) % squares.size()], parent);
        sprite->SetSortingOrder(i % 5 - 2);
        sprite->SetFlipX(i % 7 == 0);
        sprites.push_back(sprite);
    }
    // A grandchild under a sprite, so that a placement composes over three objects.
    auto nested = SpriteAt({0.3f, 0.3f}, squares[3], sprites[4]->OwnerHandle());
    nested->Owner().Transform().SetLocalRotation(-20);

    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"as made", [] {}},
        {"a renderer disabled", [&] { sprites[5]->SetEnabled(false); }},
        {"enabled again", [&] { sprites[5]->SetEnabled(true); }},
        {"a parent switched off", [&] { turned->SetActive(false); }},
        {"switched on again", [&] { turned->SetActive(true); }},
        {"re-parented", [&] { sprites[7]->Owner().SetParent(grouped, false); }},
        {"to a root", [&] { sprites[9]->Owner().SetParent({}, true); }},
        {"destroyed", [&] { sprites[10]->Owner().Destroy(); }},
        {"its renderer destroyed", [&] { sprites[11]->Destroy(); }},
        {"re-sorted", [&] { sprites[12]->SetSortingOrder(9); }},
        {"the group re-sorted", [&] { group->SetSortingOrder(-3); }},
        {"moved and turned",
         [&] {
             sprites[13]->Owner().Transform().SetLocalPosition({0.1f, 0.2f, 0});
             turned->Transform().SetLocalRotation(75);
         }},
        {"reordered among its siblings", [&] { sprites[14]->Owner().SetSiblingIndex(0); }},
        {"a renderer added",
         [&] {
             auto added = sprites[16]->Owner().AddComponent<SpriteRenderer>();
             added->SetSprite(squares[0]);
             added->SetSortingOrder(-1);
         }},
        {"a grandparent re-parented", [&] { sprites[4]->Owner().SetParent(grouped, true); }},
    };
    for (const auto& [what, change] : steps)
    {
        change();
        frames.Frames(1);
        const Engine::Image drawn = DrawWindow();
        const int drawnCount = sceneRenderer.DrawnLastFrame();
        int freshCount = 0;
        const Engine::Image fresh = DrawAsAFreshWalk(freshCount);
        EXPECT_EQ(drawnCount, freshCount) << what;
        ASSERT_EQ(drawn.Width(), fresh.Width());
        ASSERT_EQ(drawn.Height(), fresh.Height());
        const std::size_t bytes =
            static_cast<std::size_t>(drawn.Width()) * static_cast<std::size_t>(drawn.Height()) * 4;
        EXPECT_TRUE(std::equal(drawn.Data(), drawn.Data() + bytes, fresh.Data())) << what;
    }
    EXPECT_GT(sceneRenderer.DrawnLastFrame(), 40);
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
