/*
 * Numbers the three kinds of shop section and lists their names beside them.
 */
#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace Quellmark {

enum class ShopSectionKind : std::int32_t
{
    Reinforcement = 0,
    Gold = 1,
    Gem = 2,
};
ENGINE_ENUM_NAMES(ShopSectionKind, Reinforcement, Gold, Gem)

} // namespace Quellmark
