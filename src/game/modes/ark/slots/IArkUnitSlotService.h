#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/records/ArkProgressData.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Quellmark::Modes {

// A deck position that can be bought next, and its price in Ark gold.
struct ArkSlotUnlock
{
    std::int32_t SlotIndex = -1;
    std::int32_t Cost = 0;

    bool operator==(const ArkSlotUnlock&) const = default;
};

// The Ark deck: five positions, the bunker fixed at 2 and four unit positions bought with Ark gold in a
// fixed order, the unit in each, and the card rank of every card target, also bought with Ark gold.
class IArkUnitSlotService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkUnitSlotService> Declared{"Quellmark.Ark",
                                                                                     "IArkUnitSlotService"};

    virtual ~IArkUnitSlotService() = default;

    virtual std::int32_t BunkerSlotIndex() const = 0;
    virtual std::int32_t BunkerTargetId() const = 0;
    // In purchase order; always holds the bunker's position.
    virtual const std::vector<std::int32_t>& UnlockedSlots() = 0;
    virtual bool IsSlotUnlocked(std::int32_t slotIndex) = 0;
    // None once every position is bought.
    virtual std::optional<ArkSlotUnlock> TryGetNextSlotUnlock() = 0;
    virtual bool UnlockNextSlot() = 0;
    virtual void RefreshSlotUnlockRedDot() = 0;
    // One entry per position ever equipped, in the order of first use; unit 0 is empty.
    virtual const std::vector<Data::Ark::ArkUnitSlotEntry>& EquippedUnits() = 0;
    virtual std::int32_t GetEquippedUnit(std::int32_t slotIndex) = 0;
    virtual bool EquipUnit(std::int32_t slotIndex, std::int32_t unitId) = 0;
    // The units the player may still place, ascending.
    virtual std::vector<std::int32_t> GetSelectableUnitIds() = 0;
    virtual bool UnequipUnit(std::int32_t slotIndex) = 0;
    // 1 to 3.
    virtual std::int32_t GetUnitRank(std::int32_t unitId) = 0;
    // None at the top rank.
    virtual std::optional<std::int32_t> TryGetRankUnlockCost(std::int32_t unitId) = 0;
    virtual bool UnlockNextRank(std::int32_t unitId) = 0;
    // The units that a run summons, in the order their positions were first equipped.
    virtual std::vector<std::int32_t> GetBattleUnitIds() = 0;
};

} // namespace Quellmark::Modes
