// The mana diagnostics that the unit service fills for a unit on the board.

#include "game/battle/units/ActiveUnit.h"
#include "game/battle/units/UnitService.h"

namespace Quellmark {

std::optional<UnitManaDiagnostics> UnitService::TryGetManaDiagnostics(std::int32_t unitConfigId) const
{
    const ActiveUnit* unit = FindUnit(unitConfigId);
    if (!unit)
        return std::nullopt;
    return UnitManaDiagnostics{.MaxMana = unit->Stats.ManaAmount,
                               .CurrentMana = unit->CurrentMana,
                               .BaseRecoveryRate = unit->Stats.ManaRecoveryRate,
                               .RecoveryMultiplier = ComputeManaRecoveryMultiplier(*unit),
                               .ManaLockRemaining = unit->ManaLockRemaining,
                               .SteampackRemaining = unit->SteampackRemaining};
}

} // namespace Quellmark
