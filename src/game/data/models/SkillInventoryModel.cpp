/*
 * Keeps two views of the held skills in step: a map of counts per skill and a list of the skills
 * whose count is above zero. Cooldowns live apart from the counts, in two arrays indexed by grid
 * cell, so a skill can have a cooldown without having a slot. UpdateSlot moves a skill between
 * held and not held and tells listeners; Reset empties everything and raises its own event.
 * Capacity is compared with the sum of all copies, not with the number of different skills.
 */
#include "game/data/models/SkillInventoryModel.h"

#include "engine/core/Error.h"
#include "engine/core/Numbers.h"

#include <algorithm>
#include <string>

namespace Quellmark {

SkillInventoryModel::SkillInventoryModel()
{
    _slots.reserve(SkillId::TotalCells);
    _activeSkillIds.reserve(SkillId::TotalCells);
}

// A repeated id keeps its first slot, because try_emplace leaves an existing key alone. The draw
// count and the capacity fields are not touched here.
void SkillInventoryModel::InitializeSlots(const std::vector<SkillId>& skillIds)
{
    _slots.clear();
    _activeSkillIds.clear();
    _cooldownRemaining.fill(0.0f);
    _cooldownTotal.fill(0.0f);
    for (const SkillId id : skillIds)
        _slots.try_emplace(id, SkillSlotState::Empty());
}

SkillSlotState SkillInventoryModel::GetSlot(SkillId skillId) const
{
    const auto found = _slots.find(skillId);
    return found == _slots.end() ? SkillSlotState::Empty() : found->second;
}

void SkillInventoryModel::UpdateSlot(SkillId skillId, std::int32_t count, float cooldownRemaining, float cooldownTotal)
{
    const std::int32_t previous = GetSlot(skillId).Count;
    // CellOf throws for a skill outside the grid, so it runs before the first write; a bad id then
    // leaves the counts, cooldowns and held list as they were.
    const std::size_t cell = CellOf(skillId);
    _slots[skillId] = SkillSlotState{count};
    _cooldownRemaining[cell] = cooldownRemaining;
    _cooldownTotal[cell] = cooldownTotal;
    // The cooldowns are already stored here, so an update with an equal count changes them without
    // an event. Going from 0 to 2 appends the skill to the held list, 2 to 3 leaves its place
    // alone, and 3 to 0 removes it.
    if (count == previous)
        return;
    if (count > 0 && previous < 1)
        _activeSkillIds.push_back(skillId);
    else if (count < 1 && previous > 0)
        std::erase(_activeSkillIds, skillId);
    _onSlotChanged.Invoke(skillId, SkillSlotState{count});
}

void SkillInventoryModel::Reset()
{
    // Slots are emptied in place, so their keys and order survive. The ordered map's iterator
    // exposes the value as const, hence the write through value().
    for (auto it = _slots.begin(); it != _slots.end(); ++it)
        it.value() = SkillSlotState::Empty();
    _activeSkillIds.clear();
    _cooldownRemaining.fill(0.0f);
    _cooldownTotal.fill(0.0f);
    GachaCount = 0;
    _onInventoryReset.Invoke();
}

std::int32_t SkillInventoryModel::GetTotalCount() const
{
    std::int32_t total = 0;
    for (const auto& [id, slot] : _slots)
        total = Engine::SaturatingAdd(total, slot.Count);
    return total;
}

std::int32_t SkillInventoryModel::GetElementCount(ElementType element) const
{
    std::int32_t total = 0;
    for (const auto& [id, slot] : _slots)
    {
        if (id.Element == element)
            total = Engine::SaturatingAdd(total, slot.Count);
    }
    return total;
}

std::int32_t SkillInventoryModel::GetBaseCapacity() const
{
    return Engine::SaturatingAdd(DefaultMaxCapacity, BonusCapacity);
}

std::int32_t SkillInventoryModel::GetMaxCapacity() const
{
    return Engine::SaturatingAdd(GetBaseCapacity(), OverloadCapacityBonus);
}

bool SkillInventoryModel::HasCapacity() const
{
    return GetTotalCount() < GetMaxCapacity();
}

float SkillInventoryModel::TickCooldown(SkillId skillId, float deltaTime)
{
    float& remaining = _cooldownRemaining[CellOf(skillId)];
    remaining = std::max(0.0f, remaining - deltaTime);
    return remaining;
}

void SkillInventoryModel::ResetCooldown(SkillId skillId, float cooldown)
{
    const std::size_t cell = CellOf(skillId);
    _cooldownRemaining[cell] = cooldown;
    _cooldownTotal[cell] = cooldown;
}

void SkillInventoryModel::ReduceCooldown(SkillId skillId, float seconds)
{
    float& remaining = _cooldownRemaining[CellOf(skillId)];
    if (seconds > 0.0f && remaining > 0.0f)
        remaining = std::max(0.0f, remaining - seconds);
}

void SkillInventoryModel::ReduceElementCooldown(ElementType element, float seconds)
{
    if (seconds <= 0.0f)
        return;
    for (std::size_t i = 0; i < _activeSkillIds.size(); ++i)
    {
        if (_activeSkillIds[i].Element == element)
            ReduceCooldown(_activeSkillIds[i], seconds);
    }
}

float SkillInventoryModel::GetCooldownRemaining(SkillId skillId) const
{
    return _cooldownRemaining[CellOf(skillId)];
}

float SkillInventoryModel::GetCooldownTotal(SkillId skillId) const
{
    return _cooldownTotal[CellOf(skillId)];
}

// A total of zero gives 0 instead of a division by zero; 3 seconds left of 12 gives 0.25.
float SkillInventoryModel::GetCooldownRatio(SkillId skillId) const
{
    const std::size_t cell = CellOf(skillId);
    return _cooldownTotal[cell] > 0.0f ? _cooldownRemaining[cell] / _cooldownTotal[cell] : 0.0f;
}

std::size_t SkillInventoryModel::CellOf(SkillId skillId)
{
    const std::int32_t index = skillId.ToGridIndex();
    if (index < 0 || index >= SkillId::TotalCells)
        throw Engine::IndexOutOfRangeError("The skill " + skillId.ToString() + " has no cell on the skill grid");
    return static_cast<std::size_t>(index);
}

} // namespace Quellmark
