#pragma once

#include "engine/core/DateTime.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Quellmark::Modes {

// The Ark record keeps its instants packed: the ticks in the low 62 bits and the kind in the top two.
// Whatever kind a stored value names, it is read back as UTC, unconverted; 0 stands for "never".
struct ArkUtcTime final
{
    static std::int64_t ToBinary(Engine::DateTime time);
    static Engine::DateTime FromBinary(std::int64_t binary);
    // The latest multiple of `interval`, counted in ticks from 0001-01-01, that is not after `time`.
    // The season's id, the start instant that the server sent, in UTC; none when it does not read.
    static std::optional<Engine::DateTime> ParseSeasonStart(std::string_view text);
    static Engine::DateTime Floor(Engine::DateTime time, Engine::TimeSpan interval);
};

} // namespace Quellmark::Modes
