/*
 * Drives an EnemyProjectileService by hand against a bunker at the origin, with fakes that record
 * bunker hits, heal bans and effects. The usual path is to build spawn data with Shot, launch it,
 * step time with Frames, then compare the recorded hits with the number of shots still active. One
 * test skips the service and advances a pooled view itself, to pin down the arithmetic of a single
 * step.
 */
#include "game/battle/enemies/EnemyProjectileService.h"

#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/bunker/PlayerFacade.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/debuffs/IHealBanService.h"
#include "game/battle/enemies/EnemyProjectileFacade.h"
#include "game/battle/support/BunkerBody.h"
#include "game/battle/support/EffectRecorders.h"
#include "game/data/spawn/EnemySpawnRecords.h"
#include "game/platform/pools/PrefabPoolRegistry.h"

#include <gtest/gtest.h>

#include <functional>

namespace Quellmark {
namespace {

// The pool is registered under this address and Shot copies it into the spawn data, so both sides
// must keep using the same one.
constexpr const char* SpitAddress = "battle/enemies/spitter_spit";

// Records the bunker hits; `DuringHit` runs inside each one.
class BunkerHits final : public ICombatService
{
public:
    struct Hit
    {
        std::int32_t Damage;
        Engine::Vector2 From;
    };
    std::vector<Hit> Hits;
    std::function<void()> DuringHit;

    // Damage to enemies plays no part in these tests: these overloads return 0 and record nothing,
    // so a call to one would go unnoticed.
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel>, std::int32_t) override { return 0; }
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel>, std::int32_t, std::optional<ElementType>) override
    {
        return 0;
    }
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel>, const AttackContext&) override { return 0; }
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel>, const DamagePayload&) override { return 0; }
    void ApplyEnemyAttack(std::int32_t damage, Engine::Vector2 from, BunkerAttackerInfo) override
    {
        // Recorded before the callback runs, so the hit is already counted when `DuringHit` clears
        // the service. The attacker info is dropped.
        Hits.push_back({damage, from});
        if (DuringHit)
            DuringHit();
    }
    std::int32_t ApplyEnemyVsEnemyAttack(std::shared_ptr<EnemyModel>, std::int32_t, std::int32_t) override { return 0; }
};

class HealBanLog final : public IHealBanService
{
public:
    std::vector<float> Applied;

    void Apply(float duration) override { Applied.push_back(duration); }
    void Reset() override {}
};

// A bunker body of radius 1 at the origin and a pool of projectile views.
class EnemyProjectileServiceTest : public testing::Test
{
protected:
    EnemyProjectileServiceTest()
    {
        auto prefab = Engine::SceneObject::Create("Spit");
        prefab->SetActive(false);
        Pool.RegisterPool(SpitAddress, prefab->AddComponent<EnemyProjectileFacade>(), 0);
        Bunker = ::Testing::MakeBunkerBody(1);
    }
    // Shots still in flight go back to the pool before it is disposed of.
    ~EnemyProjectileServiceTest() override
    {
        Service.DespawnAll();
        Pool.Dispose();
    }

    // Aims from the spawn point at the origin: {0, 5} gives the direction {0, -1}. A start at the
    // origin has no such direction, so a test that uses one must set its own.
    static EnemyProjectileSpawnData Shot(Engine::Vector2 from, float speed, float lifetime)
    {
        EnemyProjectileSpawnData data;
        data.Damage = 9;
        data.Speed = speed;
        data.MaxLifetime = lifetime;
        data.SpawnPosition = from;
        data.Direction = Engine::Vector2{-from.X, -from.Y}.Normalized();
        data.PrefabAddressable = SpitAddress;
        return data;
    }

    void Frames(int count, float deltaTime)
    {
        for (int i = 0; i < count; ++i)
            Service.Update(deltaTime);
    }

    Engine::Loop Loop{std::make_unique<Engine::VirtualClock>()};
    Engine::SceneManager Scenes{Loop};
    Engine::PhysicsWorld Physics;
    PrefabPoolRegistry<EnemyProjectileFacade> Pool;
    Engine::Handle<Engine::SceneObject> Bunker;
    BunkerHits Combat;
    HealBanLog HealBan;
    Testing::RecordingVfx Vfx;
    // Declared last because it is built from the pool and the fakes above, and so it is also
    // destroyed before them.
    EnemyProjectileService Service{Pool, Combat, &HealBan, &Vfx};
};

