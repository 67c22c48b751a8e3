#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {

// The upgrade levels of one weapon's three parameters.
struct WeaponParamLevels
{
    static constexpr std::string_view TypeName = "WeaponParamLevels";
    std::int32_t WeaponId = 0;
    std::int32_t Param1Level = 0;
    std::int32_t Param2Level = 0;
    std::int32_t Param3Level = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("WeaponId", WeaponId);
        v("Param1Level", Param1Level);
        v("Param2Level", Param2Level);
        v("Param3Level", Param3Level);
    }
};

// The ancient weapons bought and equipped. SlotUnlocked and SlotAssignments are kept at exactly
// three entries.
struct AncientWeaponProgressData
{
    static constexpr std::string_view TypeName = "AncientWeaponProgressData";
    // Stored only.
    std::int32_t SlotCount = 0;
    // The system has been opened to the player.
    bool SystemUnlocked = false;
    bool SubTabEntered = false;
    // In purchase order.
    std::vector<std::int32_t> OwnedWeaponIds;
    // One flag per equip slot; slot 0 is always unlocked.
    std::vector<bool> SlotUnlocked;
    // Weapon id per equip slot, -1 for an empty slot.
    std::vector<std::int32_t> SlotAssignments;
    // One entry per weapon that has been upgraded.
    std::vector<WeaponParamLevels> ParamLevels;
    std::vector<std::int32_t> SeenRedDotKeys;

    static constexpr std::size_t EquipSlots = 3;
    static constexpr std::int32_t EmptySlot = -1;

    // Cuts the slot flags and assignments back, or fills them up, to the three equip slots and
    // unlocks slot 0. Saved with the owner's next save.
    void EnsureIntegrity()
    {
        SlotUnlocked.resize(EquipSlots, false);
        SlotAssignments.resize(EquipSlots, EmptySlot);
        SlotUnlocked[0] = true;
    }

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("SlotCount", SlotCount);
        v("SystemUnlocked", SystemUnlocked);
        v("SubTabEntered", SubTabEntered);
        v("OwnedWeaponIds", OwnedWeaponIds);
        v("SlotUnlocked", SlotUnlocked);
        v("SlotAssignments", SlotAssignments);
        v("ParamLevels", ParamLevels);
        v("SeenRedDotKeys", SeenRedDotKeys);
    }
};

} // namespace Quellmark
