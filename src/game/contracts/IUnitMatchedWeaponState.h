#pragma once

#include "framework/services/TypeKey.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Quellmark::Contracts {

// One unit-matched weapon as a run reads it: the effect key and current value of each of its three
// parameters (an empty key where the parameter has no row) and whether it asks for densest-centre
// targeting.
struct UnitMatchedWeaponSnapshot
{
    static constexpr std::size_t ParamCount = 3;
    std::int32_t WeaponId = 0;
    std::array<std::string, ParamCount> EffectKeys;
    std::array<float, ParamCount> Values{};
    bool UsesDensestCenter = false;
};

// The ancient weapons matched to units: whether a unit's weapon is active and what it grants.
class IUnitMatchedWeaponState
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IUnitMatchedWeaponState> Declared{"Quellmark.Contracts",
                                                                                         "IUnitMatchedWeaponState"};

    virtual ~IUnitMatchedWeaponState() = default;

    virtual bool IsActive(std::int32_t unitConfigId) const = 0;
    // The value of the effect key in the active weapon's snapshot; 0 when none is registered or active,
    // or the key is absent. Keys read: "CooldownReductionRate", "UnitDamageBonusRate", "DetectRangeBonus".
    virtual float GetBonus(std::int32_t unitConfigId, std::string_view effectKey) const = 0;
    // Whether the registered weapon asks for densest-centre targeting, active or not.
    virtual bool UsesDensestCenter(std::int32_t unitConfigId) const = 0;
    // Adds or replaces the unit's weapon, inactive.
    virtual void Register(std::int32_t unitConfigId, const UnitMatchedWeaponSnapshot& snapshot) = 0;
    // Nothing for a unit without a registered weapon.
    virtual void SetActive(std::int32_t unitConfigId, bool active) = 0;
    virtual void Unregister(std::int32_t unitConfigId) = 0;
};

} // namespace Quellmark::Contracts
