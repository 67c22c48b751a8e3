#include "game/battle/weapons/WeaponCombatStates.h"

namespace Quellmark {

void AegisCombatState::SetActive(bool active, float reductionRate)
{
    _isActive = active;
    // An inactive shield keeps no rate, so a reader that skips the flag still removes nothing.
    _damageReductionRate = active ? reductionRate : 0.0f;
}

void AegisCombatState::Reset()
{
    SetActive(false, 0);
}

void MicroCombatState::Reset()
{
    _active = false;
    _lowTierDamageBonus = 0;
    _brittleDamageBonus = 0;
}

void OverdriveCombatState::Reset()
{
    _critChanceBonus = 0;
    _critDamageBonus = 0;
}

} // namespace Quellmark
