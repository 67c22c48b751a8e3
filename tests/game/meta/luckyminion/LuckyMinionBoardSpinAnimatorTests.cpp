#include "game/meta/luckyminion/ui/LuckyMinionBoardSpinAnimator.h"

#include <gtest/gtest.h>

#include <numeric>

namespace Quellmark::Ui {
namespace {

using Animator = LuckyMinionBoardSpinAnimator;

// Draws that the test fixes: every float at the given fraction of its range, every integer the lowest
// of its range plus the given offset (kept inside it).
Animator::Random Fixed(float fraction, std::int32_t offset)
{
    return {.Between = [fraction](float low, float high) { return low + (high - low) * fraction; },
            .Below = [offset](std::int32_t low, std::int32_t high) { return std::min(low + offset, high - 1); }};
}

TEST(LuckyMinionBoardSpinAnimatorTest, TheWalkTakesItsLapsAndEndsOnTheTarget)
{
    struct Case
    {
        std::int32_t Slots;
        std::int32_t Target;
        std::int32_t MinCycles;
        std::int32_t MaxCycles;
        std::int32_t Steps;
    };
    for (const auto& c : {Case{12, 5, 3, 3, 30}, Case{12, 5, 1, 1, 18}, Case{12, 11, 1, 1, 12}, Case{12, 40, 3, 3, 36},
                          Case{12, -3, 3, 1, 25}, Case{1, 0, 1, 1, 1}})
    {
        Animator animator({.MinCycles = c.MinCycles, .MaxCycles = c.MaxCycles}, Fixed(0.5f, 0));
        const auto walk = animator.PlanWalk(c.Slots, c.Target, {});
        EXPECT_EQ(walk.Steps, c.Steps) << c.Slots << " " << c.Target;
        EXPECT_EQ(static_cast<std::int32_t>(walk.WaitsMs.size()), c.Steps);
        const auto target = std::clamp(c.Target, 0, c.Slots - 1);
        EXPECT_EQ((walk.Steps - 1) % c.Slots, target);
    }
}

TEST(LuckyMinionBoardSpinAnimatorTest, TheWaitsAddUpToTheDrawnDurationAndTheFakeStopsBonus)
{
    std::vector<std::int32_t> weights(12, 100);
    weights[0] = 1;
    // Fraction 0: the duration is 3 s and the fake stop is always tried; the window of 30 steps is 19 to
    // 26, where only step 24 lands on the rare slot 0.
    Animator stopping(Animator::Settings::CreateDefault(), Fixed(0.0f, 0));
    const auto walk = stopping.PlanWalk(12, 5, weights);
    const auto total = std::accumulate(walk.WaitsMs.begin(), walk.WaitsMs.end(), 0);
    EXPECT_NEAR(total, 3350, 30);
    EXPECT_GT(walk.WaitsMs[24], walk.WaitsMs[23]);
    EXPECT_LT(walk.WaitsMs[25], walk.WaitsMs[24]);

    // Equal weights: no rarity, so neither dwell nor fake stop; just the curve and its stretched tail.
    Animator plain(Animator::Settings::CreateDefault(), Fixed(1.0f, 0));
    const auto even = plain.PlanWalk(12, 5, std::vector<std::int32_t>(12, 7));
    EXPECT_NEAR(std::accumulate(even.WaitsMs.begin(), even.WaitsMs.end(), 0), 4000, 30);
    EXPECT_GT(even.WaitsMs.back(), even.WaitsMs[even.WaitsMs.size() - 2]);
    for (auto wait : even.WaitsMs)
        EXPECT_GE(wait, 1);
}

TEST(LuckyMinionBoardSpinAnimatorTest, RaritiesRunFromTheLargestWeightToTheSmallest)
{
    EXPECT_FALSE(Animator::BuildRarities({}));
    EXPECT_FALSE(Animator::BuildRarities({5, 5, 5}));
    const auto rarities = Animator::BuildRarities({1, 100, 50, 100});
    ASSERT_TRUE(rarities);
    EXPECT_FLOAT_EQ((*rarities)[0], 1.0f);
    EXPECT_FLOAT_EQ((*rarities)[1], 0.0f);
    EXPECT_NEAR((*rarities)[2], 50.0f / 99.0f, 1e-5f);
    // Slow at the start, fastest at the peak, slow again at the end.
    EXPECT_FLOAT_EQ(Animator::SpeedCurve(0.0f, 0.25f), 1.0f);
    EXPECT_FLOAT_EQ(Animator::SpeedCurve(0.25f, 0.25f), 0.0f);
    EXPECT_FLOAT_EQ(Animator::SpeedCurve(1.0f, 0.25f), 1.0f);
}

TEST(LuckyMinionBoardSpinAnimatorTest, AWalkTooShortForItsWindowNeverStopsFalsely)
{
    std::vector<float> intervals(13, 1.0f);
    Animator animator(Animator::Settings::CreateDefault(), Fixed(0.0f, 0));
    EXPECT_EQ(animator.ApplyFakeStop(intervals, 12, std::vector<float>(12, 1.0f)), 0.0f);
    EXPECT_EQ(intervals, std::vector<float>(13, 1.0f));
}

} // namespace
} // namespace Quellmark::Ui