TEST_F(EnemyProjectileServiceTest, AShotThatRunsOutOfLifetimeNeverLandsEvenAtTheBunker)
{
    // 2 s at 3 units a second end 1 unit from the centre, on the bunker's rim.
    Service.SpawnProjectile(Shot({7, 0}, 3, 2));
    Frames(4, 0.5f);
    EXPECT_TRUE(Combat.Hits.empty());
    EXPECT_EQ(Service.ActiveCount(), 0);

    Service.SpawnProjectile(Shot({7, 0}, 3, 0));
    // 10 s at 3 units a second is far more than the 6 units to the rim, so the single hit also
    // shows that a landed shot does not strike again.
    Frames(20, 0.5f);
    ASSERT_EQ(Combat.Hits.size(), 1) << "without a lifetime it flies until it hits";
    EXPECT_EQ(Service.ActiveCount(), 0);
}

TEST_F(EnemyProjectileServiceTest, AHitLandsFromWhereTheShotStartedWithItsBanAndEffect)
{
    auto lava = Shot({0, 5}, 4, 0);
    lava.HealBanDuration = 4;
    lava.HitVfxAddressable = "VFX_Lava_Hit";
    Service.SpawnProjectile(lava);
    auto plain = Shot({5, 0}, 4, 0);
    Service.SpawnProjectile(plain);
    // 1.25 s at 4 units a second covers the whole 5 units to the centre, so both shots have landed
    // by then.
    Frames(5, 0.25f);
    ASSERT_EQ(Combat.Hits.size(), 2);
    for (const auto& hit : Combat.Hits)
        EXPECT_EQ(hit.Damage, 9);
    // The sum is 5 + 0 whichever shot lands first, so the test does not depend on the order of the
    // hits.
    EXPECT_FLOAT_EQ(Combat.Hits[0].From.Y + Combat.Hits[1].From.Y, 5) << "one came from each spawn point";
    // The braces make a list of one ban of 4 s, not four entries; the plain shot must add none.
    EXPECT_EQ(HealBan.Applied, std::vector<float>{4});
    ASSERT_EQ(Vfx.Spawns.size(), 1);
    EXPECT_EQ(Vfx.Spawns[0].Key, "VFX_Lava_Hit");
}

TEST_F(EnemyProjectileServiceTest, AClearAskedForByAHitWaitsForTheUpdateAndTakesEveryShot)
{
    Combat.DuringHit = [this] { Service.DespawnAll(); };
    // Only this shot is near enough to land in the one frame of 0.1 s. The other two start 9 units
    // out and move 0.1, so they can leave only through the clear.
    Service.SpawnProjectile(Shot({0, 1.2f}, 1, 0));
    Service.SpawnProjectile(Shot({0, -9}, 1, 0));
    Service.SpawnProjectile(Shot({9, 0}, 1, 0));
    Frames(1, 0.1f);
    EXPECT_EQ(Combat.Hits.size(), 1);
    EXPECT_EQ(Service.ActiveCount(), 0);
    EXPECT_EQ(Pool.SpawnedCount(), 0) << "every view went back once";
}

TEST_F(EnemyProjectileServiceTest, AShotStepsByItsDirectionTimesItsSpeedTimesTheFrame)
{
    // Taken in that order: 0.8 × 7 × 0.3 is 1.68000007 in single precision, 0.8 × (7 × 0.3) is 1.68000019.
    auto shot = Shot({0, 0}, 7, 0);
    shot.Direction = {0.6f, 0.8f};
    const auto view = Pool.Spawn(SpitAddress, shot);
    view->Advance(0.3f);
    const auto expected = shot.Direction * shot.Speed * 0.3f;
    // Compared exactly, since the two orders of multiplying differ by one float step, which
    // EXPECT_FLOAT_EQ would let through.
    EXPECT_EQ(view->Position().X, expected.X);
    EXPECT_EQ(view->Position().Y, expected.Y);
    // The service never launched this view, so its DespawnAll in the teardown would not return it.
    Pool.Despawn(view);
}

TEST_F(EnemyProjectileServiceTest, AnEmptyAddressLaunchesNothing)
{
    auto shot = Shot({5, 0}, 1, 0);
    // The rest of the shot stays valid, so the missing address alone must stop the launch.
    shot.PrefabAddressable.clear();
    Service.SpawnProjectile(shot);
    EXPECT_EQ(Service.ActiveCount(), 0);
}

} // namespace
} // namespace Quellmark
