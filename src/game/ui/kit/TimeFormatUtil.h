#pragma once

#include "engine/core/DateTime.h"

#include <string>

namespace Quellmark {

// The countdown texts of the game, two digits a number and fractions dropped, and the end of the
// month that monthly seasons run to.
class TimeFormatUtil final
{
public:
    // "mm:ss", the minutes not carried into hours; "" for no time left.
    static std::string ToMinutesSeconds(float totalSeconds);
    // "hh:mm:ss" of the span's hours of the day: whole days are the caller's to show.
    static std::string ToHoursMinutesSeconds(Engine::TimeSpan span);
    // "hh:mm:ss" with every hour counted.
    static std::string ToHoursMinutesSeconds(float totalSeconds);
    // Midnight UTC of the first day of the next month.
    static Engine::DateTime GetMonthEndUtc(Engine::DateTime utcNow);
};

} // namespace Quellmark
