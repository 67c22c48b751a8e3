/*
 * Pins down the geometry of the battle board with small numbers that can be checked by hand:
 * clamping to circles, bouncing off borders, cone membership and the fading of a knockback. The
 * functions under test take plain values and need no scene or loop. The BoardBounds tests share
 * the row made by Board, while the others pass their numbers directly.
 */
#include "game/battle/board/BoardBounds.h"
#include "game/battle/board/BoardReflectionUtil.h"
#include "game/battle/board/ConeArea.h"
#include "game/battle/board/KnockbackFormula.h"

#include "framework/services/RngService.h"
#include "game/data/configs/BattleSettingsConfigs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Quellmark {
namespace {

using Engine::Vector2;

// The centre lies off the origin, at (1, 2), so a calculation that forgets to subtract it gives
// wrong results. The direction is deliberately not of unit length.
BoardConfig Board()
{
    BoardConfig config;
    config.PlayerPositionX = 1;
    config.PlayerPositionY = 2;
    config.EnemySpawnRadius = 10;
    config.ProjectileDirectionX = 0;
    config.ProjectileDirectionY = 3;
    config.DespawnDistance = 20;
    return config;
}

TEST(BoardBoundsTest, KeepsTheSpawnRadiusAgainstNonPositiveValuesAndResetsToTheRow)
{
    BoardBounds bounds(Board());
    // The row's (0, 3) comes back normalised to length 1.
    EXPECT_EQ(bounds.ProjectileDirection(), Vector2(0, 1));
    bounds.SetSpawnRadius(0);
    EXPECT_FLOAT_EQ(bounds.EnemySpawnRadius(), 10);
    bounds.SetSpawnRadius(6);
    EXPECT_FLOAT_EQ(bounds.EnemySpawnRadius(), 6);
    bounds.ResetSpawnRadius();
    EXPECT_FLOAT_EQ(bounds.EnemySpawnRadius(), 10);
    // A negative keep-out becomes 0, whereas a spawn radius of 0 was ignored and the old value
    // kept.
    bounds.SetPlayerKeepOutRadius(-3);
    EXPECT_FLOAT_EQ(bounds.PlayerKeepOutRadius(), 0);
}

TEST(BoardBoundsTest, PushesPositionsOutOfTheKeepOutCircleAndBackIntoTheSpawnCircle)
{
    BoardBounds bounds(Board());
    const Vector2 centre(1, 2);
    EXPECT_EQ(bounds.ClampOutsidePlayerKeepOut(centre), centre) << "no keep-out yet";
    bounds.SetPlayerKeepOutRadius(1);
    // The centre itself has no direction to be pushed in, so it goes along +X by the radius: (1 +
    // 1, 2).
    EXPECT_EQ(bounds.ClampOutsidePlayerKeepOut(centre), Vector2(2, 2));
    // Half a unit above the centre is pushed straight up to distance 1, to (1, 3); (1, 5) is 3
    // away and stays.
    const Vector2 pushed = bounds.ClampOutsidePlayerKeepOut(Vector2(1, 2.5f));
    EXPECT_FLOAT_EQ(pushed.X, 1);
    EXPECT_FLOAT_EQ(pushed.Y, 3);
    EXPECT_EQ(bounds.ClampOutsidePlayerKeepOut(Vector2(1, 5)), Vector2(1, 5));

    EXPECT_EQ(bounds.ClampToSpawnRadius(Vector2(11, 2)), Vector2(11, 2)) << "on the rim stays";
    // The point is 30 above the centre and is pulled in to 10, so y becomes 2 + 10 = 12.
    const Vector2 pulled = bounds.ClampToSpawnRadius(Vector2(1, 32));
    EXPECT_FLOAT_EQ(pulled.X, 1);
    EXPECT_FLOAT_EQ(pulled.Y, 12);
}

TEST(BoardBoundsTest, SpawnsOnTheCircle)
{
    BoardBounds bounds(Board());
    Tavrik::Services::RngService rng(Tavrik::Services::RngService::CreateRngData(7));
    for (int i = 0; i < 20; ++i)
        EXPECT_NEAR((bounds.GetSpawnPosition(rng) - Vector2(1, 2)).Length(), 10.0f, 1e-4f);
}

TEST(BoardReflectionTest, PutsAnEscapeBackOnTheRimAndMirrorsOnlyAnOutwardVelocity)
{
    // The arguments are position, velocity, centre and radius. At (3, 0) the outward normal is (1,
    // 0), so only the x part of the velocity turns round.
    const auto outward = BoardReflectionUtil::ReflectAtCircularBoundary({3, 0}, {1, 1}, {0, 0}, 2);
    EXPECT_TRUE(outward.Reflected);
    EXPECT_EQ(outward.Position, Vector2(2, 0));
    EXPECT_EQ(outward.Velocity, Vector2(-1, 1));

    // The position is still corrected, but a velocity already heading inward is kept; mirroring it
    // would send the object out again.
    const auto inward = BoardReflectionUtil::ReflectAtCircularBoundary({3, 0}, {-1, 0}, {0, 0}, 2);
    EXPECT_TRUE(inward.Reflected);
    EXPECT_EQ(inward.Position, Vector2(2, 0));
    EXPECT_EQ(inward.Velocity, Vector2(-1, 0));

    // Standing exactly on the rim is no escape, and a radius of 0 means there is no boundary.
    EXPECT_FALSE(BoardReflectionUtil::ReflectAtCircularBoundary({2, 0}, {1, 0}, {0, 0}, 2).Reflected);
    EXPECT_FALSE(BoardReflectionUtil::ReflectAtCircularBoundary({5, 0}, {1, 0}, {0, 0}, 0).Reflected);

    // Both axes are outside the 4 by 4 rectangle, so each is clamped and each velocity part flips.
    const auto corner = BoardReflectionUtil::ReflectAtRectBoundary({-1, 5}, {-2, 3}, Engine::Rect{0, 0, 4, 4});
    EXPECT_TRUE(corner.Reflected);
    EXPECT_EQ(corner.Position, Vector2(0, 4));
    EXPECT_EQ(corner.Velocity, Vector2(2, -3));
}

TEST(ConeAreaTest, HoldsPointsWithinItsAngleAndRadius)
{
    // The 90 degrees are the whole opening, 45 to each side: (1, 0.9) lies at about 42 degrees,
    // (1, 1.1) at about 48.
    const ConeArea cone({0, 0}, {1, 0}, 2, 90);
    EXPECT_TRUE(cone.Contains({1, 0.9f}));
    EXPECT_FALSE(cone.Contains({1, 1.1f}));
    EXPECT_TRUE(cone.Contains({2, 0})) << "the rim";
    EXPECT_FALSE(cone.Contains({2.01f, 0}));
    EXPECT_TRUE(cone.Contains({0, 0})) << "the origin";
    EXPECT_FALSE(cone.Contains({-1, 0}));

    // Without a direction the angle of 30 is ignored and only the radius counts.
    const ConeArea circle({0, 0}, {0, 0}, 2, 30);
    EXPECT_TRUE(circle.IsFullCircle);
    EXPECT_TRUE(circle.Contains({-1.5f, 0}));
    EXPECT_FALSE(circle.Contains({-2.5f, 0}));
}

TEST(KnockbackFormulaTest, StartsFromForceOverWeightAndFallsWithTheSquareOfTheTimeLeft)
{
    // The expected 12 is 3 * 2 / (1 * 0.5). At a speed that falls with the square of the time
    // left, the distance covered is 12 * 0.5 / 3 = 2, the force over the weight. A weight of 0
    // gives no speed instead of a division by zero.
    EXPECT_FLOAT_EQ(KnockbackFormula::InitialSpeed(2, 1, 0.5f), 12);
    EXPECT_FLOAT_EQ(KnockbackFormula::InitialSpeed(2, 0, 0.5f), 0);
    // Half the time left gives 12 * 0.5 * 0.5 = 3; the share of time is held between 0 and 1, so
    // 1.5 counts as 1 and -1 as 0.
    EXPECT_FLOAT_EQ(KnockbackFormula::SpeedFromRemaining(12, 0.5f), 3);
    EXPECT_FLOAT_EQ(KnockbackFormula::SpeedFromRemaining(12, 1.5f), 12);
    EXPECT_FLOAT_EQ(KnockbackFormula::SpeedFromRemaining(12, -1), 0);
}

} // namespace
} // namespace Quellmark
