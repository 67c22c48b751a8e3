/*
 * Updates the run's skill inventory by reading a slot's count and cooldowns and writing them back
 * together through UpdateSlot. A merge takes two commands: MergeSkillCommand removes the source
 * copies and only announces the result, and AddMergedSkillCommand adds it later. The omega merge
 * removes copies in the same way but adds no skill.
 */
#include "game/data/commands/SkillCommands.h"

#include "engine/core/Numbers.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"

namespace Quellmark {
namespace {

// Leaves a skill with its count less the merged copies; an emptied cell loses its cooldowns.
void RemoveMergedCopies(SkillInventoryModel& inventory, SkillId skill, std::int32_t mergeCount)
{
    // Merging 3 of 5 copies leaves 2 with their cooldown still running; merging 3 of 3 leaves 0
    // and clears the cell. A count below mergeCount also ends at 0, never negative.
    const std::int32_t left = Engine::SaturatingSub(inventory.GetSlot(skill).Count, mergeCount);
    if (left < 1)
        inventory.UpdateSlot(skill, 0, 0.0f, 0.0f);
    else
        inventory.UpdateSlot(skill, left, inventory.GetCooldownRemaining(skill), inventory.GetCooldownTotal(skill));
}

} // namespace

void AcquireSkillCommand::Execute(GameSessionModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const
{
    SkillInventoryModel& inventory = model.SkillInventory();
    const std::int32_t count = inventory.GetSlot(SkillId).Count;
    const float remaining = inventory.GetCooldownRemaining(SkillId);
    float total = inventory.GetCooldownTotal(SkillId);
    // An existing total is kept, so MaxCooldown only fills in a missing one. Written as a negated
    // test so that a NaN total is replaced too.
    if (!(total > 0.0f))
        total = MaxCooldown;
    // UpdateSlot takes the cooldowns along with the count, so the remaining time must be handed
    // back or the new copy would reset it.
    inventory.UpdateSlot(SkillId, Engine::SaturatingAdd(count, 1), remaining, total);
    messageBroker.Publish(SkillAcquiredMessage{
        .SkillId = SkillId,
        .SkillConfigId = SkillConfigId,
        .Source = Source,
        .WorldOrigin = WorldOrigin,
    });
}

void MergeSkillCommand::Execute(GameSessionModel& model, Tavrik::Services::IMessageBrokerService& messageBroker) const
{
    RemoveMergedCopies(model.SkillInventory(), SourceSkillId, MergeCount);
    messageBroker.Publish(SkillMergedMessage{
        .SourceSkillId = SourceSkillId,
        .ResultSkillId = ResultSkillId,
        .ResultSkillConfigId = ResultSkillConfigId,
    });
}

void AddMergedSkillCommand::Execute(GameSessionModel& model, Tavrik::Services::IMessageBrokerService&) const
{
    SkillInventoryModel& inventory = model.SkillInventory();
    const std::int32_t count = inventory.GetSlot(ResultSkillId).Count;
    float total = inventory.GetCooldownTotal(ResultSkillId);
    if (!(total > 0.0f))
        total = ResultMaxCooldown;
    // The remaining time is set to 0 for the whole slot, so copies already held and cooling down
    // become ready as well.
    inventory.UpdateSlot(ResultSkillId, Engine::SaturatingAdd(count, 1), 0.0f, total);
}

void OmegaStackMergeCommand::Execute(GameSessionModel& model,
                                     Tavrik::Services::IMessageBrokerService& messageBroker) const
{
    RemoveMergedCopies(model.SkillInventory(), SkillId, MergeCount);
    messageBroker.Publish(OmegaStackGainedMessage{});
}

void IncrementGachaCountCommand::Execute(GameSessionModel& model,
                                         Tavrik::Services::IMessageBrokerService& messageBroker) const
{
    SkillInventoryModel& inventory = model.SkillInventory();
    // Counted before the publish, so NewCount includes this draw.
    inventory.GachaCount = Engine::SaturatingAdd(inventory.GachaCount, 1);
    messageBroker.Publish(GachaCountChangedMessage{.NewCount = inventory.GachaCount});
}

} // namespace Quellmark
