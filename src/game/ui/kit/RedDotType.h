#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace Quellmark {

// How a red-dot badge displays.
enum class RedDotType : std::int32_t
{
    Default = 0,
    Number = 1,
    New = 2,
};
ENGINE_ENUM_NAMES(RedDotType, Default, Number, New)

} // namespace Quellmark
