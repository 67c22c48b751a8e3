/*
 * The cost text shows points left over points needed, with the first in red only when it is
 * smaller; equal points suffice.
 */
#include "game/meta/research/ui/SkillResearchNodePopupView.h"

#include <gtest/gtest.h>

namespace Quellmark::Ui {
namespace {

TEST(SkillResearchNodePopupViewTest, ThePointsLeftTurnRedOnlyWhileTheyFallShort)
{
    EXPECT_EQ(SkillResearchNodePopupView::FormatCost(12, 15), "<color=#FF3B30>12</color>/15");
    EXPECT_EQ(SkillResearchNodePopupView::FormatCost(20, 15), "20/15");
    EXPECT_EQ(SkillResearchNodePopupView::FormatCost(15, 15), "15/15");
}

} // namespace
} // namespace Quellmark::Ui
