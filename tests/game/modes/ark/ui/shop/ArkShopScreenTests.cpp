#include "game/modes/ark/ui/shop/ArkGachaRatePopupPresenter.h"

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

} // namespace
} // namespace Quellmark::Ui
