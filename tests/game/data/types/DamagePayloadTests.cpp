/*
 * Checks the values that damage payloads and spawn records start with, since code that fills in
 * only some fields relies on the rest. The payload test covers both factory calls and the rule for
 * HasDamage, and the record test covers default construction.
 */
#include "game/data/spawn/EffectSpawnRecords.h"
#include "game/data/spawn/EnemySpawnRecords.h"
#include "game/data/spawn/SkillSpawnRecords.h"
#include "game/data/types/DamagePayload.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;

TEST(DamagePayloadTest, UnitAttacksHitAsGradeOneOfTheirElement)
{
    DamagePayload payload = DamagePayload::ForUnitAttack(40, ElementType::Physical, 1.5f, 12, true, false, true);
    // A unit attack has no skill grade of its own, so it carries grade 1 with its element.
    EXPECT_EQ(payload.SkillId, (SkillId{ElementType::Physical, 1}));
    EXPECT_FLOAT_EQ(payload.BaseDamage, 40);
    EXPECT_FLOAT_EQ(payload.SkillDamageCoefficient, 1);
    EXPECT_FLOAT_EQ(payload.RelicMultiplier, 1.5f);
    // This one starts at 0 while the other multipliers left unset start at 1.
    EXPECT_FLOAT_EQ(payload.UnitMultiplier, 0);
    EXPECT_FLOAT_EQ(payload.IngameUpgradeModifier, 1);
    EXPECT_FLOAT_EQ(payload.EquippedMultiplier, 1);
    EXPECT_EQ(payload.SourceUnitConfigId, 12);
    EXPECT_TRUE(payload.CanSeeStealth);
    EXPECT_FALSE(payload.CanAttackAir);
    EXPECT_TRUE(payload.BreaksShield);
    EXPECT_FALSE(payload.BypassPlayerBonuses);
    EXPECT_TRUE(payload.HasDamage());

    // Takes no relic multiplier, so it must stay at the neutral 1.
    DamagePayload raw = DamagePayload::BypassingPlayerBonuses(9, ElementType::None, true, 3, false, true);
    EXPECT_TRUE(raw.BypassPlayerBonuses);
    EXPECT_TRUE(raw.ForceLog);
    EXPECT_FALSE(raw.BreaksShield);
    EXPECT_FLOAT_EQ(raw.RelicMultiplier, 1);
    EXPECT_EQ(raw.SkillId, (SkillId{ElementType::None, 1}));

    EXPECT_FALSE(DamagePayload{}.HasDamage());
    // A base damage of 0 means no damage, even with the multipliers set.
    EXPECT_FALSE(DamagePayload::ForUnitAttack(0, ElementType::Fire, 1, 0, false, false, false).HasDamage());
}

TEST(SpawnRecordTest, FreshRecordsCarryNoAssetsAndNoColour)
{
    ProjectileSpawnData projectile;
    EXPECT_FALSE(projectile.DamageTextColor);
    EXPECT_TRUE(projectile.ProjectilePrefabAddressable.empty());
    EXPECT_EQ(projectile.ZoneData.EffectDebuffType, DebuffType::None);
    ScaledEnemyData enemy;
    // The last member defaults to 1, not 0.
    EXPECT_EQ(enemy.ShieldVfx, (DebuffVfxPlacement{{0, 0}, 1}));
    EXPECT_EQ(enemy.SpawnAnchor, SpawnAnchor::Random);
    TrailSpawnData trail;
    EXPECT_FALSE(trail.Parent);
}

} // namespace
