/*
 * Keeps one entry per unit config id, the weapon's snapshot beside an active flag. Register has to
 * come before SetActive, which ignores an id without an entry; readers get 0 or false for such an
 * id.
 */
#include "game/battle/weapons/UnitMatchedWeaponState.h"

namespace Quellmark {

float UnitMatchedWeaponState::GetBonus(std::int32_t unitConfigId, std::string_view effectKey) const
{
    auto found = _entries.find(unitConfigId);
    if (found == _entries.end() || !found->second.Active)
        return 0;
    const auto& snapshot = found->second.Snapshot;
    // EffectKeys and Values are parallel lists: the index of the first matching key picks the
    // value.
    for (std::size_t i = 0; i < snapshot.EffectKeys.size(); ++i)
        if (snapshot.EffectKeys[i] == effectKey)
            return snapshot.Values[i];
    return 0;
}

bool UnitMatchedWeaponState::IsActive(std::int32_t unitConfigId) const
{
    auto found = _entries.find(unitConfigId);
    return found != _entries.end() && found->second.Active;
}

bool UnitMatchedWeaponState::UsesDensestCenter(std::int32_t unitConfigId) const
{
    auto found = _entries.find(unitConfigId);
    // Does not ask for Active, so a registered weapon answers from its snapshot even while it is
    // off.
    return found != _entries.end() && found->second.Snapshot.UsesDensestCenter;
}

void UnitMatchedWeaponState::Register(std::int32_t unitConfigId, const Contracts::UnitMatchedWeaponSnapshot& snapshot)
{
    // Registering an id again replaces its snapshot and switches it back to inactive.
    _entries.insert_or_assign(unitConfigId, Entry{.Snapshot = snapshot, .Active = false});
}

void UnitMatchedWeaponState::SetActive(std::int32_t unitConfigId, bool active)
{
    if (auto found = _entries.find(unitConfigId); found != _entries.end())
        found->second.Active = active;
}

void UnitMatchedWeaponState::Unregister(std::int32_t unitConfigId)
{
    _entries.erase(unitConfigId);
}

} // namespace Quellmark
