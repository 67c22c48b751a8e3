#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace Quellmark {

// The period of the special shop's weekly and monthly products: weeks start on Monday and months on
// the first, both at 00:00 UTC.
enum class EShopCycle : std::int32_t
{
    Weekly = 0,
    Monthly = 1,
};
ENGINE_ENUM_NAMES(EShopCycle, Weekly, Monthly)

} // namespace Quellmark
