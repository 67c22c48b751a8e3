/*
 * Turns game events into presence spans in CombatDpsTracker. Start resets the statistics,
 * subscribes to unit summons and inventory changes and opens spans for the skills already held;
 * Stop only detaches the handlers. Reading calls pass straight to the tracker, whose state is
 * shared by the whole app and outlives this service.
 */
#include "game/battle/stats/DpsTrackingService.h"

#include "framework/services/IMessageBrokerService.h"
#include "game/battle/stats/CombatDpsTracker.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"

namespace Quellmark {

DpsTrackingService::DpsTrackingService(Tavrik::Services::IMessageBrokerService& messageBroker,
                                       IGameSessionModel& session)
    : _messageBroker(messageBroker)
    , _session(session)
{}

DpsTrackingService::~DpsTrackingService()
{
    // Stop does nothing if tracking is off; otherwise it removes the handlers, which would be left
    // pointing at a destroyed object.
    _lifetime.End();
    Stop();
}

std::int64_t DpsTrackingService::Version() const
{
    return CombatDpsTracker::Version();
}

double DpsTrackingService::ElapsedSeconds() const
{
    return CombatDpsTracker::ElapsedSeconds();
}

void DpsTrackingService::Start()
{
    if (_isTracking)
        return;
    _isTracking = true;
    // Must come before the loop below, or it would wipe the spans just opened.
    CombatDpsTracker::Reset();
    _messageBroker.Subscribe<UnitSummonedMessage>({this, &DpsTrackingService::OnUnitSummoned});
    SkillInventoryModel& inventory = _session.SkillInventory();
    inventory.OnSlotChanged().Add({this, &DpsTrackingService::OnSlotChanged});
    inventory.OnInventoryReset().Add({this, &DpsTrackingService::OnInventoryReset});
    // Skills held before the subscription are opened here, as the handler hears only of later
    // changes.
    for (const SkillId skillId : inventory.ActiveSkillIds())
        CombatDpsTracker::SetSkillActive(skillId, true);
}

void DpsTrackingService::Stop()
{
    if (!_isTracking)
        return;
    _isTracking = false;
    _messageBroker.Unsubscribe<UnitSummonedMessage>(this);
    SkillInventoryModel& inventory = _session.SkillInventory();
    inventory.OnSlotChanged().Remove({this, &DpsTrackingService::OnSlotChanged});
    inventory.OnInventoryReset().Remove({this, &DpsTrackingService::OnInventoryReset});
}

void DpsTrackingService::SnapshotSkills(std::vector<DpsSourceSnapshot>& buffer) const
{
    CombatDpsTracker::SnapshotSkills(buffer);
}

void DpsTrackingService::SnapshotUnits(std::vector<DpsSourceSnapshot>& buffer) const
{
    CombatDpsTracker::SnapshotUnits(buffer);
}

void DpsTrackingService::OnUnitSummoned(const UnitSummonedMessage& message)
{
    CombatDpsTracker::SetUnitActive(message.UnitConfigId, message.IsSummoned);
}

void DpsTrackingService::OnSlotChanged(SkillId skillId, SkillSlotState state)
{
    // Only reaching 0 closes the span: going from 2 to 1 activates an already active skill, which
    // changes nothing.
    CombatDpsTracker::SetSkillActive(skillId, state.Count > 0);
}

void DpsTrackingService::OnInventoryReset()
{
    CombatDpsTracker::DeactivateAllSkills();
}

} // namespace Quellmark
