#pragma once

#include "engine/core/Callback.h"
#include "game/data/types/SkillId.h"

#include <array>
#include <cstdint>
#include <tsl/ordered_map.h>
#include <vector>

namespace Quellmark {

// The copies held of one skill in the run.
struct SkillSlotState
{
    std::int32_t Count = 0;

    static constexpr SkillSlotState Empty() { return {}; }
    bool IsActive() const { return Count > 0; }
    bool CanSynthesize(std::int32_t requiredCount) const { return Count >= requiredCount; }
    bool operator==(const SkillSlotState&) const = default;
};

// The battle skills of the run: the copies held of each skill (one stack per skill, not a cell per copy),
// the cooldown of each of the 18 grid cells, the draw count and the capacity. Only UpdateSlot changes
// counts; the battle-session commands, the unit skill that consumes a copy and the new-user set-up call it.
class SkillInventoryModel final
{
public:
    static constexpr std::int32_t DefaultMaxCapacity = 25;
    using SlotMap = tsl::ordered_map<SkillId, SkillSlotState>;

    SkillInventoryModel();
    SkillInventoryModel(const SkillInventoryModel&) = delete;
    SkillInventoryModel& operator=(const SkillInventoryModel&) = delete;

    // Starts over with an empty slot for the skill of every config row; raises no event.
    template <typename SkillConfigList>
    void Initialize(const SkillConfigList& skillConfigs)
    {
        std::vector<SkillId> ids;
        for (const auto& row : skillConfigs)
            ids.push_back(row.ToSkillId());
        InitializeSlots(ids);
    }
    void InitializeSlots(const std::vector<SkillId>& skillIds);

    const SlotMap& AllSlots() const { return _slots; }
    // The held skills, in the order in which they became held.
    const std::vector<SkillId>& ActiveSkillIds() const { return _activeSkillIds; }

    SkillSlotState GetSlot(SkillId skillId) const;
    // Stores the count and both cooldowns; a changed count updates the held list and raises OnSlotChanged.
    void UpdateSlot(SkillId skillId, std::int32_t count, float cooldownRemaining, float cooldownTotal);
    // Every count to 0 and every cooldown cleared, the draw count to 0; raises OnInventoryReset. The
    // capacity fields keep their values.
    void Reset();

    std::int32_t GetTotalCount() const;
    std::int32_t GetElementCount(ElementType element) const;
    std::int32_t GetBaseCapacity() const;
    std::int32_t GetMaxCapacity() const;
    bool HasCapacity() const;

    // The cell operations take a skill of a skill element; any other id is outside the grid and throws.
    float TickCooldown(SkillId skillId, float deltaTime);
    void ResetCooldown(SkillId skillId, float cooldown);
    void ReduceCooldown(SkillId skillId, float seconds);
    void ReduceElementCooldown(ElementType element, float seconds);
    float GetCooldownRemaining(SkillId skillId) const;
    float GetCooldownTotal(SkillId skillId) const;
    float GetCooldownRatio(SkillId skillId) const;

    std::int32_t GachaCount = 0;
    std::int32_t BonusCapacity = 0;
    std::int32_t OverloadCapacityBonus = 0;
    bool MaxGradeMergeEnabled = false;

    // Raised when the count of a skill changes, with its new slot.
    Engine::CallbackList<void(SkillId, SkillSlotState)>& OnSlotChanged() { return _onSlotChanged; }
    Engine::CallbackList<void()>& OnInventoryReset() { return _onInventoryReset; }

private:
    static std::size_t CellOf(SkillId skillId);

    SlotMap _slots;
    std::vector<SkillId> _activeSkillIds;
    std::array<float, SkillId::TotalCells> _cooldownRemaining{};
    std::array<float, SkillId::TotalCells> _cooldownTotal{};
    Engine::CallbackList<void(SkillId, SkillSlotState)> _onSlotChanged;
    Engine::CallbackList<void()> _onInventoryReset;
};

} // namespace Quellmark
