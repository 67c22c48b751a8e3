#pragma once

#include "framework/FrameworkForward.h"

#include <cstdint>

namespace Quellmark::Contracts {

// From which account level the side modes, and the dungeon as a whole, are open. Without a provider
// or a settings row the Horde asks for no level and the Ark opens at its built-in level.
class DungeonUnlockGate final
{
public:
    static constexpr std::int32_t FallbackArkUnlockLevel = 10;

    static std::int32_t GetHordeUnlockLevel(const Tavrik::DataExtensions::IConfigsProvider* configs);
    static std::int32_t GetArkUnlockLevel(const Tavrik::DataExtensions::IConfigsProvider* configs);
    static bool IsHordeUnlocked(const Tavrik::DataExtensions::IConfigsProvider* configs, std::int32_t accountLevel);
    static bool IsArkUnlocked(const Tavrik::DataExtensions::IConfigsProvider* configs, std::int32_t accountLevel);
    static bool IsAnyUnlocked(const Tavrik::DataExtensions::IConfigsProvider* configs, std::int32_t accountLevel);
    // The lower of the two levels; a Horde without a level leaves the Ark's.
    static std::int32_t GetMinUnlockLevel(const Tavrik::DataExtensions::IConfigsProvider* configs);
};

} // namespace Quellmark::Contracts
