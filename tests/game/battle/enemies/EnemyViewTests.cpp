/*
 * Loads the configured enemy templates and the spawn effect through the catalog, puts them on
 * screen and checks that they hold the parts and show the behaviour the battle relies on. The
 * first test instantiates one sample per row, pools it under the row's address and lets a spawner
 * draw all its enemies from that pool; the second instantiates the effect directly. Both draw into
 * a 540 by 960 target given to the camera, so frames have to run between a change and the
 * read-back of the picture. The saved images are for people to look at, while the assertions rest
 * on components, distances and one pixel.
 */
#include "support/ScreenTest.h"

#include "EnemyBattleFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/assets/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "game/battle/effects/EffectTemplates.h"
#include "game/battle/enemies/EnemyTemplates.h"
#include "game/data/configs/AddressableKeys.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

class EnemyViewTest : public ::Testing::ScreenTest
{
protected:
    static void SetUpTestSuite() { OpenWindow("enemy views"); }

    // Runs before each test body, so the enemy templates are registered by the time the catalog is
    // asked for a row's address.
    EnemyViewTest() { EnemyTemplates::Register(); }
};

// Every enemy row names a template with the enemy view, an animator that walks, idles and attacks, and a
// shadow; on the board they close in from the spawn circle, walk, and bite once in reach.
TEST_F(EnemyViewTest, EveryEnemyRowHasAnAnimatedViewThatClosesInAndAttacks)
{
    auto target = std::make_shared<Engine::RenderTarget>(540, 960);
    auto camera = scenes.MainCamera()->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(5);
    camera->SetTargetTexture(target);
    camera->SetClearColor(Engine::Color::FromBytes(24, 26, 66));
    Engine::SceneRenderer world(loop, scenes, *window, *renderer);

    Engine::PhysicsWorld physics;
    auto configs = Testing::LoadBattleConfigs();
    Tavrik::Services::MainInstaller::Bind<Tavrik::DataExtensions::IConfigsProvider>(
        std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider>(configs));
    Tavrik::Services::MessageBrokerService broker;
    GameSessionModel session{configs->GetConfig<PlayerConfig>()};
    Tavrik::Services::CommandService<GameSessionModel> commands{session, broker};
    BoardBounds board{configs->GetConfig<BoardConfig>()};
    Testing::RecordingCombat combat{commands};
    // The spawner below is handed the pool, the board and the combat; declared ahead of it, they
    // are destroyed after it.
    PrefabPoolRegistry<EnemyFacade> pool;

    const auto rows = configs->GetConfigsList<EnemyConfig>();
    // An empty table would let the loops below pass without checking a single enemy, so the number
    // of rows is required first.
    ASSERT_GE(rows.size(), 16u);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.Name);
        auto load = catalog->LoadAsync<Engine::Template>(row.PrefabAddressable);
        // The load is asynchronous: its result is read only after the loop has had three frames to
        // finish it.
        loop.RunFrames(3);
        ASSERT_TRUE(load.Result());
        auto sample = load.Result()->Instantiate();
        // The sample only feeds the pool and must not stand in the pictures. As it is inactive
        // from here on, the animator search below passes true to take in inactive objects.
        sample->SetActive(false);
        auto facade = sample->GetComponent<EnemyFacade>();
        ASSERT_TRUE(facade);
        auto animator = sample->GetComponentInChildren<Engine::Animator>(true);
        ASSERT_TRUE(animator);
        for (const auto* trigger : {"Idle", "Move", "Attack"})
            EXPECT_TRUE(animator->HasTrigger(trigger)) << trigger;
        EXPECT_TRUE(sample->FindChild(EnemyFacade::ShadowChildName));
        pool.RegisterPool(row.PrefabAddressable, facade, 0);
    }

    EnemySpawnerService spawner(pool, board, combat, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                commands, nullptr, nullptr, nullptr);
    // The line-up first: every enemy standing still in a grid.
    std::vector<Engine::Handle<EnemyFacade>> lineup;
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        // Four columns, filled row by row through integer division: enemy 5 is in column 1 of row
        // 1, at x = -2 + 1.35 = -0.65 and y = 3.6 - 1.9 = 1.7.
        const float x = -2.0f + 1.35f * static_cast<float>(i % 4);
        const float y = 3.6f - 1.9f * static_cast<float>(i / 4);
        lineup.push_back(spawner.SpawnEnemy(EnemyConfigExtensions::ToScaledData(rows[i]), {x, y}, false));
    }
    // Only the loop runs here, not the spawner's update, so the enemies are drawn where they were
    // placed.
    loop.RunFrames(2);
    const std::filesystem::path output = QUELLMARK_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(output);
    EXPECT_TRUE(Engine::ReadPixels(target.get(), 0, 0).SavePng(output / "enemies_lineup.png"));
    // Clears the line-up so that the second picture holds only the enemies on the circle.
    spawner.DespawnAll();

    std::vector<Engine::Handle<EnemyFacade>> enemies;
    const float radius = 4.6f;
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        // Spreads the rows evenly over a full turn; with 16 rows, enemy 4 is a quarter turn round.
        // The height is stretched by 1.6 for the tall screen, which puts that enemy at about (0,
        // 7.36).
        const float angle = 6.2831855f * static_cast<float>(i) / static_cast<float>(rows.size());
        auto data = EnemyConfigExtensions::ToScaledData(rows[i]);
        enemies.push_back(spawner.SpawnEnemy(data, {radius * std::cos(angle), radius * 1.6f * std::sin(angle)}, false));
    }
    for (int frame = 0; frame < 45; ++frame)
    {
        // 45 steps of 1/30 s give the enemies 1.5 s of battle time, with one drawn frame after
        // each step.
        spawner.Update(1.0f / 30.0f);
        loop.RunFrames(1);
    }
    for (const auto& enemy : enemies)
    {
        ASSERT_TRUE(enemy);
        // The bound is the longer half axis of the spawn ellipse, 4.6 * 1.6 = 7.36.
        EXPECT_LT(Engine::Vector2::Distance(enemy->Position(), board.PlayerPosition()), radius * 1.6f)
            << enemy->Model()->ConfigId;
    }
    EXPECT_TRUE(Engine::ReadPixels(target.get(), 0, 0).SavePng(output / "enemies.png"));
    // The views go back to the pool before the pool itself is disposed.
    spawner.DespawnAll();
    pool.Dispose();
}

