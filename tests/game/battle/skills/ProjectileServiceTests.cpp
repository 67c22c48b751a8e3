// Projectiles in flight: their hits, range, trails, chains, splits and bounces, over the firing tests' world.
#include "game/battle/skills/SkillFiringTestSupport.h"

#include "engine/core/Error.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using namespace SkillFiringTesting;

class ProjectileServiceTest : public SkillFiringTest
{
protected:
    ProjectileServiceTest()
    {
        auto sample = Engine::SceneObject::Create("Sample");
        auto facade = sample->AddComponent<ProjectileFacade>();
        facade->SetHitGeometry({.Radius = 0.5f});
        sample->SetActive(false);
        pool.RegisterPool("P", facade, 2);
    }

    ProjectileSpawnData Shot(Vector2 direction, float speed = 10)
    {
        ProjectileSpawnData data;
        data.SkillConfigId = 201;
        data.ElementId = "Ice";
        data.Damage.SkillDamageCoefficient = 1;
        data.Speed = speed;
        data.Direction = direction;
        data.ProjectilePrefabAddressable = "P";
        return data;
    }

    PrefabPoolRegistry<ProjectileFacade> pool;
    Tavrik::DataExtensions::ConfigsProvider configs;
    ProjectileService service{pool, combat, nullptr, nullptr, nullptr, spawner, 20, configs, &board, nullptr};
};

TEST_F(ProjectileServiceTest, AProjectileHitsEachEnemyOnceAndEndsPastItsPierceCount)
{
    AddEnemy({0, 1});
    AddEnemy({0, 1.2f});
    AddEnemy({0, 3});
    auto shot = Shot({0, 1});
    shot.PierceCount = 1;
    service.SpawnProjectile(shot);
    for (int frame = 0; frame < 10 && service.ActiveCount() > 0; ++frame)
        service.Update(0.1f);
    EXPECT_EQ(combat.Hits.size(), 2u);
    EXPECT_EQ(service.ActiveCount(), 0u);
}

TEST_F(ProjectileServiceTest, RangeEndsAShotAtOnceOrAfterItLingersAndFades)
{
    auto shot = Shot({1, 0});
    service.SpawnProjectile(shot);
    shot.MaxRange = 6;
    shot.LingerDuration = 0.5f;
    shot.FadeDuration = 1;
    service.SpawnProjectile(shot);
    service.Update(0.61f);
    EXPECT_EQ(service.ActiveCount(), 1u);
    EXPECT_EQ(service.FadingCount(), 1u);
    service.Update(0.5f);
    EXPECT_EQ(service.FadingCount(), 1u);
    service.Update(0.6f);
    EXPECT_EQ(service.FadingCount(), 0u);
    EXPECT_EQ(service.ActiveCount(), 1u);
    service.Update(0.3f);
    EXPECT_EQ(service.ActiveCount(), 0u);
}

// A projectile that names a trail carries one under it; when the shot ends, the trail is let go where it
// is, stops growing, and goes back to its pool 0.3 s later. A clear returns attached and fading trails.
TEST_F(ProjectileServiceTest, ATrailFollowsItsShotThenFadesInPlaceAndReturnsToItsPool)
{
    auto trailSample = Engine::SceneObject::Create("TrailSample");
    auto streak = Engine::SceneObject::Create("Streak", trailSample);
    auto ribbon = streak->AddComponent<Engine::TrailRenderer>();
    auto trailFacade = trailSample->AddComponent<TrailEffectFacade>();
    trailSample->SetActive(false);
    PrefabPoolRegistry<TrailEffectFacade> trails;
    trails.RegisterPool("T", trailFacade, 1);
    service.SetTrailPool(&trails);

    auto shot = Shot({1, 0});
    shot.MaxRange = 1;
    shot.TrailEffectAddressable = "T";
    const auto projectile = service.SpawnAndTrack(shot);
    ASSERT_EQ(trails.SpawnedCount(), 1u);
    auto trail = projectile->Owner().GetComponentInChildren<TrailEffectFacade>();
    ASSERT_TRUE(trail);
    EXPECT_FALSE(trail->IsFadingOut());
    auto renderer = trail->Owner().GetComponentInChildren<Engine::TrailRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(renderer->Emitting());

    service.Update(0.15f);
    EXPECT_EQ(service.ActiveCount(), 0u);
    EXPECT_TRUE(trail->IsFadingOut());
    EXPECT_FALSE(renderer->Emitting());
    EXPECT_FALSE(trail->Owner().IsChildOf(projectile->Owner()));
    // The fade counts from the frame that let it go.
    service.Update(0.1f);
    EXPECT_EQ(trails.SpawnedCount(), 1u);
    service.Update(0.1f);
    EXPECT_EQ(trails.SpawnedCount(), 0u);

    // A second fade-out changes nothing; a fade of 0 is over at once.
    service.SpawnAndTrack(shot);
    service.SpawnAndTrack(Shot({0, 1}));
    ASSERT_EQ(trails.SpawnedCount(), 1u);
    service.DespawnAll();
    service.Update(0);
    EXPECT_EQ(trails.SpawnedCount(), 0u);
    EXPECT_EQ(service.ActiveCount(), 0u);
    trailFacade->StartFadeOut(0);
    EXPECT_TRUE(trailFacade->IsFadeComplete());
    trailFacade->StartFadeOut(5);
    EXPECT_TRUE(trailFacade->IsFadeComplete());
    (void)ribbon;
}

TEST_F(ProjectileServiceTest, AHitThatEndsTheBattleStopsTheUpdateAndClearsEverythingAfterIt)
{
    AddEnemy({0, 1}, 5);
    AddEnemy({0, -1}, 5);
    combat.OnHit = [this] { service.DespawnAll(); };
    service.SpawnProjectile(Shot({0, 1}));
    service.SpawnProjectile(Shot({0, -1}));
    service.Update(0.1f);
    EXPECT_EQ(combat.Hits.size(), 1u);
    EXPECT_EQ(service.ActiveCount(), 0u);
}

TEST_F(ProjectileServiceTest, AChainLinkCarriesItsFactorsOnceAndNeverReturns)
{
    const auto first = AddEnemy({0, 1});
    const auto second = AddEnemy({2, 1});
    const auto third = AddEnemy({4, 1});
    auto shot = Shot({0, 1});
    shot.ChainCount = 2;
    shot.ChainRange = 5;
    shot.ChainScale = 0.8f;
    shot.ChainDamageRatio = 0.5f;
    service.SpawnProjectile(shot);
    // Each link is added to the list while the list is walked; it starts moving on the next frame.
    for (int frame = 0; frame < 30; ++frame)
        service.Update(0.05f);
    ASSERT_EQ(combat.Hits.size(), 3u);
    EXPECT_EQ(combat.Hits[0].InstanceId, first->InstanceId());
    EXPECT_EQ(combat.Hits[1].InstanceId, second->InstanceId());
    EXPECT_EQ(combat.Hits[2].InstanceId, third->InstanceId());
    // Both links at half the coefficient, the second not at a quarter.
    EXPECT_FLOAT_EQ(combat.Hits[1].Coefficient, 0.5f);
    EXPECT_FLOAT_EQ(combat.Hits[2].Coefficient, 0.5f);
    EXPECT_EQ(service.ActiveCount(), 0u);
}

TEST_F(ProjectileServiceTest, AHitSplitsIntoHomingShardsThatNeverSplitAgain)
{
    AddEnemy({0, 1});
    AddEnemy({1.5f, 1.5f});
    auto shot = Shot({0, 1});
    shot.OnHitSplitCount = 3;
    shot.OnHitSplitDamageRatio = 0.5f;
    service.SpawnProjectile(shot);
    service.Update(0.1f);
    ASSERT_EQ(combat.Hits.size(), 1u);
    // The first shot is spent; three shards leave the hit enemy, one aimed at the other enemy.
    EXPECT_EQ(service.ActiveCount(), 3u);
    for (int frame = 0; frame < 60; ++frame)
        service.Update(1.0f / 30);
    // The two shards without a target of their own home on the same enemy; none of the three splits.
    ASSERT_EQ(combat.Hits.size(), 4u);
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_FLOAT_EQ(combat.Hits[i].Coefficient, 0.5f);
    EXPECT_EQ(service.ActiveCount(), 0u);
}

TEST_F(ProjectileServiceTest, AStrikeChainReachesOneTargetAFrameWhereItNowStands)
{
    AddEnemy({0, 1});
    const auto moving = AddEnemy({1.5f, 1});
    const auto dying = AddEnemy({-1.5f, 1});
    const auto reused = AddEnemy({0, -1.2f});
    auto shot = Shot({0, 1});
    shot.NearbyStrikeCount = 3;
    shot.NearbyStrikeRange = 3;
    service.SpawnProjectile(shot);
    service.Update(0.1f);
    ASSERT_EQ(combat.Hits.size(), 1u);
    ASSERT_EQ(service.ActiveStrikeChainCount(), 1u);
    moving->Owner().Transform().SetPosition({2.5f, 1, 0});
    dying->Model()->IsAlive.SetValue(false);
    // The view of a target that died came back from its pool as another enemy.
    reused->SetInstanceId(99);
    for (int frame = 0; frame < 30; ++frame)
        service.Update(0.1f);
    // Only the moved enemy takes its strike; the dead one and the stranger in its view are passed over,
    // and the chain fades.
    ASSERT_EQ(combat.Hits.size(), 2u);
    EXPECT_EQ(combat.Hits[1].InstanceId, moving->InstanceId());
    EXPECT_EQ(service.ActiveStrikeChainCount(), 0u);
}

TEST_F(ProjectileServiceTest, AShotEndsAtTheScreenOrFliesOnAfterItsBounces)
{
    // Without a camera a screen-bounded shot goes 200 units, whatever the board's despawn distance.
    auto screen = Shot({1, 0}, 100);
    screen.UsesScreenBounds = true;
    service.SpawnProjectile(screen);
    service.Update(1.99f);
    EXPECT_EQ(service.ActiveCount(), 1u);
    service.Update(0.02f);
    EXPECT_EQ(service.ActiveCount(), 0u);

    // Past the arena's edge at 12 the shot turns back with its range restarted; then it flies on.
    auto bouncing = Shot({1, 0});
    bouncing.BounceCount = 1;
    const auto projectile = service.SpawnAndTrack(bouncing);
    service.Update(1.3f);
    EXPECT_FALSE(projectile->HasRemainingBounce());
    EXPECT_FLOAT_EQ(projectile->Data().Direction.X, -1);
    EXPECT_FLOAT_EQ(projectile->TraveledDistance(), 0);
    EXPECT_NEAR(projectile->Position().X, 12, 1e-4f);
    service.Update(1.9f);
    EXPECT_EQ(service.ActiveCount(), 1u);
    service.Update(0.2f);
    EXPECT_EQ(service.ActiveCount(), 0u);
}

// A cone of 90 degrees behind the hit enemy along the flight: 45 degrees off the line is inside, 46 not.
TEST_F(ProjectileServiceTest, ARearConeHitsBehindTheTargetWithinHalfItsAngle)
{
    const auto target = AddEnemy({0, 1});
    const auto inside = AddEnemy({2 * std::sin(0.785398163f), 1 + 2 * std::cos(0.785398163f)});
    AddEnemy({-2 * std::sin(0.802851456f), 1 + 2 * std::cos(0.802851456f)});
    AddEnemy({0, -1});
    auto shot = Shot({0, 1});
    shot.RearConeAngle = 90;
    shot.RearConeRadius = 3;
    shot.RearConeDamageRatio = 0.5f;
    service.SpawnProjectile(shot);
    service.Update(0.1f);
    ASSERT_EQ(combat.Hits.size(), 2u);
    EXPECT_EQ(combat.Hits[0].InstanceId, target->InstanceId());
    EXPECT_EQ(combat.Hits[1].InstanceId, inside->InstanceId());
    EXPECT_FLOAT_EQ(combat.Hits[1].Coefficient, 0.5f);
}

TEST_F(ProjectileServiceTest, AnArcWithoutLengthLandsAtOnceWithoutEffect)
{
    AddEnemy({0, 0});
    auto arc = Shot({0, 1});
    arc.MovementType = MovementType::Arc;
    arc.IsAreaDamage = true;
    arc.AreaRadius = 2;
    arc.AreaDamageRatio = 1;
    arc.SplitCount = 3;
    service.SpawnProjectile(arc);
    // Shorter than the fade that follows.
    service.Update(0.01f);
    EXPECT_TRUE(combat.Hits.empty());
    EXPECT_EQ(service.ActiveCount(), 0u);
    EXPECT_EQ(service.FadingCount(), 1u);
}

// A landing that raises (here: a zone whose template has no pool) has still landed, so its shot leaves the
// flight then and never lands, or splashes, again.
TEST_F(ProjectileServiceTest, AShotWhoseLandingRaisesLandsOnce)
{
    PrefabPoolRegistry<GroundZoneFacade> zonePool;
    GroundZoneService zones{zonePool, combat, nullptr, nullptr, nullptr, spawner};
    service.SetGroundZoneService(&zones);
    AddEnemy({0, 1});
    auto arc = Shot({0, 1});
    arc.MovementType = MovementType::Arc;
    arc.ArcTarget = {0, 1};
    arc.ArcTotalDistance = 1;
    arc.IsAreaDamage = true;
    arc.AreaRadius = 2;
    arc.AreaDamageRatio = 1;
    arc.CreatesZone = true;
    arc.ZoneData.ZonePrefabAddressable = "NoSuchZone";
    service.SpawnProjectile(arc);
    EXPECT_THROW(service.Update(0.2f), Engine::ArgumentError);
    EXPECT_EQ(combat.Hits.size(), 1u);
    EXPECT_EQ(service.ActiveCount(), 0u);
    EXPECT_NO_THROW(service.Update(0.2f));
    EXPECT_EQ(combat.Hits.size(), 1u) << "one splash";
}

// The enemies' projectile destruction takes the shots of rows that allow it and shots of no row, in flight.
TEST_F(ProjectileServiceTest, APurgeTakesOnlyDestructibleShotsInFlight)
{
    auto sturdy = SkillTesting::PatternRow(201, AttackPattern::SlowProjectile);
    auto fragile = SkillTesting::PatternRow(202, AttackPattern::SlowProjectile);
    fragile.DestructibleByEnemySkill = true;
    configs.AddConfigs<SkillConfig>([](const SkillConfig& row) { return row.Id; },
                                    std::vector<SkillConfig>{sturdy, fragile});
    auto shot = Shot({0, 1}, 0);
    service.SpawnProjectile(shot);
    shot.SkillConfigId = 202;
    service.SpawnProjectile(shot);
    shot.SkillConfigId = 0;
    service.SpawnProjectile(shot);
    shot.SkillConfigId = 302;
    service.SpawnProjectile(shot);
    auto fading = Shot({0, 1});
    fading.SkillConfigId = 0;
    fading.SpawnPosition = {0, -1};
    fading.MaxRange = 0.5f;
    fading.LingerDuration = 1;
    service.SpawnProjectile(fading);
    service.Update(0.1f);
    ASSERT_EQ(service.FadingCount(), 1u);
    ASSERT_EQ(service.ActiveCount(), 4u);

    EXPECT_EQ(service.PurgeInCone(ConeArea({}, {0, 1}, 0.1f, 360)), 2);
    EXPECT_EQ(service.ActiveCount(), 2u);
    EXPECT_EQ(service.FadingCount(), 1u);
    EXPECT_EQ(service.PurgeInCone(ConeArea({5, 5}, {0, 1}, 1, 360)), 0);
}

TEST_F(ProjectileServiceTest, TheOrbitRingTurnsClockwiseBreathesAndHitsAnEnemyTwiceASecondAtMost)
{
    auto row = Row(105, AttackPattern::OrbitProjectile);
    row.OrbitSpeed = 2;
    OrbitProjectilePattern orbit(pool);
    const auto context = Context(row, 4, 6);
    orbit.ActivatePersistent(context);
    EXPECT_EQ(orbit.OrbCount(), 4u);
    EXPECT_FLOAT_EQ(orbit.CurrentOrbitRadius(), 2);
    for (int frame = 0; frame < 20; ++frame)
        orbit.UpdatePersistent(context, 0.1f);
    EXPECT_NEAR(orbit.CurrentOrbitRadius(), 6, 1e-4f);

    // An enemy on the ring's path, touched by every orb as it passes.
    orbit.ActivatePersistent(context);
    AddEnemy({2, 0});
    for (int frame = 0; frame < 60; ++frame)
        orbit.UpdatePersistent(context, 1.0f / 60);
    EXPECT_GE(combat.Hits.size(), 1u);
    EXPECT_LE(combat.Hits.size(), 2u);

    // A hit that ends the stage switches the ring off in the middle of its own update.
    combat.Hits.clear();
    orbit.ActivatePersistent(context);
    combat.OnHit = [&orbit] { orbit.DeactivatePersistent(); };
    for (int frame = 0; frame < 60 && orbit.OrbCount() > 0; ++frame)
        orbit.UpdatePersistent(context, 1.0f / 60);
    EXPECT_EQ(combat.Hits.size(), 1u);
    EXPECT_EQ(orbit.OrbCount(), 0u);
}

} // namespace
} // namespace Quellmark
