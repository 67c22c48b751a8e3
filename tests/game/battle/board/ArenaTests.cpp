/*
 * Checks how a battle arena gets its look: which sprite a ground cell shows, and which ground and
 * glow belong to the selected stage. The arena tests bind a ChosenStage as the stage service,
 * instantiate the arena template, and read the sprite names back from its tilemap and glow. Window
 * and renderer are opened once for the suite, while loop, scenes and catalog are new for each
 * test. Each arena is also drawn and saved as a picture.
 */
#include "game/battle/board/ArenaTemplates.h"
#include "game/battle/board/RandomSpriteTile.h"
#include "game/battle/board/StageBackgroundSelector.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Template.h"
#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/IStageService.h"
#include "support/ScreenTest.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Quellmark {
namespace {

using Tavrik::Services::MainInstaller;

std::shared_ptr<Engine::Sprite> Named(const char* name)
{
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->Name = name;
    return sprite;
}

TEST(RandomSpriteTileTest, ACellAlwaysShowsTheSameOfItsSprites)
{
    // The 12 by 12 block spans negative and positive cells, 144 in all, which is ample for each of
    // three sprites to turn up. Asking twice for a cell compares the sprite pointers, so the
    // choice may depend on nothing but the cell. A tile without sprites answers null.
    const RandomSpriteTile tile({Named("a"), Named("b"), Named("c")});
    std::set<std::string> seen;
    for (int x = -6; x < 6; ++x)
        for (int y = -6; y < 6; ++y)
        {
            EXPECT_EQ(tile.SpriteAt(x, y), tile.SpriteAt(x, y));
            seen.insert(tile.SpriteAt(x, y)->Name);
        }
    EXPECT_EQ(seen.size(), 3u) << "the ground uses every look";
    EXPECT_EQ(RandomSpriteTile({}).SpriteAt(1, 2), nullptr);
}

// The selected stage of a run, as the stage service would answer it.
class ChosenStage final : public Contracts::IStageService
{
public:
    // The one value that matters here; the other members give empty answers just to satisfy the
    // interface.
    std::int32_t Stage = 1;
    std::int32_t SelectedStageId() const override { return Stage; }
    std::int32_t GetHighestWaveForStage(std::int32_t) const override { return 0; }
    std::int32_t GetHighestWaveForSelected() const override { return 0; }
    Contracts::StageButtonState GetState(std::int32_t) const override { return {}; }
    const std::vector<std::int32_t>& GetCatalogStageIds() const override { return _none; }
    std::optional<StageConfig> TryGetStageConfig(std::int32_t) const override { return std::nullopt; }
    void HandleStageButtonClicked(std::int32_t) override {}
    bool TrySelect(std::int32_t) override { return false; }
    bool TryUnlockNextStage(std::int32_t) override { return false; }
    std::int32_t GetUnlockNextStageWave(std::int32_t) const override { return 0; }
    bool TryUnlockNextStageByWave(std::int32_t, std::int32_t) override { return false; }
    const std::vector<std::int32_t>& GetNewlyUnlockedStageIds() const override { return _none; }
    void MarkNewlyUnlockedStagesSeen() override {}
    void MarkNewlyUnlockedStageSeen(std::int32_t) override {}
    void RecordWaveReached(std::int32_t, std::int32_t) override {}
    void MarkStageCleared(std::int32_t) override {}
    bool HasClearedStage(std::int32_t) const override { return false; }
    bool HasAnyStageRecord() const override { return false; }

private:
    // Returned by reference from two methods, so it has to be a member that outlives the call.
    std::vector<std::int32_t> _none;
};

class ArenaTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Set before the window opens, or it would come too late. The last argument, 0, keeps a
        // driver already named in the environment, so the tests can also be run on a real display.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = Engine::Window::Open({.Title = "arena", .Width = 540, .Height = 960, .VSync = false});
        renderer = std::make_unique<Engine::Renderer>();
        ArenaTemplates::Register();
    }
    static void TearDownTestSuite()
    {
        // The reverse of the setup: the renderer goes while its window still exists.
        renderer.reset();
        window.reset();
    }

    ~ArenaTest() override
    {
        // Runs before the members are destroyed, so loop and scenes are still alive for it. The
        // installer is global, and cleaning it keeps this test's stage service out of the next
        // test.
        scenes.DestroyDoomed();
        MainInstaller::Clean();
    }

    Engine::Handle<Engine::SceneObject> Arena(std::int32_t stage)
    {
        // The service is bound before the template is instantiated, so that the arena finds the
        // chosen stage as it starts. Clean comes first because an earlier call in the same test
        // has left its own binding. The first two frames let the load finish before Result is
        // read, the next two let the new objects start.
        auto chosen = std::make_shared<ChosenStage>();
        chosen->Stage = stage;
        MainInstaller::Clean();
        MainInstaller::Bind<Contracts::IStageService>(std::shared_ptr<Contracts::IStageService>(chosen));
        auto loaded = catalog->LoadAsync<Engine::Template>(ArenaTemplates::Address);
        loop.RunFrames(2);
        auto arena = loaded.Result()->Instantiate();
        loop.RunFrames(2);
        return arena;
    }

    static std::string GroundSpriteAt(const Engine::Handle<Engine::SceneObject>& arena, int x, int y)
    {
        // An empty string stands for a cell without a tile, which is how the test recognises the
        // ground's edge.
        auto tilemap = arena->FindChild("Ground")->GetComponent<Engine::Tilemap>();
        auto sprite = tilemap->Tile(x, y);
        return sprite ? sprite->Name : "";
    }

    void Screenshot(const std::string& name)
    {
        // The cameras must draw first, since the pixels are read back from what was just rendered.
        sceneRenderer.DrawCameras();
        const auto size = window->DrawableSize();
        const auto shot = Engine::ReadPixels(nullptr, size.Width, size.Height);
        const std::filesystem::path output = QUELLMARK_TEST_OUTPUT_DIR;
        std::filesystem::create_directories(output);
        EXPECT_TRUE(shot.SavePng(output / (name + ".png")));
    }

    static inline std::unique_ptr<Engine::Window> window;
    static inline std::unique_ptr<Engine::Renderer> renderer;

    // Declaration order counts: scenes is built on loop, and sceneRenderer on both as well as on
    // the suite's window and renderer, which SetUpTestSuite must have made by then.
    Engine::Loop loop{std::make_unique<Engine::VirtualClock>()};
    Engine::SceneManager scenes{loop};
    Engine::SceneRenderer sceneRenderer{loop, scenes, *window, *renderer};
    std::shared_ptr<Engine::AssetCatalog> catalog = Engine::AssetCatalog::Gather(Testing::GameContent());
};

