#pragma once

#include <cstdint>

namespace Quellmark::Ui::HordeLobbyRules {

inline constexpr std::int32_t SecondsPerDay = 86400;

// Seconds until a theme's day in the rotation: 0 for today's theme, else the seconds to the next UTC
// midnight and a day for each further day ahead.
std::int32_t SecondsUntilThemeOpen(std::int32_t themeRotationOrder, std::int32_t todayRotationOrder,
                                   std::int32_t themeCount, std::int32_t secondsUntilNextTheme);

// The index of the shown theme after a step left (-1) or right (+1), wrapping; 0 for no themes.
std::int32_t StepIndex(std::int32_t index, std::int32_t step, std::int32_t count);

} // namespace Quellmark::Ui::HordeLobbyRules
