#include "game/data/configs/AncientWeaponConfigs.h"
#include "game/data/configs/RelicConfigs.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;

TEST(AncientWeaponTechScaleTest, BaseDamageFollowsTechPower)
{
    EXPECT_FLOAT_EQ(AncientWeaponTechScale::EvaluateBaseDamage(10, 2, 0.5f, 16), 18);
    EXPECT_FLOAT_EQ(AncientWeaponTechScale::EvaluateBaseDamage(10, 2, 0, 16), 42);
    EXPECT_FLOAT_EQ(AncientWeaponTechScale::EvaluateBaseDamage(10, 2, 1, 16), 42);
    EXPECT_FLOAT_EQ(AncientWeaponTechScale::EvaluateBaseDamage(10, 0, 2, 16), 10);
    EXPECT_FLOAT_EQ(AncientWeaponTechScale::EvaluateBaseDamage(10, 2, 2, 0), 12);
    EXPECT_EQ(AncientWeaponTechScale::ClampTechPower(1), 1);
    EXPECT_EQ(AncientWeaponTechScale::ClampTechPower(-5), 1);
    EXPECT_EQ(AncientWeaponTechScale::ClampTechPower(2), 2);
}

TEST(AncientWeaponTechScaleTest, ComposeNeverGoesBelowZero)
{
    EXPECT_FLOAT_EQ(AncientWeaponTechScale::Compose(100, -1), 0);
    EXPECT_FLOAT_EQ(AncientWeaponTechScale::Compose(100, -3), 0);
    EXPECT_FLOAT_EQ(AncientWeaponTechScale::Compose(100, 0.25f), 125);
}

TEST(RelicConfigTest, ValueGrowsFromLevelOne)
{
    RelicConfig relic;
    relic.BaseValue = 5;
    relic.PerLevelValue = 2;
    EXPECT_FLOAT_EQ(RelicValueAtLevel(relic, 3), 9);
    EXPECT_FLOAT_EQ(RelicValueAtLevel(relic, 1), 5);
    EXPECT_FLOAT_EQ(RelicValueAtLevel(relic, 0), 0);
}

} // namespace