TEST_F(ArenaTest, EachStageLaysItsOwnGroundAndGlowAndOthersKeepTheDefault)
{
    Engine::Camera::Main()->SetOrthographicSize(9.0f);
    struct Case
    {
        std::int32_t Stage;
        const char* Ground;
        const char* Glow;
    };
    // Stage 42 expects the same look as stage 1, which is the fallback for a stage with no look of
    // its own; 99 does have one.
    for (const Case& c :
         {Case{1, "ground_bluemoss", "arena_glow_bluemoss"}, Case{2, "ground_frost", "arena_glow_frost"},
          Case{7, "ground_toxic", "arena_glow_toxic"}, Case{8, "ground_magma", "arena_glow_magma"},
          Case{99, "ground_dunes", "arena_glow_dunes"}, Case{42, "ground_bluemoss", "arena_glow_bluemoss"}})
    {
        auto arena = Arena(c.Stage);
        // Only the beginning of the name is compared, so sprites that differ after it still match:
        // for "ground_frost" the first 12 characters count. A cell without a tile gives an empty
        // string and fails the check.
        EXPECT_EQ(GroundSpriteAt(arena, 0, 0).substr(0, std::string(c.Ground).size()), c.Ground) << c.Stage;
        EXPECT_EQ(GroundSpriteAt(arena, -8, 3).substr(0, std::string(c.Ground).size()), c.Ground) << c.Stage;
        EXPECT_EQ(GroundSpriteAt(arena, 30, 30), "") << "nothing beyond the arena's radius";
        EXPECT_EQ(arena->FindChild("Glow")->GetComponent<Engine::SpriteRenderer>()->Sprite()->Name, c.Glow);
        Screenshot("battle_arena_stage" + std::to_string(c.Stage));
        // The frame after Destroy lets the old arena go before the next one is built and
        // photographed.
        arena->Destroy();
        loop.RunFrames(1);
    }
}

} // namespace
} // namespace Quellmark
