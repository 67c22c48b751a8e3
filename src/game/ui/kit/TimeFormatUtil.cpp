/*
 * Turns seconds or a time span into zero-padded clock texts and finds the start of the next month,
 * without stored state.
 */
#include "game/ui/kit/TimeFormatUtil.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace Quellmark {

std::string TimeFormatUtil::ToMinutesSeconds(float totalSeconds)
{
    // Written as a negation so that NaN, for which no ordering test holds, also leaves before the
    // integer cast.
    if (!(totalSeconds > 0))
        return "";
    const auto whole = static_cast<std::int64_t>(std::floor(static_cast<double>(totalSeconds)));
    // Two digits are a minimum, not a limit: 3725 s gives 62:05 and 6000 s gives 100:00.
    return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

std::string TimeFormatUtil::ToHoursMinutesSeconds(Engine::TimeSpan span)
{
    if (span.Ticks() <= 0)
        return "";
    return fmt::format("{:02}:{:02}:{:02}", span.Hours(), span.Minutes(), span.Seconds());
}

std::string TimeFormatUtil::ToHoursMinutesSeconds(float totalSeconds)
{
    if (!(totalSeconds > 0))
        return "";
    const auto whole = static_cast<std::int64_t>(std::floor(static_cast<double>(totalSeconds)));
    // 90000 s gives 25:00:00, where the TimeSpan overload would give 01:00:00.
    return fmt::format("{:02}:{:02}:{:02}", whole / 3600, whole % 3600 / 60, whole % 60);
}

Engine::DateTime TimeFormatUtil::GetMonthEndUtc(Engine::DateTime utcNow)
{
    const bool december = utcNow.Month() == 12;
    // December 2030 gives 1 January 2031.
    return Engine::DateTime::FromDate(december ? utcNow.Year() + 1 : utcNow.Year(), december ? 1 : utcNow.Month() + 1,
                                      1, Engine::DateTimeKind::Utc);
}

} // namespace Quellmark
