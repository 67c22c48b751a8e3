/*
 * Finds a unit's fixed detail icon by scanning a small constant table, and gives no value for an
 * id that is not listed.
 */
#include "game/data/configs/UnitDetailIconRegistry.h"

#include <array>
#include <utility>

namespace Quellmark {

namespace {

// The views refer to string literals, so a returned address stays valid for the whole run. Adding
// a row means raising the array size as well.
constexpr std::array<std::pair<std::int32_t, std::string_view>, 11> AddressByUnitId{{
    {1, "Sprites/Icon_Unit_Burn"},
    {2, "Sprites/Icon_Unit_SkillEat"},
    {3, "Sprites/Icon_Unit_Coin"},
    {4, "Sprites/Icon_Unit_A"},
    {5, "Sprites/Icon_Unit_Heal"},
    {6, "Sprites/Icon_Unit_MC"},
    {7, "Sprites/Icon_Unit_Boss"},
    {8, "Sprites/Icon_Unit_Shield"},
    {9, "Sprites/Icon_Unit_C"},
    {10, "Sprites/Icon_Unit_Rocket_Outgame"},
    {11, "Sprites/Icon_Unit_Keycat_Outgame"},
}};

} // namespace

std::optional<std::string_view> UnitDetailIconRegistry::TryGetAddress(std::int32_t unitConfigId)
{
    for (const auto& [id, address] : AddressByUnitId)
        if (id == unitConfigId)
            return address;
    return std::nullopt;
}

} // namespace Quellmark
