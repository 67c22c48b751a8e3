#include "game/meta/units/ui/UnitTabPresenter.h"

#include <gtest/gtest.h>

namespace Quellmark::Ui {
namespace {

// The total unit level keeps the invariant grouping whatever the device's language writes.
TEST(UnitTabTest, TheTotalUnitLevelFollowsTheUnitIconWithInvariantGrouping)
{
    const std::string icon(UnitTabPresenter::TotalUnitLevelIconTag);
    EXPECT_EQ(UnitTabPresenter::FormatTotalUnitLevel(0), icon + "0");
    EXPECT_EQ(UnitTabPresenter::FormatTotalUnitLevel(1234), icon + "1,234");
    EXPECT_EQ(UnitTabPresenter::FormatTotalUnitLevel(1234567), icon + "1,234,567");
}

} // namespace
} // namespace Quellmark::Ui
