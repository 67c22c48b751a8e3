#include "game/modes/ark/ArkUtcTime.h"

#include <algorithm>

namespace Quellmark::Modes {

namespace {

constexpr std::int64_t TickBits = (std::int64_t{1} << 62) - 1;

} // namespace

std::int64_t ArkUtcTime::ToBinary(Engine::DateTime time)
{
    return Engine::DateTime(time.Ticks(), Engine::DateTimeKind::Utc).ToBinary();
}

Engine::DateTime ArkUtcTime::FromBinary(std::int64_t binary)
{
    // A damaged value past the calendar's end reads as its last instant rather than throwing.
    return Engine::DateTime(std::min(binary & TickBits, Engine::DateTime::MaxTicks), Engine::DateTimeKind::Utc);
}

std::optional<Engine::DateTime> ArkUtcTime::ParseSeasonStart(std::string_view text)
{
    // A zone keeps its instant; a time without one is the device's local time.
    auto parsed = Engine::DateTime::TryParseIso(text);
    if (!parsed)
        return std::nullopt;
    return parsed->ToUniversalTime().WithKind(Engine::DateTimeKind::Utc);
}

Engine::DateTime ArkUtcTime::Floor(Engine::DateTime time, Engine::TimeSpan interval)
{
    if (interval.Ticks() <= 0)
        return time;
    return Engine::DateTime(time.Ticks() - time.Ticks() % interval.Ticks(), Engine::DateTimeKind::Utc);
}

} // namespace Quellmark::Modes
