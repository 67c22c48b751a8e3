// The all-pass popup's Horde countdown as it reads.

#include "game/meta/passes/ui/AllPassPopupPresenter.h"

#include <gtest/gtest.h>

namespace {

TEST(AllPassPopup, TheHordeCountdownShowsNothingWithoutTimeTheClockUnderADayAndTheDaysBeforeIt)
{
    using Quellmark::AllPassPopupPresenter;
    // The last case adds 6 * 86400 = 518400, 82800, 3540 and 58 to 604798 seconds, two short of a
    // full week. 86399 and 86400 stand on either side of the switch to the form with days.
    const std::vector<std::pair<std::int32_t, std::string>> cases{
        {0, ""},
        {-5, ""},
        {59, "00:00:59"},
        {3661, "01:01:01"},
        {86399, "23:59:59"},
        {86400, "1d 00:00:00"},
        {6 * 86400 + 23 * 3600 + 59 * 60 + 58, "6d 23:59:58"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(AllPassPopupPresenter::FormatHordeCountdown(seconds), text) << seconds;
}

} // namespace
