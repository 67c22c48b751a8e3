#pragma once

#include "game/battle/weapons/AncientWeaponRuntimeContext.h"
#include "game/contracts/battle/IAncientWeaponCombatService.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Quellmark {

class IAncientWeaponRuntime;

// Plays the equipped ancient weapons in a battle: one runtime per equipped slot, made when a run
// starts, ticked every battle frame in slot order and ended when the run stops. A weapon's hit can end
// the run inside its own tick, so a stop asked for during the update waits until the update returns.
class AncientWeaponCombatService final : public Contracts::IAncientWeaponCombatService
{
public:
    // Without the feature the service keeps no context and never builds a runtime.
    explicit AncientWeaponCombatService(const AncientWeaponRuntimeContext& context);
    ~AncientWeaponCombatService() override;

    void StartCombat(bool passiveOnly) override;
    void Update(float deltaTime) override;
    void StopCombat() override;
    void ResetAllCooldowns() override;
    void ReduceAllCooldowns(float seconds) override;
    std::int32_t SlotCount() const override { return Slots; }
    std::optional<Contracts::AncientWeaponHudState> TryGetSlotHudState(std::int32_t slotIndex) const override;

    bool IsRunning() const { return _running; }
    // The runtime of a slot, for tests; none for an empty slot.
    const IAncientWeaponRuntime* SlotRuntime(std::int32_t slotIndex) const;

private:
    std::shared_ptr<IAncientWeaponRuntime> CreateRuntime(std::int32_t weaponId, bool passiveOnly) const;
    void StopNow();

    std::optional<AncientWeaponRuntimeContext> _context;
    std::vector<std::shared_ptr<IAncientWeaponRuntime>> _active;
    std::array<std::shared_ptr<IAncientWeaponRuntime>, Slots> _bySlot{};
    bool _running = false;
    bool _updating = false;
    bool _stopPending = false;
};

} // namespace Quellmark
