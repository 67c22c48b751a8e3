/*
 * Joins two session states into one activity check. Both must be non-null or the constructor
 * throws, and diagnostics go to the wrapped Ark session even while only a Horde run is active.
 */
#include "game/modes/horde/HordeGrowthBlockGate.h"

#include "engine/core/Error.h"
#include "game/contracts/modes/IHordeSessionState.h"
#include "game/modes/horde/HordeConfigRows.h"

namespace Quellmark::Modes {
HordeGrowthBlockGate::HordeGrowthBlockGate(Contracts::IArkSessionState* ark, const Contracts::IHordeSessionState* horde)
    : _ark(RequiredArgument(ark, "ark"))
    , _horde(RequiredArgument(horde, "horde"))
{}

bool HordeGrowthBlockGate::IsActive() const
{
    return _ark.IsActive() || _horde.IsActive();
}

void HordeGrowthBlockGate::SetRunDiagnostics(Contracts::ArkRunDiagnostics diagnostics)
{
    _ark.SetRunDiagnostics(std::move(diagnostics));
}

} // namespace Quellmark::Modes
