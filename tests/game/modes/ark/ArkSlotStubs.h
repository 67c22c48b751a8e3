#pragma once

#include "game/modes/ark/slots/IArkUnitSlotService.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace Testing {

// The unit slot service with do-nothing answers: the bunker at position 2, the slots of `Unlocked`
// open, the units of `Equipped` and `BattleUnits` on show, and nothing unlocked, equipped or ranked up.
// A test overrides only what its case turns on.
class ArkStubSlots : public Quellmark::Modes::IArkUnitSlotService
{
public:
    std::vector<std::int32_t> Unlocked;
    std::vector<Quellmark::Data::Ark::ArkUnitSlotEntry> Equipped;
    std::vector<std::int32_t> BattleUnits;

    std::int32_t BunkerSlotIndex() const override { return 2; }
    std::int32_t BunkerTargetId() const override { return 0; }
    const std::vector<std::int32_t>& UnlockedSlots() override { return Unlocked; }
    bool IsSlotUnlocked(std::int32_t slotIndex) override
    {
        return std::find(Unlocked.begin(), Unlocked.end(), slotIndex) != Unlocked.end();
    }
    std::optional<Quellmark::Modes::ArkSlotUnlock> TryGetNextSlotUnlock() override { return std::nullopt; }
    bool UnlockNextSlot() override { return false; }
    void RefreshSlotUnlockRedDot() override {}
    const std::vector<Quellmark::Data::Ark::ArkUnitSlotEntry>& EquippedUnits() override { return Equipped; }
    std::int32_t GetEquippedUnit(std::int32_t) override { return 0; }
    bool EquipUnit(std::int32_t, std::int32_t) override { return false; }
    std::vector<std::int32_t> GetSelectableUnitIds() override { return {}; }
    bool UnequipUnit(std::int32_t) override { return false; }
    std::int32_t GetUnitRank(std::int32_t) override { return 1; }
    std::optional<std::int32_t> TryGetRankUnlockCost(std::int32_t) override { return std::nullopt; }
    bool UnlockNextRank(std::int32_t) override { return false; }
    std::vector<std::int32_t> GetBattleUnitIds() override { return BattleUnits; }
};

} // namespace Testing
