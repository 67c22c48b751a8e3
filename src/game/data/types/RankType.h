#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace Quellmark {

// The ranking board being shown and requested.
enum class RankType : std::int32_t
{
    Season = 0,
    Total = 1,
    Best = 2,
};
ENGINE_ENUM_NAMES(RankType, Season, Total, Best)

} // namespace Quellmark
