#pragma once

#include "engine/core/EnumNames.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <optional>

namespace Quellmark::Contracts {

// What the number on a weapon's battle cell counts.
enum class AncientWeaponBadgeKind : std::int32_t
{
    None = 0,
    Stack = 1,
    Percent = 2,
};
ENGINE_ENUM_NAMES(AncientWeaponBadgeKind, None, Stack, Percent)

// How one battle slot's weapon looks on the HUD this frame.
struct AncientWeaponHudState
{
    std::int32_t WeaponId = 0;
    // 0 when ready, 1 when the cooldown has just started.
    float CooldownRatio01 = 0;
    // The weapon's timed effect runs now.
    bool IsActive = false;
    AncientWeaponBadgeKind BadgeKind = AncientWeaponBadgeKind::None;
    // A stack count or a whole percent.
    std::int32_t BadgeValue = 0;
};

// The equipped ancient weapons' part in a battle run: started with the run, ticked by the battle and
// stopped with its combat. Battle rules cut the weapons' cooldowns through it; the HUD reads each slot.
class IAncientWeaponCombatService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IAncientWeaponCombatService> Declared{
        "Quellmark.Contracts", "IAncientWeaponCombatService"};
    static constexpr std::int32_t Slots = 3;

    virtual ~IAncientWeaponCombatService() = default;

    // Builds and starts the runtimes of the equipped slots; a Horde run starts only the passive ones.
    virtual void StartCombat(bool passiveOnly) = 0;
    virtual void Update(float deltaTime) = 0;
    // Ends and drops every runtime; asked for during the update, it waits until the update returns.
    virtual void StopCombat() = 0;
    virtual void ResetAllCooldowns() = 0;
    // Nothing for 0 seconds or less.
    virtual void ReduceAllCooldowns(float seconds) = 0;
    virtual std::int32_t SlotCount() const = 0;
    // Nothing for a slot without a runtime.
    virtual std::optional<AncientWeaponHudState> TryGetSlotHudState(std::int32_t slotIndex) const = 0;
};

} // namespace Quellmark::Contracts
