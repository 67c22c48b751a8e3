/*
 * Checks how ScalingResolver changes a base value by a count under each mode, first as a float and
 * then as a whole number.
 */
#include "game/data/types/ScalingResolver.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace Quellmark {
namespace {

TEST(ScalingResolver, ScalesByTheCountAsTheModeSays)
{
    struct Case
    {
        ScalingMode Mode;
        float Coeff;
        float Offset;
        std::int32_t N;
        float Expected;
    };
    // The base is 10. AddN gives 10 + 1.5 * 2 = 13 and Formula 10 * (0.5 * 2 + 1) = 20. Decay
    // leaves the first count whole: 10 * 0.8^2 = 6.4 for n = 3, and 10 * 0.5 + 2 = 7 with an
    // offset. Dividing by 0 and unknown modes return the base.
    const Case cases[] = {
        {ScalingMode::MultiplyN, 0, 0, 3, 30},
        {ScalingMode::DivideN, 0, 0, 4, 2.5f},
        {ScalingMode::DivideN, 0, 0, 0, 10},
        {ScalingMode::AddN, 1.5f, 0, 2, 13},
        {ScalingMode::Formula, 0.5f, 1, 2, 20},
        {ScalingMode::AddNFlat, 0, 0, 3, 13},
        {ScalingMode::ExponentialDecay, 0.8f, 0, 1, 10},
        {ScalingMode::ExponentialDecay, 0.8f, 0, 3, 6.4f},
        {ScalingMode::ExponentialDecay, 0.5f, 2, 2, 7},
        {ScalingMode::None, 9, 9, 9, 10},
        {ScalingMode{42}, 9, 9, 9, 10},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ScalingResolver::Resolve(10, c.Mode, c.Coeff, c.Offset, c.N), c.Expected)
            << Engine::EnumToString(c.Mode) << " n=" << c.N;
}

TEST(ScalingResolver, TheWholeNumberIsTruncatedAndStopsAtTheLimits)
{
    EXPECT_EQ(ScalingResolver::ResolveInt(9, ScalingMode::DivideN, 0, 0, 2), 4);
    // -4.5 becomes -4: the cut is towards zero, where rounding down would give -5.
    EXPECT_EQ(ScalingResolver::ResolveInt(-9, ScalingMode::DivideN, 0, 0, 2), -4);
    // An overflowing scale is the largest value, not a wrapped one.
    EXPECT_EQ(ScalingResolver::ResolveInt(std::numeric_limits<float>::max(), ScalingMode::MultiplyN, 0, 0, 10),
              INT_MAX);
}

} // namespace
} // namespace Quellmark
