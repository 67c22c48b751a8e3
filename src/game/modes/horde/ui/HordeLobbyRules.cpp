#include "game/modes/horde/ui/HordeLobbyRules.h"

namespace Quellmark::Ui::HordeLobbyRules {

std::int32_t SecondsUntilThemeOpen(std::int32_t themeRotationOrder, std::int32_t todayRotationOrder,
                                   std::int32_t themeCount, std::int32_t secondsUntilNextTheme)
{
    if (themeCount <= 0)
        return 0;
    const auto daysAhead =
        ((themeRotationOrder + themeCount - todayRotationOrder) % themeCount + themeCount) % themeCount;
    if (daysAhead <= 0)
        return 0;
    return secondsUntilNextTheme + (daysAhead - 1) * SecondsPerDay;
}

std::int32_t StepIndex(std::int32_t index, std::int32_t step, std::int32_t count)
{
    if (count <= 0)
        return 0;
    return ((index + step) % count + count) % count;
}

} // namespace Quellmark::Ui::HordeLobbyRules
