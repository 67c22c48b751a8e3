#pragma once

#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Quellmark {

struct AncientWeaponProgressData;

// Reads and changes the ancient weapon progress: whether the system is open, the weapons owned, the three
// equip slots, each weapon's three parameter levels and the red dots seen. Nothing here saves; the caller
// calls Save once after its changes. A slot index outside 0 to 2 is an ArgumentError.
class IAncientWeaponProgressModel
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IAncientWeaponProgressModel> Declared{
        "Quellmark.Data", "IAncientWeaponProgressModel"};
    static constexpr std::int32_t SlotCount = 3;
    static constexpr std::int32_t EmptySlot = -1;

    virtual ~IAncientWeaponProgressModel() = default;

    virtual bool SystemUnlocked() const = 0;
    virtual void SetSystemUnlocked(bool value) = 0;
    virtual bool SubTabEntered() const = 0;
    virtual void SetSubTabEntered(bool value) = 0;
    virtual const std::vector<std::int32_t>& OwnedWeaponIds() const = 0;
    virtual bool IsOwned(std::int32_t weaponId) const = 0;
    virtual void AddOwned(std::int32_t weaponId) = 0;
    virtual bool IsSlotUnlocked(std::int32_t slotIndex) const = 0;
    virtual void SetSlotUnlocked(std::int32_t slotIndex) = 0;
    // The weapon in the slot, -1 when it is empty.
    virtual std::int32_t GetSlotAssignment(std::int32_t slotIndex) const = 0;
    virtual void SetSlotAssignment(std::int32_t slotIndex, std::int32_t weaponId) = 0;
    // Parameters are numbered 1 to 3; any other number, or a weapon without levels, reads 0.
    virtual std::int32_t GetParamLevel(std::int32_t weaponId, std::int32_t paramOrder) const = 0;
    virtual void SetParamLevel(std::int32_t weaponId, std::int32_t paramOrder, std::int32_t level) = 0;
    virtual bool IsRedDotSeen(std::int32_t key) const = 0;
    virtual bool MarkRedDotSeen(std::int32_t key) = 0;
    virtual bool ClearRedDotSeen(std::int32_t key) = 0;
    virtual void Save() = 0;
};

class AncientWeaponProgressModel final : public IAncientWeaponProgressModel
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AncientWeaponProgressModel> Declared{
        "Quellmark.Data", "AncientWeaponProgressModel"};

    // Takes the held record, or loads it, and repairs its slot lists to three entries in memory.
    explicit AncientWeaponProgressModel(Tavrik::Services::IDataService& dataService);
    AncientWeaponProgressModel(const AncientWeaponProgressModel&) = delete;
    AncientWeaponProgressModel& operator=(const AncientWeaponProgressModel&) = delete;

    bool SystemUnlocked() const override;
    void SetSystemUnlocked(bool value) override;
    bool SubTabEntered() const override;
    void SetSubTabEntered(bool value) override;
    const std::vector<std::int32_t>& OwnedWeaponIds() const override;
    bool IsOwned(std::int32_t weaponId) const override;
    void AddOwned(std::int32_t weaponId) override;
    bool IsSlotUnlocked(std::int32_t slotIndex) const override;
    void SetSlotUnlocked(std::int32_t slotIndex) override;
    std::int32_t GetSlotAssignment(std::int32_t slotIndex) const override;
    void SetSlotAssignment(std::int32_t slotIndex, std::int32_t weaponId) override;
    std::int32_t GetParamLevel(std::int32_t weaponId, std::int32_t paramOrder) const override;
    void SetParamLevel(std::int32_t weaponId, std::int32_t paramOrder, std::int32_t level) override;
    bool IsRedDotSeen(std::int32_t key) const override;
    bool MarkRedDotSeen(std::int32_t key) override;
    bool ClearRedDotSeen(std::int32_t key) override;
    void Save() override;

private:
    Tavrik::Services::IDataService& _dataService;
    std::shared_ptr<AncientWeaponProgressData> _data;
};

} // namespace Quellmark
