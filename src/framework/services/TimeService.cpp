/*
 * Derives every current time from the loop's clocks; the system clock is read once, in the
 * constructor, for the first anchor. The anchor is a pair, a date-time and the unscaled engine
 * time at which it was taken, and conversions between date-times and engine times measure from it.
 * The extra time enters only where a current time is asked for, so the conversions leave it out.
 */
#include "framework/services/TimeService.h"

#include "engine/async/Loop.h"
#include "engine/core/Error.h"

#include <cmath>

namespace Tavrik::Services {

namespace {

constexpr std::int64_t TicksPerMillisecond = 10'000;
// Beyond this many milliseconds no date-time is reachable from any other.
constexpr double MillisecondSpan = static_cast<double>(Engine::DateTime::MaxTicks / TicksPerMillisecond);

[[noreturn]] void ThrowUnrepresentable()
{
    throw Engine::ArgumentError("The added or subtracted value results in an un-representable DateTime.");
}

Engine::DateTime AddMilliseconds(Engine::DateTime time, double milliseconds)
{
    // Written as a negated comparison so that NaN, which compares false, is refused too; the cast
    // below then stays in range.
    if (!(std::fabs(milliseconds) <= MillisecondSpan))
        ThrowUnrepresentable();
    // To the nearest whole millisecond, halves away from zero.
    const auto whole = static_cast<std::int64_t>(milliseconds + (milliseconds >= 0.0 ? 0.5 : -0.5));
    return time.AddTicks(whole * TicksPerMillisecond);
}

Engine::DateTime AddSeconds(Engine::DateTime time, float seconds)
{
    return AddMilliseconds(time, static_cast<double>(seconds) * 1000.0);
}

std::int64_t MillisecondsSinceEpoch(Engine::DateTime utc)
{
    const double milliseconds =
        static_cast<double>(utc.Ticks() - Engine::DateTime::UnixEpochTicks) / static_cast<double>(TicksPerMillisecond);
    // The cast drops the fraction towards zero: 19,000 ticks after the epoch give 1, 19,000 before
    // it give -1.
    return static_cast<std::int64_t>(milliseconds);
}

} // namespace

// RealTime() reads _loop, so _loop must stay declared before _initialEngineTime in the class.
TimeService::TimeService(Engine::Loop& loop)
    : _loop(loop)
    , _initialEngineTime(RealTime())
    , _initialTime(Engine::DateTime::Now())
{}

void TimeService::AddTime(float timeInSeconds)
{
    _extraTime += timeInSeconds;
}

void TimeService::SetInitialTime(Engine::DateTime initialTime)
{
    _initialTime = initialTime;
    // Set together with the date-time: an anchor of 12:00:00 taken at engine time 100 reads
    // 12:00:30 at 130, before any extra time.
    _initialEngineTime = RealTime();
}

Engine::DateTime TimeService::DateTimeUtcNow() const
{
    const float elapsed = RealTime() - _initialEngineTime;
    return AddSeconds(AddSeconds(_initialTime, elapsed), _extraTime).ToUniversalTime();
}

float TimeService::EngineTimeNow() const
{
    return RealTime() + _extraTime;
}

float TimeService::EngineScaleTimeNow() const
{
    return _loop.Time() + _extraTime;
}

std::int64_t TimeService::UnixTimeNow() const
{
    return MillisecondsSinceEpoch(DateTimeUtcNow());
}

std::int64_t TimeService::UnixTimeFromDateTimeUtc(Engine::DateTime time) const
{
    return MillisecondsSinceEpoch(time.ToUniversalTime());
}

std::int64_t TimeService::UnixTimeFromEngineTime(float time) const
{
    return UnixTimeFromDateTimeUtc(DateTimeUtcFromEngineTime(time));
}

Engine::DateTime TimeService::DateTimeUtcFromUnixTime(std::int64_t time) const
{
    // Bounded first, since the multiplication below could otherwise overflow 64 bits.
    if (time > Engine::DateTime::MaxTicks / TicksPerMillisecond ||
        time < -Engine::DateTime::MaxTicks / TicksPerMillisecond)
        ThrowUnrepresentable();
    return UnixInitialTime().AddTicks(time * TicksPerMillisecond);
}

Engine::DateTime TimeService::DateTimeUtcFromEngineTime(float time) const
{
    // The extra time is not added: an engine time read from EngineTimeNow already holds it.
    return AddSeconds(_initialTime, time - _initialEngineTime).ToUniversalTime();
}

float TimeService::EngineTimeFromDateTimeUtc(Engine::DateTime time) const
{
    // Both sides go to UTC first, because the anchor may be local time.
    const double seconds = (time.ToUniversalTime() - _initialTime.ToUniversalTime()).TotalSeconds();
    // The float grows coarser with distance: around 86,400 s, one day, it steps by about 8 ms.
    return _initialEngineTime + static_cast<float>(seconds);
}

float TimeService::EngineTimeFromUnixTime(std::int64_t time) const
{
    return EngineTimeFromDateTimeUtc(DateTimeUtcFromUnixTime(time));
}

float TimeService::RealTime() const
{
    return _loop.UnscaledTime();
}

} // namespace Tavrik::Services
