/*
 * Checks the small helpers behind the attack patterns without a scene or physics world: aim
 * angles, hit cooldowns by instance id, the registry from pattern values to patterns, and the
 * damage payload made from a cast's context. Each test builds its own objects, so nothing carries
 * over from one to the next.
 */
#include "game/battle/skills/patterns/AttackContext.h"
#include "game/battle/skills/patterns/AttackPatternRegistry.h"
#include "game/battle/skills/patterns/HitCooldownTracker.h"
#include "game/battle/skills/patterns/IAttackPattern.h"
#include "game/battle/skills/patterns/VectorMathUtil.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

void ExpectNear(Engine::Vector2 actual, Engine::Vector2 expected)
{
    EXPECT_NEAR(actual.X, expected.X, 1e-5f);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-5f);
}

TEST(VectorMathUtilTest, AFanSpreadsSymmetricallyFromItsMostClockwiseShot)
{
    const Engine::Vector2 up{0, 1};
    // A lone shot stays on the aim line, as there is no gap to share the 60 degrees over.
    ExpectNear(VectorMathUtil::GetFanDirection(up, 0, 1, 60), up);
    // Three shots leave two gaps of 60 / 2 = 30 degrees: -30, 0 and 30. Positive angles turn
    // counterclockwise, as right turned by 90 giving up shows.
    ExpectNear(VectorMathUtil::GetFanDirection(up, 0, 3, 60), up.Rotated(-30));
    ExpectNear(VectorMathUtil::GetFanDirection(up, 1, 3, 60), up);
    ExpectNear(VectorMathUtil::GetFanDirection(up, 2, 3, 60), up.Rotated(30));
    ExpectNear(VectorMathUtil::RotateDirection({1, 0}, 90), up);
    // Facing counts from up, so right is a quarter turn clockwise: -90, not 0.
    EXPECT_NEAR(VectorMathUtil::FacingRotation({1, 0}), -90.0f, 1e-4f);
}

TEST(HitCooldownTrackerTest, AnEntryEndsWhenATickCoversItsTimeLeft)
{
    HitCooldownTracker tracker;
    tracker.SetCooldown(7, 0.5f);
    tracker.SetCooldown(8, 1.0f);
    tracker.Tick(0.5f);
    // The tick equals the time left, 0.5, and that already ends the entry; 8 still has 0.5 to go
    // until Clear drops it.
    EXPECT_FALSE(tracker.IsOnCooldown(7));
    EXPECT_TRUE(tracker.IsOnCooldown(8));
    tracker.Clear();
    EXPECT_FALSE(tracker.IsOnCooldown(8));
}

class PurgingPattern final : public IAttackPattern, public ILaunchedProjectilePurgeTarget
{
public:
    bool Execute(const AttackContext&) override { return true; }
    bool IsPersistent() const override { return false; }
    int PurgeLaunchedInCone(const ConeArea&) override { return 0; }
};

TEST(AttackPatternRegistryTest, APatternUnderTwoValuesIsListedTwiceButPurgedOnce)
{
    AttackPatternRegistry registry(4);
    auto pattern = std::make_shared<PurgingPattern>();
    registry.Register(AttackPattern::SlowProjectile, pattern);
    registry.Register(AttackPattern::FastProjectile, pattern);
    EXPECT_EQ(registry.Patterns().size(), 2u);
    // Targets are told apart by object, not by value; listed twice, one purge would reach the same
    // pattern twice.
    EXPECT_EQ(registry.LaunchedPurgeTargets().size(), 1u);
    EXPECT_EQ(registry.TryGet(AttackPattern::FastProjectile), pattern.get());
    EXPECT_EQ(registry.TryGet(AttackPattern::Mine), nullptr);
}

TEST(AttackContextTest, ThePayloadCarriesTheFactorsAndTheRowsBonusButNotTheEstimate)
{
    AttackContext context;
    context.SkillId = {ElementType::Ice, 3};
    context.BaseDamageValue = 120;
    context.SkillDamageCoefficient = 2;
    context.RelicMultiplier = 1.1f;
    context.IngameUpgradeModifier = 1.5f;
    context.EquippedMultiplierValue = 1;
    context.CanAttackAir = true;
    context.SourceUnitConfigId = 4;
    context.Config.BonusVsDebuff = true;
    context.Config.BonusDebuffTarget = DebuffType::Slow;
    context.Config.BonusDamageRatio = 0.5f;
    // Matches none of the numbers expected below, so a payload that took the estimate over would
    // show it.
    context.FinalDamage = 999;

    const auto payload = context.ToDamagePayload(0.5f);
    EXPECT_EQ(payload.SkillId, context.SkillId);
    EXPECT_FLOAT_EQ(payload.BaseDamage, 120);
    // The argument scales the coefficient alone: 2 * 0.5 = 1, while the base damage stays 120.
    EXPECT_FLOAT_EQ(payload.SkillDamageCoefficient, 1);
    EXPECT_FLOAT_EQ(payload.IngameUpgradeModifier, 1.5f);
    EXPECT_TRUE(payload.BonusVsDebuff);
    EXPECT_EQ(payload.BonusDebuffTarget, DebuffType::Slow);
    EXPECT_TRUE(payload.CanAttackAir);
    EXPECT_FALSE(payload.CanSeeStealth);
    EXPECT_FALSE(payload.BreaksShield);
    EXPECT_EQ(payload.SourceUnitConfigId, 4);
}

} // namespace
} // namespace Quellmark
