/*
 * Hands one unit's bonuses to the shared matched-weapon state and switches them on or off as that
 * unit appears or leaves. The bonuses are registered at run start and withdrawn at run end; in
 * between, Tick only reports changes of presence.
 */
#include "game/battle/weapons/runtimes/UnitMatchedWeaponRuntime.h"

#include "engine/core/Numbers.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/battle/units/IUnitService.h"
#include "game/contracts/IAncientWeaponService.h"
#include "game/contracts/IUnitMatchedWeaponState.h"
#include "game/data/messages/SkillMessages.h"

namespace Quellmark {

// The context is held by reference, so it must outlive this runtime.
UnitMatchedWeaponRuntime::UnitMatchedWeaponRuntime(std::int32_t weaponId, std::int32_t unitConfigId,
                                                   const AncientWeaponRuntimeContext& context)
    : _weaponId(weaponId)
    , _unitConfigId(unitConfigId)
    , _context(context)
{}

// Parameter orders start at 1 while the slots start at 0, so slot 0 holds order 1. A missing row
// leaves its slot at the default without shifting the others.
Contracts::UnitMatchedWeaponSnapshot UnitMatchedWeaponRuntime::BuildSnapshot() const
{
    Contracts::UnitMatchedWeaponSnapshot snapshot;
    snapshot.WeaponId = _weaponId;
    if (!_context.Weapons)
        return snapshot;
    const std::int32_t minLevel = Engine::ToInt32Saturating(_context.GetEffect(_weaponId, KeyDensestCenterMinLevel, 0));
    for (std::size_t i = 0; i < Contracts::UnitMatchedWeaponSnapshot::ParamCount; ++i)
    {
        const auto order = static_cast<std::int32_t>(i) + 1;
        const auto row = _context.Weapons->TryGetParamConfig(_weaponId, order);
        if (!row)
            continue;
        snapshot.EffectKeys[i] = row->EffectKey;
        snapshot.Values[i] = _context.GetUpgradeValue(_weaponId, order);
        // With a minimum of 3, the spread parameter sets the flag at level 3 but not at 2; a
        // minimum of 0 turns the feature off.
        if (minLevel > 0 && row->EffectKey == KeyShurikenSpreadBonusDeg &&
            _context.Weapons->GetParamLevel(_weaponId, order) >= minLevel)
            snapshot.UsesDensestCenter = true;
    }
    return snapshot;
}

void UnitMatchedWeaponRuntime::OnRunStart()
{
    // Starting as absent makes the first Tick announce a unit that is already on the board.
    _active = false;
    if (_context.MatchedWeaponState)
        _context.MatchedWeaponState->Register(_unitConfigId, BuildSnapshot());
}

void UnitMatchedWeaponRuntime::Tick(float)
{
    const bool present = _context.Units && _context.Units->IsActive(_unitConfigId);
    if (present == _active)
        return;
    _active = present;
    // Updated before the message goes out, so a listener that reads the state finds the new value.
    if (_context.MatchedWeaponState)
        _context.MatchedWeaponState->SetActive(_unitConfigId, present);
    if (_context.MessageBroker)
        _context.MessageBroker->Publish(
            UnitMatchedWeaponActiveChangedMessage{.UnitConfigId = _unitConfigId, .Active = present});
}

void UnitMatchedWeaponRuntime::OnRunEnd()
{
    _active = false;
    if (_context.MatchedWeaponState)
        _context.MatchedWeaponState->Unregister(_unitConfigId);
}

} // namespace Quellmark
