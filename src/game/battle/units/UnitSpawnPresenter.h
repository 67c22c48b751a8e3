#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <memory>

namespace Quellmark {

class ActiveUnit;
class IHapticService;

// The short arrival of a summoned unit: hidden for a second, then the spawn effect on its post, and
// the unit itself one and a half seconds later, with a haptic tap.
class UnitSpawnPresenter final
{
public:
    static constexpr float SpawnVfxTriggerDelay = 1.0f;
    static constexpr float SpawnVfxRevealDelay = 1.5f;

    UnitSpawnPresenter(Tavrik::Services::IMessageBrokerService* messageBroker, Contracts::IVfxService* vfx);

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

    void Begin(ActiveUnit& unit);
    // True when the unit is to be shown now.
    bool Tick(ActiveUnit& unit, float elapsed);
    void ShowUnit(ActiveUnit& unit);

private:
    IHapticService* Haptics();

    Tavrik::Services::IMessageBrokerService* _messageBroker;
    Contracts::IVfxService* _vfx;
    std::shared_ptr<IHapticService> _haptics;
    bool _hapticsResolved = false;
    bool _enabled = true;
};

} // namespace Quellmark
