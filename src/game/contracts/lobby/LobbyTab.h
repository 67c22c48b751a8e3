#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace Quellmark::Contracts {

// The lobby's tabs; the index is also the key of each tab's currency display row.
enum class LobbyTab : std::int32_t
{
    Shop = 0,
    Unit = 1,
    Main = 2,
    Skill = 3,
    Relic = 4,
};
ENGINE_ENUM_NAMES(LobbyTab, Shop, Unit, Main, Skill, Relic)

inline constexpr std::int32_t LobbyTabCount = 5;

} // namespace Quellmark::Contracts
