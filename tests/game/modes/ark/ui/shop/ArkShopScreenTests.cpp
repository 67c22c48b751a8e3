#include "engine/core/DateTime.h"
#include "game/modes/ark/ui/shop/ArkGachaRatePopupPresenter.h"
#include "game/modes/ark/ui/shop/ArkPatrolPopupPresenter.h"
#include "support/ScreenTest.h"

#include <gtest/gtest.h>

namespace Quellmark::Ui {
namespace {

// The rate of a bucket is its weight as a share of the gacha's three, in single precision and with two
// decimals; a gacha without a positive total shows none.
TEST(ArkGachaRatePopupTests, RatesAreSharesOfTheThreeWeights)
{
    struct Case
    {
        std::int32_t Weight;
        std::int32_t Total;
        const char* Expected;
    };
    const Case cases[] = {
        {70, 100, "70.00%"}, {20, 100, "20.00%"}, {10, 100, "10.00%"}, {1, 3, "33.33%"},
        {25, 100, "25.00%"}, {2, 3, "66.67%"},    {0, 0, ""},          {5, -1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArkGachaRatePopupPresenter::FormatRate(c.Weight, c.Total), c.Expected)
            << c.Weight << " of " << c.Total;
}

// The patrol's time counts every hour, past a day too, and writes each part with two digits.
TEST(ArkPatrolPopupTests, DurationsCountEveryHourInTwoDigitParts)
{
    const Testing::ContentLocalization texts("ko", {"ui"});
    struct Case
    {
        Engine::TimeSpan Span;
        const char* Expected;
    };
    const Case cases[] = {
        {Engine::TimeSpan(8, 5, 3), "08:05:03"},
        {Engine::TimeSpan(0, 40, 0), "00:40:00"},
        {Engine::TimeSpan(47, 0, 0), "47:00:00"},
        {Engine::TimeSpan(0, 0, 0), "00:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArkPatrolPopupPresenter::FormatDuration(&texts, c.Span), c.Expected) << c.Expected;
}

} // namespace
} // namespace Quellmark::Ui
