/*
 * Works directly on one shared progress record from the data service, so setters change it in
 * memory at once and getters see the change before any save. Each slot access goes through one
 * range check that turns the index into a position. Owned weapons and seen red dots are looked up
 * before they are added, so no id or key is added twice. Parameter levels sit in one entry per
 * weapon, made on the first write.
 */
#include "game/data/models/AncientWeaponProgressModel.h"

#include "engine/core/Error.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/records/AncientWeaponProgressData.h"

#include <algorithm>
#include <string>

namespace Quellmark {
namespace {

// The range is checked while the index is still signed; cast first, -1 would become a huge
// position.
std::size_t SlotOf(std::int32_t slotIndex)
{
    if (slotIndex < 0 || slotIndex >= IAncientWeaponProgressModel::SlotCount)
        throw Engine::ArgumentError("The equip slot " + std::to_string(slotIndex) + " is not one of 0 to 2");
    return static_cast<std::size_t>(slotIndex);
}

bool Contains(const std::vector<std::int32_t>& list, std::int32_t value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

AncientWeaponProgressModel::AncientWeaponProgressModel(Tavrik::Services::IDataService& dataService)
    : _dataService(dataService)
    , _data(DataServiceExtensions::GetOrLoadData<AncientWeaponProgressData>(dataService))
{
    // The slot methods check the index but not the length of the stored lists, so the repair has
    // to come before any of them runs.
    _data->EnsureIntegrity();
}

bool AncientWeaponProgressModel::SystemUnlocked() const
{
    return _data->SystemUnlocked;
}

void AncientWeaponProgressModel::SetSystemUnlocked(bool value)
{
    _data->SystemUnlocked = value;
}

bool AncientWeaponProgressModel::SubTabEntered() const
{
    return _data->SubTabEntered;
}

void AncientWeaponProgressModel::SetSubTabEntered(bool value)
{
    _data->SubTabEntered = value;
}

// Hands out the record's own list, not a copy; AddOwned can grow it and so invalidate iterators a
// caller still holds.
const std::vector<std::int32_t>& AncientWeaponProgressModel::OwnedWeaponIds() const
{
    return _data->OwnedWeaponIds;
}

bool AncientWeaponProgressModel::IsOwned(std::int32_t weaponId) const
{
    return Contains(_data->OwnedWeaponIds, weaponId);
}

void AncientWeaponProgressModel::AddOwned(std::int32_t weaponId)
{
    if (!IsOwned(weaponId))
        _data->OwnedWeaponIds.push_back(weaponId);
}

bool AncientWeaponProgressModel::IsSlotUnlocked(std::int32_t slotIndex) const
{
    return _data->SlotUnlocked[SlotOf(slotIndex)];
}

void AncientWeaponProgressModel::SetSlotUnlocked(std::int32_t slotIndex)
{
    _data->SlotUnlocked[SlotOf(slotIndex)] = true;
}

std::int32_t AncientWeaponProgressModel::GetSlotAssignment(std::int32_t slotIndex) const
{
    return _data->SlotAssignments[SlotOf(slotIndex)];
}

// Stores the id as given, EmptySlot included; neither ownership nor the slot's unlock is checked
// here.
void AncientWeaponProgressModel::SetSlotAssignment(std::int32_t slotIndex, std::int32_t weaponId)
{
    _data->SlotAssignments[SlotOf(slotIndex)] = weaponId;
}

std::int32_t AncientWeaponProgressModel::GetParamLevel(std::int32_t weaponId, std::int32_t paramOrder) const
{
    for (const auto& entry : _data->ParamLevels)
    {
        if (entry.WeaponId != weaponId)
            continue;
        switch (paramOrder)
        {
        case 1: return entry.Param1Level;
        case 2: return entry.Param2Level;
        case 3: return entry.Param3Level;
        default: return 0;
        }
    }
    return 0;
}

void AncientWeaponProgressModel::SetParamLevel(std::int32_t weaponId, std::int32_t paramOrder, std::int32_t level)
{
    auto& entries = _data->ParamLevels;
    auto found = std::find_if(entries.begin(), entries.end(),
                              [weaponId](const WeaponParamLevels& entry) { return entry.WeaponId == weaponId; });
    if (found == entries.end())
    {
        // Adding an entry can reallocate the list and invalidate found, so it is taken anew from
        // the end, where the new entry sits.
        entries.push_back(WeaponParamLevels{.WeaponId = weaponId});
        found = entries.end() - 1;
    }
    switch (paramOrder)
    {
    case 1: found->Param1Level = level; break;
    case 2: found->Param2Level = level; break;
    case 3: found->Param3Level = level; break;
    default: break;
    }
}

bool AncientWeaponProgressModel::IsRedDotSeen(std::int32_t key) const
{
    return Contains(_data->SeenRedDotKeys, key);
}

// True only when the key was newly added, which tells the caller whether there is a change to
// save.
bool AncientWeaponProgressModel::MarkRedDotSeen(std::int32_t key)
{
    if (IsRedDotSeen(key))
        return false;
    _data->SeenRedDotKeys.push_back(key);
    return true;
}

// Removes every entry equal to the key; true means at least one was there.
bool AncientWeaponProgressModel::ClearRedDotSeen(std::int32_t key)
{
    return std::erase(_data->SeenRedDotKeys, key) > 0;
}

void AncientWeaponProgressModel::Save()
{
    // Only the record type is named, since the setters have already put their changes into the
    // held record.
    _dataService.SaveData<AncientWeaponProgressData>();
}

} // namespace Quellmark