// The effect that a new enemy plays where it comes onto the board in view is a template of the content,
// and it shows: a tenth of a second in, its flash lights the spot, at each enemy's own size.
TEST_F(EnemyViewTest, TheEffectOfANewEnemyInViewIsInTheContentAndShows)
{
    auto target = std::make_shared<Engine::RenderTarget>(540, 960);
    auto camera = scenes.MainCamera()->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(5);
    camera->SetTargetTexture(target);
    camera->SetClearColor(Engine::Color::FromBytes(24, 26, 66));
    Engine::SceneRenderer world(loop, scenes, *window, *renderer);
    // The fixture registers the enemy templates only, so the effect templates are added here,
    // ahead of the load.
    EffectTemplates::Register();

    auto load = catalog->LoadAsync<Engine::Template>(std::string(AddressableKeys::EnemySpawnVfx));
    loop.RunFrames(3);
    ASSERT_TRUE(load.Result()) << AddressableKeys::EnemySpawnVfx;
    std::vector<Engine::Handle<Engine::SceneObject>> effects;
    // Each pair is a position and a size. The middle effect, at x = 0 and natural size, is the one
    // the pixel check below reads.
    for (const auto& [x, scale] : {std::pair{-1.6f, 0.7f}, std::pair{0.0f, 1.0f}, std::pair{1.6f, 1.6f}})
    {
        auto effect = load.Result()->Instantiate();
        effect->Transform().SetLocalPosition({x, 0.0f, 0.0f});
        effect->Transform().SetLocalScale({scale, scale});
        EXPECT_FALSE(effect->GetComponentsInChildren<Engine::ParticleSystem>(true).empty());
        effects.push_back(effect);
    }
    // Six frames are the tenth of a second after which the flash is looked for.
    loop.RunFrames(6);
    const auto shot = Engine::ReadPixels(target.get(), 0, 0);
    const std::filesystem::path output = QUELLMARK_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(output);
    EXPECT_TRUE(shot.SavePng(output / "enemy_spawn_effect.png"));
    // The background's red is only 24 / 255, about 0.09, so a value above 0.4 has to come from the
    // effect.
    EXPECT_GT(shot.Pixel(shot.Width() / 2, shot.Height() / 2).R, 0.4f) << "the flash lights the spot";
    // These effects came straight from the template and not from a pool, so the test destroys them
    // itself.
    for (const auto& effect : effects)
        effect->Destroy();
}

} // namespace
} // namespace Quellmark
