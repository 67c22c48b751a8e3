#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/battle/stats/IDpsTrackingService.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/SkillId.h"

namespace Quellmark {

struct SkillSlotState;
struct UnitSummonedMessage;

// Follows, while a run is tracked, which skills are held and which units are on the board, so that the
// damage statistics count a source's time only while it is present.
class DpsTrackingService final : public IDpsTrackingService
{
public:
    DpsTrackingService(Tavrik::Services::IMessageBrokerService& messageBroker, IGameSessionModel& session);
    ~DpsTrackingService() override;

    std::int64_t Version() const override;
    bool IsTracking() const override { return _isTracking; }
    double ElapsedSeconds() const override;
    // Resets the statistics and starts following the run; nothing while already tracking.
    void Start() override;
    // The statistics stay as they are, open spans included, until the next start.
    void Stop() override;
    void SnapshotSkills(std::vector<DpsSourceSnapshot>& buffer) const override;
    void SnapshotUnits(std::vector<DpsSourceSnapshot>& buffer) const override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnUnitSummoned(const UnitSummonedMessage& message);
    void OnSlotChanged(SkillId skillId, SkillSlotState state);
    void OnInventoryReset();

    Tavrik::Services::IMessageBrokerService& _messageBroker;
    IGameSessionModel& _session;
    bool _isTracking = false;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark
