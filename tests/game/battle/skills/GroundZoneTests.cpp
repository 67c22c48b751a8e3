/*
 * Checks ground zones by stepping them through frames of chosen length and reading the hits and
 * knockbacks that the shared fixture records. A zone's sample view has to be registered under its
 * key before a zone is created from it. Damage ticks and pulls run on separate intervals, so a
 * test can silence one to watch the other.
 */
#include "game/battle/skills/SkillObjectTestSupport.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using namespace SkillObjectTesting;

GroundZoneSpawnData Zone(const std::string& key)
{
    GroundZoneSpawnData zone;
    zone.DamagePerTick.BaseDamage = 10;
    zone.DamagePerTick.SkillDamageCoefficient = 1;
    zone.AreaRadius = 1;
    zone.TickInterval = 0.5f;
    zone.Duration = 10;
    zone.ZonePrefabAddressable = key;
    return zone;
}

TEST_F(SkillObjectTest, AZoneTicksOnceInALongFrameKeepsTheRestAndChasesOntoItsEnemy)
{
    RegisterSample(zonePool, "Zone");
    const auto enemy = AddEnemy({0.1f, 0});
    auto data = Zone("Zone");
    // One 1.2 s frame allows a step of 2.4, far past the enemy 0.1 away, so the step must stop at
    // the enemy instead of overshooting.
    data.ChaseSpeed = 2;
    const auto zone = zones->CreateZone(data);

    // 1.2 s: one tick, 0.7 s kept; 0.1 s more reaches the interval again; the next 0.1 s does not.
    std::vector<std::size_t> hits;
    for (const float frame : {1.2f, 0.1f, 0.1f})
    {
        zones->Update(frame);
        hits.push_back(HitsOn(enemy));
    }
    EXPECT_EQ(hits, (std::vector<std::size_t>{1, 2, 2}));
    // The enemy lay nearer than one frame's step: the zone stands on it.
    EXPECT_EQ(zone->Position().X, enemy->Position().X);
    EXPECT_EQ(zone->Position().Y, enemy->Position().Y);
}

TEST_F(SkillObjectTest, AZonePullsTowardsItsCentreSparingTheOneOnItAndAFixedViewReachesItsOwnRadius)
{
    RegisterSample(zonePool, "Zone");
    AddEnemy({0, 0});
    const auto beside = AddEnemy({1, 0});
    auto data = Zone("Zone");
    // Too long to elapse here, which leaves the pull alone at work.
    data.TickInterval = 100;
    data.PullForce = 3;
    data.PullInterval = 0.5f;
    zones->CreateZone(data);
    zones->Update(0.25f);
    EXPECT_EQ(debuffs.CountOf(DebuffType::Knockback), 0u);
    // 0.25 + 0.25 reaches the pull interval. One knockback, not two, shows that the enemy at the
    // centre, which has no direction to be pulled in, was spared.
    zones->Update(0.25f);
    ASSERT_EQ(debuffs.CountOf(DebuffType::Knockback), 1u);
    const auto& pull = debuffs.Calls.back();
    EXPECT_EQ(pull.InstanceId, beside->InstanceId());
    EXPECT_NEAR(pull.Direction.X, -1, 1e-4);
    EXPECT_FLOAT_EQ(pull.Value, 3);
    EXPECT_FLOAT_EQ(pull.Duration, 0.5f) << "a pull lasts one pull interval";
    zones->DespawnAll();

    auto fixedSample = Engine::SceneObject::Create("FixedZone");
    auto fixedView = fixedSample->AddComponent<GroundZoneFacade>();
    fixedView->SetFixedScale(true, 3);
    fixedSample->SetActive(false);
    zonePool.RegisterPool("FixedZone", fixedView, 1);
    const auto far = AddEnemy({0, 2.5f});
    auto small = Zone("FixedZone");
    small.AreaRadius = 0.5f;
    // With no interval the zone hits on its first update.
    small.TickInterval = 0;
    zones->CreateZone(small);
    zones->Update(Frame);
    EXPECT_EQ(HitsOn(far), 1u) << "the view's own radius of 3, not the 0.5 asked for";
}

} // namespace
} // namespace Quellmark
