#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>
#include <string_view>

namespace Quellmark::Contracts {

// The ancient weapons matched to units: whether a unit's weapon is active and what it grants.
class IUnitMatchedWeaponState
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IUnitMatchedWeaponState> Declared{"Quellmark.Contracts",
                                                                                         "IUnitMatchedWeaponState"};

    virtual ~IUnitMatchedWeaponState() = default;

    // The value of the effect key in the active weapon's snapshot; 0 when none is registered or active,
    // or the key is absent. Keys read: "CooldownReductionRate", "UnitDamageBonusRate", "DetectRangeBonus".
    virtual float GetBonus(std::int32_t unitConfigId, std::string_view effectKey) const = 0;
    virtual bool IsActive(std::int32_t unitConfigId) const = 0;
    // Whether the registered weapon asks for densest-centre targeting, active or not.
    virtual bool UsesDensestCenter(std::int32_t unitConfigId) const = 0;
};

} // namespace Quellmark::Contracts
