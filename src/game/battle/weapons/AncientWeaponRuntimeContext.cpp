/*
 * Reads weapon numbers through the weapon service and gives a neutral answer while that pointer is
 * null: 0 for upgrade values and damage, the caller's own fallback for effects.
 */
#include "game/battle/weapons/AncientWeaponRuntimeContext.h"

#include "game/contracts/IAncientWeaponService.h"

namespace Quellmark {

float AncientWeaponRuntimeContext::GetUpgradeValue(std::int32_t weaponId, std::int32_t paramOrder) const
{
    return Weapons ? Weapons->GetParamCurrentValue(weaponId, paramOrder) : 0;
}

float AncientWeaponRuntimeContext::GetDamage(std::int32_t weaponId) const
{
    return Weapons ? Weapons->GetWeaponDamage(weaponId) : 0;
}

float AncientWeaponRuntimeContext::GetEffect(std::int32_t weaponId, std::string_view effectKey, float fallback) const
{
    return Weapons ? Weapons->GetEffectValue(weaponId, effectKey, fallback) : fallback;
}

} // namespace Quellmark
