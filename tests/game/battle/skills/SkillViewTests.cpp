#include "support/ScreenTest.h"

#include "engine/assets/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/RngService.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/EnemyTemplates.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/skills/SkillService.h"
#include "game/battle/skills/patterns/AttackPatternRegistry.h"
#include "game/battle/skills/patterns/SkillPatterns.h"
#include "game/battle/skills/projectiles/ProjectileFacade.h"
#include "game/battle/skills/projectiles/ProjectileService.h"
#include "game/battle/skills/views/CircleAreaVfxFacade.h"
#include "game/battle/skills/views/SkillElements.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/ConfigTables.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/spawn/EnemySpawnRecords.h"
#include "game/data/support/MessageLog.h"
#include "game/platform/pools/PrefabPoolRegistry.h"

#include "game/battle/skills/ListedEnemies.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

// Lands every hit without hurting, so that the picture keeps its enemies.
class HarmlessCombat final : public ICombatService
{
public:
    int Hits = 0;
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel>, std::int32_t) override { return ++Hits, 1; }
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel>, std::int32_t, std::optional<ElementType>) override
    {
        return ++Hits, 1;
    }
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel>, const AttackContext&) override { return ++Hits, 1; }
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel>, const DamagePayload&) override { return ++Hits, 1; }
    void ApplyEnemyAttack(std::int32_t, Engine::Vector2, BunkerAttackerInfo) override {}
    std::int32_t ApplyEnemyVsEnemyAttack(std::shared_ptr<EnemyModel>, std::int32_t, std::int32_t) override { return 0; }
};

class SkillViewTest : public Testing::ScreenTest
{
protected:
    static void SetUpTestSuite() { OpenWindow("skill views"); }

    SkillViewTest()
    {
        EnemyTemplates::Register();
        RegisterSkillElements();
    }

    template <typename T>
    Engine::Handle<T> Sample(const std::string& address)
    {
        auto load = catalog->LoadAsync<Engine::Template>(address);
        loop.RunFrames(3);
        if (!load.Result())
            return {};
        auto object = load.Result()->Instantiate();
        object->SetActive(false);
        return object->GetComponent<T>();
    }

    std::vector<SkillConfig> Rows()
    {
        auto table = catalog->LoadAsync<Engine::JsonValue>("Configs/SkillConfigs");
        loop.RunFrames(2);
        Tavrik::DataExtensions::ConfigsProvider store;
        ConfigTables::AssetFromJson("SkillConfigs", table.Result().Get().get())->RegisterTo(store);
        ConfigTables::AssetFromJson("SkillConfigs", table.Result().Get().get())->RegisterTo(configs);
        return store.GetConfigsList<SkillConfig>();
    }

    Engine::Handle<EnemyFacade> AddEnemy(const std::string& address, Engine::Vector2 at)
    {
        auto load = catalog->LoadAsync<Engine::Template>(address);
        loop.RunFrames(3);
        auto object = load.Result()->Instantiate();
        object->Transform().SetPosition({at.X, at.Y, 0});
        auto enemy = object->GetComponent<EnemyFacade>();
        ScaledEnemyData data;
        data.Hp = 1000000;
        data.VisualScale = 1;
        enemy->OnSpawn(data);
        enemy->SetInstanceId(static_cast<std::int32_t>(spawner.Enemies.size()) + 1);
        enemy->SyncPhysicsPosition();
        spawner.Enemies.push_back(enemy);
        return enemy;
    }

    Engine::PhysicsWorld physics;
    Tavrik::DataExtensions::ConfigsProvider configs;
    SkillTesting::ListedEnemies spawner;
    HarmlessCombat combat;
    Testing::MessageLog log;
    GameSessionModel session{PlayerConfig{.MaxHp = 100}};
    Tavrik::Services::RngService rng{Tavrik::Services::RngService::CreateRngData(9)};
    BoardBounds board{BoardConfig{.EnemySpawnRadius = 12, .ProjectileDirectionY = 1, .DespawnDistance = 20}};
};

// Every held skill fires at a ring of enemies with its own projectiles and standing effects, drawn.
TEST_F(SkillViewTest, TheHeldSkillsFireTheirProjectilesAtTheEnemies)
{
    auto target = std::make_shared<Engine::RenderTarget>(540, 960);
    auto camera = scenes.MainCamera()->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(5);
    camera->SetTargetTexture(target);
    camera->SetClearColor(Engine::Color::FromBytes(24, 26, 66));
    Engine::SceneRenderer world(loop, scenes, *window, *renderer);

    const auto rows = Rows();
    PrefabPoolRegistry<ProjectileFacade> projectilePool;
    PrefabPoolRegistry<CircleAreaVfxFacade> circlePool;
    for (const auto& row : rows)
    {
        if (!row.ProjectilePrefabAddressable.empty())
            projectilePool.RegisterPool(row.ProjectilePrefabAddressable,
                                        Sample<ProjectileFacade>(row.ProjectilePrefabAddressable), 4);
        if (row.AttackPattern == AttackPattern::BaseCenteredCircleAoE)
            circlePool.RegisterPool(row.AreaEffectAddressable, Sample<CircleAreaVfxFacade>(row.AreaEffectAddressable),
                                    1);
    }
    const std::vector<std::string> enemies{"battle/enemies/snail", "battle/enemies/bat", "battle/enemies/beetle"};
    for (int i = 0; i < 9; ++i)
    {
        const auto angle = 40.0f * static_cast<float>(i) + 10;
        const auto radius = 2.2f + 0.6f * static_cast<float>(i % 3);
        AddEnemy(enemies[static_cast<std::size_t>(i) % enemies.size()], Engine::Vector2::FromAngle(angle) * radius);
    }

    ProjectileService projectiles(projectilePool, combat, nullptr, nullptr, nullptr, spawner, 20, configs, &board,
                                  nullptr);
    AttackPatternRegistry patterns(18);
    RegisterSkillPatterns(patterns, circlePool, projectilePool);
    SkillService::Services services;
    services.Configs = &configs;
    services.Projectiles = &projectiles;
    services.EnemySpawner = &spawner;
    services.MessageBroker = &log;
    services.Combat = &combat;
    services.Rng = &rng;
    services.GameSession = &session;
    services.Board = &board;
    services.Patterns = &patterns;
    session.SkillInventory().Initialize(rows);
    SkillService skills(services);
    skills.StartAutoFire();
    for (const auto& row : rows)
        session.SkillInventory().UpdateSlot(row.ToSkillId(), 1, static_cast<float>(row.Id % 7) * 0.05f, 1);
    for (int frame = 0; frame < 24; ++frame)
    {
        skills.Update(1.0f / 60);
        projectiles.Update(1.0f / 60);
        loop.RunFrames(1);
    }
    EXPECT_GT(projectiles.ActiveCount(), 0u);
    EXPECT_GT(combat.Hits, 0);
    const auto shot = Engine::ReadPixels(target.get(), 0, 0);
    const std::filesystem::path output = QUELLMARK_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(output);
    EXPECT_TRUE(shot.SavePng(output / "skills.png"));
    skills.StopAutoFire();
    skills.Cleanup();
    projectiles.DespawnAll();
}

} // namespace
} // namespace Quellmark
