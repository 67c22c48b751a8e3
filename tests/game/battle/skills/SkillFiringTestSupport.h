/*
 * Provides the world in which the firing and projectile tests run. Enemies added through the
 * fixture become scene objects in one list, a skill row becomes a cast context over that list, and
 * a pattern executed with it either hits through the combat double or launches into a recorder.
 * Tests then read the recorded hits and shots. Enemies go in before a pattern is executed, as the
 * patterns choose their targets while executing.
 */
#pragma once

#include "engine/core/JsonValue.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneManager.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "framework/services/RngService.h"
#include "framework/services/TickService.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/board/ConeArea.h"
#include "game/battle/bunker/IPlayerMuzzleService.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/debuffs/SkillCooldownFreezeService.h"
#include "game/battle/effects/LaserLineFacade.h"
#include "game/battle/effects/LaserVfxService.h"
#include "game/battle/effects/TrailEffectFacade.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/EnemySpawnerService.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/skills/ListedEnemies.h"
#include "game/battle/skills/SkillService.h"
#include "game/battle/skills/SkillTestDoubles.h"
#include "game/battle/skills/objects/ExpandingAoEService.h"
#include "game/battle/skills/objects/GroundZoneFacade.h"
#include "game/battle/skills/objects/GroundZoneService.h"
#include "game/battle/skills/objects/MineFacade.h"
#include "game/battle/skills/objects/MineService.h"
#include "game/battle/skills/patterns/AoEDamageHelper.h"
#include "game/battle/skills/patterns/AreaPatterns.h"
#include "game/battle/skills/patterns/AttackContext.h"
#include "game/battle/skills/patterns/AttackPatternRegistry.h"
#include "game/battle/skills/patterns/DistinctTargetPatterns.h"
#include "game/battle/skills/patterns/InstantStrikePattern.h"
#include "game/battle/skills/patterns/MultiTargetProjectilePattern.h"
#include "game/battle/skills/patterns/OrbitProjectilePattern.h"
#include "game/battle/skills/patterns/RotatingLaserPattern.h"
#include "game/battle/skills/patterns/SkillPatterns.h"
#include "game/battle/skills/patterns/StraightProjectilePattern.h"
#include "game/battle/skills/patterns/TargetSelector.h"
#include "game/battle/skills/projectiles/ProjectileFacade.h"
#include "game/battle/skills/projectiles/ProjectileService.h"
#include "game/battle/skills/views/CircleAreaVfxFacade.h"
#include "game/battle/support/EffectRecorders.h"
#include "game/battle/support/FixedRng.h"
#include "game/data/configs/AddressableKeys.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/ConfigTables.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/spawn/EnemySpawnRecords.h"
#include "game/data/spawn/SkillSpawnRecords.h"
#include "game/data/support/MessageLog.h"
#include "game/platform/pools/PrefabPoolRegistry.h"
#include "support/CollectionFakes.h"
#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <sstream>
#include <utility>

// Skills fired over a physics world of placed enemies, with what their patterns launch recorded.
namespace Quellmark::SkillFiringTesting {

using Engine::Vector2;

using SkillTesting::CountingCombat;

// What the patterns launch.
class RecordingProjectiles final : public IProjectileService
{
public:
    // Holds copies in launch order and grows over firings, so a test that counts one firing's
    // shots clears it first.
    std::vector<ProjectileSpawnData> Spawned;
    void SpawnProjectile(const ProjectileSpawnData& data) override { Spawned.push_back(data); }
    void Update(float) override {}
    void DespawnAll() override {}
    // Recorded shots never fly, so a purge finds none to take and leaves the record whole.
    int PurgeInCone(const ConeArea&) override { return 0; }
};

// An enemy of a layout that the target rules are asked over, and what it may not be targeted for.
struct PlacedEnemy
{
    // Layouts often fill these fields by position, so their order matters: {{0, 1}, 1000, false,
    // true} is a hidden enemy on the ground with 1000 hit points.
    Vector2 At;
    std::int64_t Hp = 1000;
    bool Air = false;
    bool Hidden = false;
    bool Controlled = false;
    bool Fallen = false;
};

class SkillFiringTest : public ::Testing::PhysicsTest
{
protected:
    // The default of 1000 hit points replaces the 100000 of the list's own Add. Instance ids start
    // at 1 in each test and keep counting after the list is cleared, so a later layout does not
    // start again at 1.
    Engine::Handle<EnemyFacade> AddEnemy(Vector2 position, std::int64_t hp = 1000, bool air = false)
    {
        return spawner.Add(position, hp, air);
    }

    Engine::Handle<EnemyFacade> Place(const PlacedEnemy& placed)
    {
        const auto enemy = AddEnemy(placed.At, placed.Hp, placed.Air);
        enemy->Model()->IsStealthed.SetValue(placed.Hidden);
        // An instance with its defaults is enough to make the target rules pass the enemy over, so
        // the entry is set only when asked for.
        if (placed.Controlled)
            enemy->Model()->Debuffs.Set(DebuffType::MindControl, std::make_shared<DebuffInstance>());
        // A fallen enemy stays in the spawner's list, so a rule has to leave it out by this flag
        // and not by its absence.
        enemy->Model()->IsAlive.SetValue(!placed.Fallen);
        return enemy;
    }

    AttackContext Context(SkillConfig row, std::int32_t count, float range)
    {
        // Read before the row is moved into the cast below, after which its fields should not be
        // relied on.
        const auto canAttackAir = row.CanAttackAir;
        auto context = SkillTesting::CastContext(std::move(row), count, range, spawner.Enemies, combat, rng, board);
        // Shots end in the recorder and hit nobody, so hits seen in combat come from patterns that
        // strike by themselves.
        context.ProjectileService = &projectiles;
        context.CanAttackAir = canAttackAir;
        return context;
    }

    static SkillConfig Row(std::int32_t id, AttackPattern pattern)
    {
        auto row = SkillTesting::PatternRow(id, pattern);
        row.ProjectileSpeed = 5;
        // The name under which the projectile service tests register their pool; the recorder
        // needs no pool for it.
        row.ProjectilePrefabAddressable = "P";
        return row;
    }

    // These members are built before those of a derived fixture and destroyed after them, so the
    // projectile tests can build their service over the spawner, combat and board.
    SkillTesting::ListedEnemies spawner;
    // Its OnHit runs a test's code in the middle of a hit, which is how tests end a battle while
    // an update is still walking its shots.
    CountingCombat combat;
    RecordingProjectiles projectiles;
    // A fixed seed in a fresh fixture makes each test start from the same draws on every run.
    Tavrik::Services::RngService rng{Tavrik::Services::RngService::CreateRngData(3)};
    // The bounce test counts on the edge at 12: a shot at speed 10 covers 13 units in 1.3 s, so it
    // has crossed the edge and turned back by then.
    BoardBounds board{BoardConfig{.EnemySpawnRadius = 12, .ProjectileDirectionY = 1, .DespawnDistance = 20}};
};

} // namespace Quellmark::SkillFiringTesting
