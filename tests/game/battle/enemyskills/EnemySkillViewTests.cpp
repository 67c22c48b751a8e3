/*
 * Places four skill casters on a board, runs their skills for about eight and a half seconds and
 * checks that the views of their fields and shield are taken from the pools. Templates are loaded
 * and pooled first, then the skill service is linked to the spawner, and only then are the enemies
 * spawned, since their skills are set up at the spawn. Skill time advances by hand, one update per
 * drawn frame.
 */
#include "support/ScreenTest.h"

#include "../enemies/EnemyBattleFixture.h"
#include "engine/assets/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "game/battle/enemies/EnemyTemplates.h"
#include "game/battle/enemyskills/EnemySkillService.h"
#include "game/battle/enemyskills/EnemySkillVfxService.h"
#include "game/battle/skills/views/CircleAreaVfxFacade.h"
#include "game/battle/skills/views/SkillElements.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

class EnemySkillViewTest : public ::Testing::ScreenTest
{
protected:
    static void SetUpTestSuite() { OpenWindow("enemy skills"); }

    EnemySkillViewTest()
    {
        EnemyTemplates::Register();
        RegisterSkillElements();
    }

    // Loads the template at the address, takes one inactive instance as the pool's sample and
    // registers it under that same address. The assertions return from this function only, not
    // from the calling test, and they need it to return void.
    template <typename T>
    void Register(PrefabPoolRegistry<T>& pool, const std::string& address)
    {
        auto load = catalog->LoadAsync<Engine::Template>(address);
        loop.RunFrames(3);
        ASSERT_TRUE(load.Result()) << address;
        auto sample = load.Result()->Instantiate();
        sample->SetActive(false);
        auto view = sample->GetComponent<T>();
        ASSERT_TRUE(view) << address;
        pool.RegisterPool(address, view, 0);
    }
};

// The field skills of the shipped rows up on the board: the wasp's evasion ring, the snail's speed
// field turned towards the bunker, the slime's stealth smoke and the beetle's shield bubble.
TEST_F(EnemySkillViewTest, FieldsAndShieldsShowAroundTheirCasters)
{
    auto target = std::make_shared<Engine::RenderTarget>(540, 960);
    auto camera = scenes.MainCamera()->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(5);
    camera->SetTargetTexture(target);
    camera->SetClearColor(Engine::Color::FromBytes(24, 26, 66));
    Engine::SceneRenderer world(loop, scenes, *window, *renderer);

    Engine::PhysicsWorld physics;
    auto configs = Testing::LoadBattleConfigs();
    Tavrik::Services::MessageBrokerService broker;
    GameSessionModel session{configs->GetConfig<PlayerConfig>()};
    Tavrik::Services::CommandService<GameSessionModel> commands{session, broker};
    BoardBounds board{configs->GetConfig<BoardConfig>()};
    Testing::RecordingCombat combat{commands};
    PrefabPoolRegistry<EnemyFacade> enemies;
    PrefabPoolRegistry<CircleAreaVfxFacade> circles;
    PrefabPoolRegistry<AttachedSkillVfxFacade> attached;
    constexpr std::int32_t Beetle = 3, Slime = 4, Wasp = 9, Snail = 15;
    // Only the four casters placed below need a view, so the other enemy rows are not loaded.
    for (const auto id : {Beetle, Slime, Wasp, Snail})
        Register(enemies, configs->GetConfig<EnemyConfig>(id).PrefabAddressable);
    for (const auto& row : configs->GetConfigsList<EnemySkillConfig>())
    {
        // Shields use the pool of attached views and the three field types the pool of circles;
        // rows of other skill types get no view in this test.
        if (row.SkillType == EnemySkillType::SelfShield)
            Register(attached, row.VfxAddressable);
        else if (row.SkillType == EnemySkillType::AreaEvasionField || row.SkillType == EnemySkillType::SpeedField ||
                 row.SkillType == EnemySkillType::StealthField)
            Register(circles, row.VfxAddressable);
    }

    EnemySkillVfxService skillVfx(&attached);
    // Keeps pointers to the circles, the view service and the board, all declared earlier and so
    // destroyed later.
    EnemySkillService skills(*configs, &circles, nullptr, nullptr, &skillVfx, nullptr, &board, nullptr);
    EnemySpawnerService spawner(enemies, board, combat, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                commands, nullptr, nullptr, nullptr);
    spawner.SetEnemySkillService(&skills);
    const std::pair<std::int32_t, Engine::Vector2> placed[] = {
        {Wasp, {-1.6f, 2.8f}}, {Snail, {1.6f, 2.8f}}, {Slime, {-1.6f, -2.2f}}, {Beetle, {1.6f, -2.2f}}};
    for (const auto& [id, at] : placed)
    {
        auto data = EnemyConfigExtensions::ToScaledData(configs->GetConfig<EnemyConfig>(id));
        // Without speed each caster stays at its place, and its field with it.
        data.MoveSpeed = 0;
        spawner.SpawnEnemy(data, at, false);
    }
    // Long enough for every field to come up once.
    for (int frame = 0; frame < 30 * 9; ++frame)
    {
        skills.Update(1.0f / 30.0f);
        loop.RunFrames(1);
        // Stops after 256 updates, about 8.5 s. By then the wasp's field (up at 6 s for 4 s), the
        // snail's (7 s to 10 s) and the slime's (8 s to 12 s) all stand at once; a much later
        // picture would miss some of them.
        if (frame == 30 * 8 + 15)
            break;
    }
    std::vector<EnemyShieldInfo> shields;
    skills.CollectActiveShields(&shields);
    // The beetle is the only one of the four with a shield, hence one shield here and one attached
    // view below.
    EXPECT_EQ(shields.size(), 1);
    // A lower bound, because the slime's stealth field takes its view from the same circles.
    EXPECT_GE(circles.SpawnedCount(), 2u) << "the evasion and speed fields are up";
    EXPECT_EQ(attached.SpawnedCount(), 1u);

    const std::filesystem::path output = QUELLMARK_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(output);
    EXPECT_TRUE(Engine::ReadPixels(target.get(), 0, 0).SavePng(output / "enemy_skills.png"));
    // The skills let go of their views first, then the enemies leave, and the pools that own the
    // views are disposed last.
    skills.ClearAll();
    spawner.DespawnAll();
    circles.Dispose();
    attached.Dispose();
    enemies.Dispose();
}

} // namespace
} // namespace Quellmark
