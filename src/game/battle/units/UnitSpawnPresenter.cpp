/*
 * Drives a unit's arrival as a countdown stored in the unit itself, so one presenter can serve
 * several units. Begin hides the unit and starts the first delay, Tick runs it through both
 * delays, and once Tick returns true the caller has to call ShowUnit, which ends the presenting
 * state.
 */
#include "game/battle/units/UnitSpawnPresenter.h"

#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/units/ActiveUnit.h"
#include "game/battle/units/UnitFacade.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/types/UnitVfxKeys.h"
#include "game/platform/haptics/IHapticService.h"

namespace Quellmark {

UnitSpawnPresenter::UnitSpawnPresenter(Tavrik::Services::IMessageBrokerService* messageBroker,
                                       Contracts::IVfxService* vfx)
    : _messageBroker(messageBroker)
    , _vfx(vfx)
{}

void UnitSpawnPresenter::Begin(ActiveUnit& unit)
{
    unit.SpawnVfxFired = false;
    unit.SpawnPresentRemaining = SpawnVfxTriggerDelay;
    unit.IsSpawnPresenting = true;
    if (unit.Facade)
        unit.Facade->SetVisible(false);
    if (_messageBroker)
        _messageBroker->Publish(UnitSpawnRadioMessage{.UnitConfigId = unit.ConfigId});
}

bool UnitSpawnPresenter::Tick(ActiveUnit& unit, float elapsed)
{
    unit.SpawnPresentRemaining -= elapsed;
    if (unit.SpawnPresentRemaining > 0)
        return false;
    // The second delay has run out too.
    if (unit.SpawnVfxFired)
        return true;
    // Set before the timer is refilled, so the effect plays once. A timer at -0.2 here goes on
    // with 1.3 seconds.
    unit.SpawnVfxFired = true;
    if (_vfx)
        _vfx->SpawnEffect({unit.HomePos.X, unit.HomePos.Y}, UnitVfxKeys::UnitSpawn, 1);
    // The overshoot of this frame counts toward the reveal.
    unit.SpawnPresentRemaining += SpawnVfxRevealDelay;
    // Even a frame longer than both delays leaves the reveal to a later tick.
    return false;
}

void UnitSpawnPresenter::ShowUnit(ActiveUnit& unit)
{
    unit.IsSpawnPresenting = false;
    if (!unit.Facade)
        return;
    unit.Facade->SetVisible(true);
    unit.Facade->SetManaBarActive(unit.Stats.ManaAmount > 0);
    if (auto* haptics = Haptics())
        haptics->Play("Medium");
}

IHapticService* UnitSpawnPresenter::Haptics()
{
    if (!_hapticsResolved)
    {
        // Set before the lookup, so a failed lookup is not repeated.
        _hapticsResolved = true;
        if (auto found = Tavrik::Services::MainInstaller::TryResolve<IHapticService>())
            _haptics = *found;
    }
    return _haptics.get();
}

} // namespace Quellmark
