#pragma once

#include "engine/core/EnumNames.h"
#include "framework/services/TypeKey.h"
#include "game/data/configs/AncientWeaponConfigs.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Quellmark::Contracts {

enum class AncientWeaponSlotState : std::int32_t
{
    Locked = 0,
    OpenEmpty = 1,
    Equipped = 2,
};
ENGINE_ENUM_NAMES(AncientWeaponSlotState, Locked, OpenEmpty, Equipped)

// The account's ancient weapons: which are on sale and owned, the three battle slots, each weapon's
// three upgradable parameters, the effect values the battle reads, and the damage a weapon deals at the
// player's tech power. Every purchase and upgrade is paid in resonance stones.
class IAncientWeaponService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IAncientWeaponService> Declared{"Quellmark.Contracts",
                                                                                       "IAncientWeaponService"};
    static constexpr std::int32_t UnlockStageId = 2;
    static constexpr std::int32_t UnlockWave = 10;
    static constexpr std::int32_t SlotCount = 3;
    static constexpr std::int32_t ParamOrderMax = 3;
    static constexpr std::int32_t ParamOrderStride = 10;
    // The keys under which a red dot's action is remembered as seen.
    static constexpr std::int32_t SlotUnlockKeyBase = 1000000;
    static constexpr std::int32_t PurchaseKeyBase = 2000000;
    static constexpr std::int32_t ParamUpgradeKeyBase = 3000000;

    virtual ~IAncientWeaponService() = default;

    virtual bool IsSystemUnlocked() const = 0;
    // A weapon without a list row, or not on sale, does not exist for the player.
    virtual bool IsVisible(std::int32_t weaponId) const = 0;
    virtual bool IsOwned(std::int32_t weaponId) const = 0;
    // The weapons on sale by ascending sort order, a new list each call.
    virtual std::vector<AncientWeaponListConfig> GetWeapons() const = 0;
    // The one price of every weapon; -1 without the purchase row.
    virtual std::int32_t GetPurchaseCost() const = 0;
    virtual bool TryPurchase(std::int32_t weaponId) = 0;
    virtual AncientWeaponSlotState GetSlotState(std::int32_t slotIndex) const = 0;
    // -1 for an empty slot, or one whose weapon is no longer on sale.
    virtual std::int32_t GetSlotWeaponId(std::int32_t slotIndex) const = 0;
    // -1 without the slot's row.
    virtual std::int32_t GetSlotUnlockCost(std::int32_t slotIndex) const = 0;
    // Slots open in order; this does not ask whether the system is unlocked.
    virtual bool TryUnlockSlot(std::int32_t slotIndex) = 0;
    // Into the lowest open empty slot.
    virtual bool TryEquip(std::int32_t weaponId) = 0;
    virtual bool TryUnequip(std::int32_t weaponId) = 0;
    // -1 when the weapon is in no slot.
    virtual std::int32_t GetEquippedSlotIndex(std::int32_t weaponId) const = 0;
    virtual std::int32_t GetParamLevel(std::int32_t weaponId, std::int32_t paramOrder) const = 0;
    // 0 without the parameter's row.
    virtual std::int32_t GetParamMaxLevel(std::int32_t weaponId, std::int32_t paramOrder) const = 0;
    virtual float GetParamCurrentValue(std::int32_t weaponId, std::int32_t paramOrder) const = 0;
    virtual float GetParamNextValue(std::int32_t weaponId, std::int32_t paramOrder) const = 0;
    // -1 without the row or at the highest level.
    virtual std::int32_t GetParamUpgradeCost(std::int32_t weaponId, std::int32_t paramOrder) const = 0;
    // True when there is nothing to pay.
    virtual bool CanAffordParamUpgrade(std::int32_t weaponId, std::int32_t paramOrder) const = 0;
    virtual bool TryUpgradeParam(std::int32_t weaponId, std::int32_t paramOrder) = 0;
    virtual std::optional<AncientWeaponUpgradeParamConfig> TryGetParamConfig(std::int32_t weaponId,
                                                                             std::int32_t paramOrder) const = 0;
    // The total level of the skill collection, at least 1.
    virtual std::int32_t GetTechPower() const = 0;
    // The value of the weapon's effect row with that key, or the fallback.
    virtual float GetEffectValue(std::int32_t weaponId, std::string_view effectKey, float fallback) const = 0;
    // At the current tech power, before upgrades; 0 without a "BaseDamage" effect row.
    virtual float GetWeaponBaseDamage(std::int32_t weaponId) const = 0;
    // The value of the weapon's "DamageBonusRate" parameter, 0 without one.
    virtual float GetDamageUpgradeRatio(std::int32_t weaponId) const = 0;
    virtual float GetWeaponDamage(std::int32_t weaponId) const = 0;
    virtual void MarkSubTabEntered() = 0;
    virtual bool CanUnlockSlot(std::int32_t slotIndex) const = 0;
    virtual bool CanPurchase(std::int32_t weaponId) const = 0;
    virtual bool CanUpgradeParamNow(std::int32_t weaponId, std::int32_t paramOrder) const = 0;
    virtual bool CanEquipNow(std::int32_t weaponId) const = 0;
};

} // namespace Quellmark::Contracts
