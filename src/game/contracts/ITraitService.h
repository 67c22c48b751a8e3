#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Quellmark {

class TraitGradeWeightTable;

// One trait slot as readers see it.
struct TraitSlotSnapshot
{
    std::int32_t SlotIndex = 0;
    bool IsUnlocked = false;
    std::int32_t TraitId = 0;
    std::int32_t Value = 0;
    bool IsLocked = false;
};

// The account-wide trait slots: they open as the units' total level rises, each is filled by a free
// draw when it opens, and rerolls paid in tickets redraw every open slot that is not locked.
class ITraitService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ITraitService> Declared{"Quellmark.Traits", "ITraitService"};

    virtual ~ITraitService() = default;

    virtual std::int32_t TotalSlotCount() const = 0;
    virtual std::int32_t UnlockedSlotCount() const = 0;
    virtual std::int32_t LockedCount() const = 0;
    virtual std::int32_t MaxLockCount() const = 0;
    // Whether the trait screen is open to the player; slots open and count regardless.
    virtual bool IsSystemUnlocked() const = 0;
    virtual std::int32_t SystemUnlockLevel() const = 0;
    virtual const TraitGradeWeightTable& GradeWeightTable() const = 0;
    // Refilled on each call: the list holds until the next.
    virtual const std::vector<TraitSlotSnapshot>& GetSlots() = 0;
    // The total unit level that opens the slot; 0 for a slot without a row.
    virtual std::int32_t GetSlotUnlockRequirement(std::int32_t slotIndex) const = 0;
    virtual std::int32_t GetNormalRerollCost() const = 0;
    virtual std::int32_t GetPremiumRerollCost() const = 0;
    // True when slots opened now.
    virtual bool EvaluateUnlocks() = 0;
    virtual bool TryNormalReroll() = 0;
    // The slot drawn from the premium weights, on success.
    virtual std::optional<std::int32_t> TryPremiumReroll() = 0;
    // True when the lock changed.
    virtual bool TryToggleLock(std::int32_t slotIndex) = 0;
    virtual void OnTraitScreenEntered() = 0;
};

} // namespace Quellmark
