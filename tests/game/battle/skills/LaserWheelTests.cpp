// The research laser wheel: its arms, its hits and its volley, over the skill objects' world.
#include "game/battle/skills/SkillObjectTestSupport.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using namespace SkillObjectTesting;

// A laser wheel whose arms, tips and volley come from pools of sample views.
class LaserWheelTest : public SkillObjectTest
{
protected:
    LaserWheelTest()
    {
        RegisterSample(orbs, "Orb");
        RegisterSample(orbs, std::string(AddressableKeys::ResearchOrbVolleyHeadPrefab));
        RegisterSample(lasers, std::string(AddressableKeys::LaserLineVfx));
    }

    // A wheel of three arms 3 long that turns once in 3 seconds, switched on.
    AttackContext TurningWheel(float volleyInterval, float hitInterval = 0)
    {
        auto row = Row(304, AttackPattern::RotatingLaser);
        row.RotationSpeed = 3;
        if (hitInterval > 0)
            row.TickInterval = hitInterval;
        row.ProjectilePrefabAddressable = "Orb";
        auto context = Context(row, 3, 3);
        context.ResearchBonus.OrbVolleyInterval = volleyInterval;
        wheel.ActivatePersistent(context);
        return context;
    }

    PrefabPoolRegistry<ProjectileFacade> orbs;
    PrefabPoolRegistry<LaserLineFacade> lasers;
    RotatingLaserPattern wheel{orbs, lasers};
};

TEST_F(LaserWheelTest, TheWheelTurnsClockwiseAndHitsAnEnemyOncePerHitInterval)
{
    const auto context = TurningWheel(1);
    ASSERT_EQ(wheel.ArmCount(), 3u);
    EXPECT_TRUE(wheel.Arms()[0].TipOrbFacade);
    // An enemy on the first arm's line at the start, covered by it for a few frames.
    const auto enemy = AddEnemy({2, 0});
    for (int frame = 0; frame < 6; ++frame)
        wheel.UpdatePersistent(context, Frame);
    EXPECT_EQ(HitsOn(enemy), 1u);
    EXPECT_LT(wheel.CurrentAngleRad(), 0);
    wheel.DeactivatePersistent();
    EXPECT_EQ(wheel.ArmCount(), 0u);

    // One arm: no tips, and no volley ever.
    wheel.ActivatePersistent(Context(context.Config, 1, 3));
    ASSERT_EQ(wheel.ArmCount(), 1u);
    EXPECT_FALSE(wheel.Arms()[0].TipOrbFacade);
    wheel.DeactivatePersistent();
}

// A hit reads the arms up to its own in their new places and the later ones where they stood, as when
// each arm moved just before its own query, and after the update every arm, tip and line stands where
// its frame puts it, on frames with hits and without.
TEST_F(LaserWheelTest, AHitSeesTheArmsUpToItsOwnMovedAndEveryArmEndsWhereItsFramePutsIt)
{
    const auto context = TurningWheel(100, 0.05f);
    ASSERT_EQ(wheel.ArmCount(), 3u);
    // On the second arm's line at the start (120 degrees), and on the third's later.
    const auto onSecond = AddEnemy({-1, 1.732f});
    AddEnemy({-1, -1.732f});
    constexpr float Pi = std::numbers::pi_v<float>;
    const auto frameOf = [&](std::size_t k, float turn) {
        return RotatingLaserPattern::GetArmFrame(context.PlayerPosition, 2 * Pi / 3.0f * static_cast<float>(k) + turn,
                                                 context.FinalRange);
    };
    std::vector<Vector2> before;
    float turn = 0;
    std::size_t checked = 0;
    combat.OnHit = [&] {
        // The arm that hits is the last one whose orb stands in its new place.
        const auto& arms = wheel.Arms();
        std::size_t moved = 0;
        while (moved < arms.size() &&
               arms[moved].OrbFacade->Position() == frameOf(moved, wheel.CurrentAngleRad()).OrbPosition)
            ++moved;
        const std::size_t hitting = combat.Hits.back().InstanceId == onSecond->InstanceId() ? 1 : 2;
        EXPECT_EQ(moved, hitting + 1);
        for (std::size_t k = moved; k < arms.size(); ++k)
            EXPECT_EQ(arms[k].OrbFacade->Position(), before[k]) << "arm " << k;
        ++checked;
    };
    for (int frame = 0; frame < 40; ++frame)
    {
        before.clear();
        for (const auto& arm : wheel.Arms())
            before.push_back(arm.OrbFacade->Position());
        wheel.UpdatePersistent(context, Frame);
        turn = wheel.CurrentAngleRad();
        for (std::size_t k = 0; k < wheel.ArmCount(); ++k)
        {
            const auto& arm = wheel.Arms()[k];
            const auto placed = frameOf(k, turn);
            EXPECT_EQ(arm.OrbFacade->Position(), placed.OrbPosition) << "frame " << frame << ", arm " << k;
            EXPECT_EQ(arm.TipOrbFacade->Position(), placed.LaserEnd) << "frame " << frame << ", arm " << k;
            EXPECT_EQ(arm.LaserFacade->StartPosition(), placed.OrbPosition);
            EXPECT_EQ(arm.LaserFacade->EndPosition(), placed.LaserEnd);
        }
    }
    EXPECT_GE(checked, 2u) << "both arms hit";
    combat.OnHit = nullptr;
    wheel.DeactivatePersistent();
}

TEST_F(LaserWheelTest, TheVolleyChargesOnATipThenJumpsTipToTipHittingAnEnemyOnceALeg)
{
    auto row = Row(304, AttackPattern::RotatingLaser);
    row.ProjectilePrefabAddressable = "Orb";
    // A wheel that stands still: three arms at 0, 120 and 240 degrees, 3 long.
    auto context = Context(row, 3, 3);
    context.ResearchBonus.OrbVolleyInterval = 0.5f;
    context.ResearchBonus.OrbVolleySpeed = 20;
    context.ResearchBonus.OrbVolleyRefireChance = 1;
    context.ResearchBonus.OrbVolleyDamageMultiplier = 3;
    wheel.ActivatePersistent(context);
    // Halfway along the chord between the tips of the first two arms, clear of every arm.
    const auto enemy = AddEnemy({0.75f, 1.299f});
    for (int frame = 0; frame < 30; ++frame)
        wheel.UpdatePersistent(context, Frame);
    ASSERT_TRUE(wheel.Volley().Active);
    EXPECT_TRUE(wheel.Volley().Charging);
    for (int frame = 0; frame < 120; ++frame)
        wheel.UpdatePersistent(context, Frame);
    EXPECT_TRUE(combat.Hits.empty()) << "a charging volley rides its tip";

    // A leg of 5.2 at 20 a second takes about 16 frames, so three laps pass the enemy three times.
    for (int frame = 0; frame < 9 * 16; ++frame)
        wheel.UpdatePersistent(context, Frame);
    EXPECT_EQ(HitsOn(enemy), 3u);
    ASSERT_FALSE(combat.Hits.empty());
    EXPECT_FLOAT_EQ(combat.Hits[0].Coefficient, 3);
    EXPECT_TRUE(wheel.Volley().Active) << "a sure refire never ends the volley";

    wheel.DeactivatePersistent();
    EXPECT_FALSE(wheel.Volley().Active);
    EXPECT_EQ(orbs.SpawnedCount(), 0u);
    EXPECT_EQ(lasers.SpawnedCount(), 0u);
}

} // namespace
} // namespace Quellmark
