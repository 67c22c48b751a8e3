#pragma once

#include "game/data/configs/HordeConfigs.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace Quellmark::Ui::HordeLobbyRules {

inline constexpr std::int32_t SecondsPerDay = 86400;

// Seconds until a theme's day in the rotation: 0 for today's theme, else the seconds to the next UTC
// midnight and a day for each further day ahead.
std::int32_t SecondsUntilThemeOpen(std::int32_t themeRotationOrder, std::int32_t todayRotationOrder,
                                   std::int32_t themeCount, std::int32_t secondsUntilNextTheme);

// The index of the shown theme after a step left (-1) or right (+1), wrapping; 0 for no themes.
std::int32_t StepIndex(std::int32_t index, std::int32_t step, std::int32_t count);

// The first id of a list of enemy ids separated by "|", trimmed; none unless it is a whole number above 0.
std::optional<std::int32_t> FirstBossId(std::string_view ids);

// The boss each theme shows: the first boss of the last boss wave of the theme's easiest stage (the
// first such stage in table order when several share the difficulty). A theme without one is not listed.
std::map<std::int32_t, std::int32_t> ThemeBossEnemyIds(const std::vector<HordeThemeConfig>& themes,
                                                       const std::vector<HordeStageConfig>& stages,
                                                       const std::vector<HordeWaveConfig>& waves);

} // namespace Quellmark::Ui::HordeLobbyRules
