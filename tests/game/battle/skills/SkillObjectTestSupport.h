/*
 * Builds the world that a skill test plays in: enemies placed by hand in one list, a combat and a
 * debuff recorder that keep what reaches them, a random source with a fixed seed, and mine and
 * zone services wired to those same doubles. A test registers sample views, casts a pattern with a
 * context from this fixture or calls a service directly, and steps time itself through Tick or
 * Update. It then reads the results from the recorders, so the order is register, add enemies,
 * cast, step, check.
 */
#pragma once

#include "engine/physics/PhysicsTestSupport.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneManager.h"
#include "framework/services/RngService.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/effects/LaserLineFacade.h"
#include "game/battle/effects/LaserVfxService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/skills/ListedEnemies.h"
#include "game/battle/skills/SkillTestDoubles.h"
#include "game/battle/skills/objects/ExpandingAoEService.h"
#include "game/battle/skills/objects/GroundZoneFacade.h"
#include "game/battle/skills/objects/GroundZoneService.h"
#include "game/battle/skills/objects/IcicleFacade.h"
#include "game/battle/skills/objects/IcicleProjectileService.h"
#include "game/battle/skills/objects/MineFacade.h"
#include "game/battle/skills/objects/MineService.h"
#include "game/battle/skills/objects/PsionicStormFacade.h"
#include "game/battle/skills/objects/PsionicStormService.h"
#include "game/battle/skills/objects/RocketMissileService.h"
#include "game/battle/skills/objects/SnowballProjectileService.h"
#include "game/battle/skills/objects/SnowballRollingFacade.h"
#include "game/battle/skills/objects/SpinningShurikenService.h"
#include "game/battle/skills/patterns/AreaPatterns.h"
#include "game/battle/skills/patterns/AttackContext.h"
#include "game/battle/skills/patterns/PiercingLaserPattern.h"
#include "game/battle/skills/patterns/RotatingLaserPattern.h"
#include "game/battle/skills/patterns/StrikePatterns.h"
#include "game/battle/skills/projectiles/ProjectileFacade.h"
#include "game/data/configs/AddressableKeys.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/spawn/EnemySpawnRecords.h"
#include "game/data/spawn/SkillSpawnRecords.h"
#include "game/data/support/MessageLog.h"
#include "game/platform/pools/PrefabPoolRegistry.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <random>

// The skill objects over a physics world, a pool of sample views for each kind and a counting combat.
namespace Quellmark::SkillObjectTesting {

using Engine::Vector2;
using SkillTesting::CountingCombat;
using SkillTesting::RecordingDebuffs;

// One step of 1/60 s, so 30 steps make half a second. Sums of it are rounded, so tests check a
// little before and after a deadline, not on it.
constexpr float Frame = 1.0f / 60;

class SkillObjectTest : public Testing::PhysicsTest
{
protected:
    SkillObjectTest()
    {
        sample = Engine::SceneObject::Create("Sample");
        sample->AddComponent<Engine::LineRenderer>();
        sample->SetActive(false);
    }

    Engine::Handle<EnemyFacade> AddEnemy(Vector2 position, std::int64_t hp = 100000)
    {
        return spawner.Add(position, hp);
    }

    // The transform is written first and the sync follows it, so that the enemy's physics body
    // does not stay behind at the old place.
    static void MoveEnemy(const Engine::Handle<EnemyFacade>& enemy, Vector2 position)
    {
        enemy->Owner().Transform().SetPosition({position.X, position.Y, 0});
        enemy->SyncPhysicsPosition();
    }

    // The context borrows the fixture's services through raw pointers, so neither it nor a pattern
    // that keeps a copy may be used after the fixture is gone.
    AttackContext Context(SkillConfig row, std::int32_t count, float range)
    {
        auto context = SkillTesting::CastContext(std::move(row), count, range, spawner.Enemies, combat, rng, board);
        context.DebuffService = &debuffs;
        context.MineService = mines.get();
        context.GroundZoneService = zones.get();
        return context;
    }

    static SkillConfig Row(std::int32_t id, AttackPattern pattern) { return SkillTesting::PatternRow(id, pattern); }

    std::size_t HitsOn(const Engine::Handle<EnemyFacade>& enemy) const
    {
        // The id is read at the time of the call: once an enemy is given another id, hits recorded
        // under its earlier one no longer count for it.
        const auto id = enemy->InstanceId();
        return static_cast<std::size_t>(std::count_if(combat.Hits.begin(), combat.Hits.end(),
                                                      [id](const auto& hit) { return hit.InstanceId == id; }));
    }

    template <typename T>
    void RegisterSample(PrefabPoolRegistry<T>& pool, const std::string& key)
    {
        // All kinds share the one sample object, so a component that is already there is reused.
        // Two mine pools can thus be registered from the same view.
        auto view = sample->GetComponent<T>();
        if (!view)
            view = sample->AddComponent<T>();
        pool.RegisterPool(key, view, 1);
    }

    Engine::Handle<Engine::SceneObject> sample;
    SkillTesting::ListedEnemies spawner;
    CountingCombat combat;
    RecordingDebuffs debuffs;
    Tavrik::Services::RngService rng{Tavrik::Services::RngService::CreateRngData(7)};
    BoardBounds board{BoardConfig{.EnemySpawnRadius = 12, .ProjectileDirectionY = 1, .DespawnDistance = 20}};
    // The pools and doubles stand above the services that refer to them. Members are built in this
    // order and destroyed in reverse, so a service never outlives what it uses.
    PrefabPoolRegistry<MineFacade> minePool;
    PrefabPoolRegistry<GroundZoneFacade> zonePool;
    std::unique_ptr<MineService> mines =
        std::make_unique<MineService>(minePool, combat, nullptr, nullptr, &debuffs, spawner);
    std::unique_ptr<GroundZoneService> zones =
        std::make_unique<GroundZoneService>(zonePool, combat, nullptr, nullptr, &debuffs, spawner);
};

} // namespace Quellmark::SkillObjectTesting
