/*
 * Checks the pure functions that place a bounty marker and turn it, with no scene or service
 * behind them. A marker hovers over an enemy in view and otherwise sits on the edge of an inner
 * rectangle, pointing out towards the enemy. Angles are in degrees, with 0 down, 90 right, -90
 * left and 180 up.
 */
#include "game/battle/bounty/BountyIndicatorService.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Quellmark {
namespace {

using Service = BountyIndicatorService;

// The visible board from (-5, -8) to (5, 8): the inner rectangle runs from -4.3 to 4.3 and -7.3 to 7.3.
const Engine::Rect Visible{-5, -8, 10, 16};

TEST(BountyIndicatorTest, AMarkerHoversOverAnEnemyOnScreenAndClampsUnderTheTop)
{
    // The expected height of 3.1 is the enemy's 2 plus the default head offset, which must
    // therefore be 1.1.
    const auto middle = Service::PlaceFor({1, 2}, Service::DefaultHeadOffsetWorld, Visible);
    EXPECT_FLOAT_EQ(middle.Target.X, 1);
    EXPECT_FLOAT_EQ(middle.Target.Y, 3.1f);
    EXPECT_FLOAT_EQ(middle.Angle, 0) << "straight down at the enemy";

    // 7 plus 1.1 would be 8.1, so the clamp to 7.3 takes over; the angle stays 0 since the enemy
    // is still in view.
    const auto nearTop = Service::PlaceFor({-2, 7}, 1.1f, Visible);
    EXPECT_FLOAT_EQ(nearTop.Target.Y, 7.3f) << "no higher than 0.7 below the visible top";
    EXPECT_FLOAT_EQ(nearTop.Angle, 0);
}

TEST(BountyIndicatorTest, AnEnemyOffScreenGetsAMarkerOnTheInnerEdgePointingOut)
{
    const auto right = Service::PlaceFor({40, 4}, 1.1f, Visible);
    EXPECT_FLOAT_EQ(right.Target.X, 4.3f);
    EXPECT_NEAR(right.Target.Y, 4 * 4.3f / 40, 1e-5f) << "where the line from the centre crosses the edge";
    // The enemy lies 4 up for 40 across, about 5.7 degrees off level, which the tolerance of 6
    // lets through.
    EXPECT_NEAR(right.Angle, 90, 6);

    const auto left = Service::PlaceFor({-30, 0}, 1.1f, Visible);
    EXPECT_FLOAT_EQ(left.Target.X, -4.3f);
    EXPECT_NEAR(left.Angle, -90, 1e-3f);
    const auto above = Service::PlaceFor({0, 30}, 1.1f, Visible);
    EXPECT_FLOAT_EQ(above.Target.Y, 7.3f);
    // 180 and -180 are the same direction, so the sign is dropped before comparing.
    EXPECT_NEAR(std::abs(above.Angle), 180, 1e-3f);
}

TEST(BountyIndicatorTest, MarkersEaseAtAFixedPaceAndTurnTheShortWay)
{
    const float step = 1.0f / 60.0f;
    // Exponential easing: a frame covers this share of the angle still left, so the pace over time
    // does not depend on the frame rate.
    const float share = 1 - std::exp(-Service::AngleSmoothing * step);
    EXPECT_NEAR(Service::TurnTowards(0, 90, step), 90 * share, 1e-4f);
    // From 170 to -170 is 20 degrees across 180 but 340 back through 0. A plain difference of the
    // two numbers would pick the long way.
    const float turned = Service::TurnTowards(170, -170, step);
    EXPECT_GT(turned, 170) << "through 180, not back through 0";
    EXPECT_NEAR(turned, 170 + 20 * share, 1e-3f);
    EXPECT_NEAR(Service::TurnTowards(-170, 170, step), -170 - 20 * share, 1e-3f);
}

} // namespace
} // namespace Quellmark
