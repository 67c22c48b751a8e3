/*
 * Checks over a table of sizes that the end scale is the smaller of the target-to-cell width and
 * height ratios, kept within bounds.
 */
#include "game/ui/lobby/stages/StageUnlockPopupPresenter.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vector2;
using Quellmark::Ui::StageUnlockPopupPresenter;

TEST(StageUnlockPopupTest, TheFlightEndsAtTheScaleOfTheLimitingSide)
{
    struct Case
    {
        Vector2 Cell;
        Vector2 Target;
        float Scale;
    };
    // The last four rows leave the plain ratio: 2 is capped at 1, a zero width in target or cell
    // gives 0.2, and 1/1100 is raised to 0.01.
    for (const Case& c : {
             // Width limits here: 240/1100 is about 0.22, 230/300 about 0.77.
             Case{{1100, 300}, {240, 230}, 240.0f / 1100.0f},
             Case{{1000, 500}, {400, 100}, 0.2f},
             Case{{1000, 500}, {100, 400}, 0.1f},
             Case{{1100, 300}, {2200, 900}, 1.0f},
             Case{{1100, 300}, {0, 230}, 0.2f},
             Case{{0, 300}, {240, 230}, 0.2f},
             Case{{1100, 300}, {1, 1}, 0.01f},
         })
        EXPECT_FLOAT_EQ(StageUnlockPopupPresenter::EndScaleFor(c.Cell, c.Target), c.Scale)
            << c.Target.X << "x" << c.Target.Y;
}

} // namespace
