#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace Quellmark {

// There is no 0.
enum class MembershipTier : std::int32_t
{
    Vip = 1,
    Vvip = 2,
};
ENGINE_ENUM_NAMES(MembershipTier, Vip, Vvip)

} // namespace Quellmark
