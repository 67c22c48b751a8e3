#include "game/ui/lobby/hud/OutgameHudView.h"

#include "engine/core/GroupedNumberCulture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace Quellmark {
namespace {

// Every digit while the counter's cell holds six, the short form from a million on, up to the
// largest amount a wallet holds.
TEST(OutgameHudCountTest, WritesEveryDigitBelowAMillionAndTheShortFormFromThere)
{
    const struct
    {
        std::int32_t Value;
        std::string Text;
    } cases[] = {
        {0, "0"},
        {99'999, "99999"},
        {500'000, "500000"},
        {999'999, "999999"},
        {1'000'000, "1M"},
        {1'250'000, "1.3M"},
        {999'999'999, "1000M"},
        {1'000'000'000, "1B"},
        {std::numeric_limits<std::int32_t>::max(), "2.1B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ui::OutgameHudView::FormatCount(c.Value), c.Text) << c.Value;
}

// The counters are never grouped, in German neither, where the skin collection beside them writes the
// gold held as "12.000".
TEST(OutgameHudCountTest, LeavesItsDigitsUngroupedInEveryLanguage)
{
    Engine::SetGroupedNumberCulture({.DecimalSeparator = ',', .GroupSeparator = '.'});
    const std::string held = Ui::OutgameHudView::FormatCount(12'000);
    Engine::SetGroupedNumberCulture(Engine::InvariantCulture);
    EXPECT_EQ(held, "12000");
}

} // namespace
} // namespace Quellmark
