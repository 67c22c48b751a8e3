#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/passes/PassBinders.h"
#include "game/data/types/PassTypes.h"

#include <cstdint>
#include <vector>

namespace Quellmark {

struct ArkSeasonStateChangedMessage;
struct ArkStageClearedMessage;
struct DailyQuestMilestoneClaimedMessage;
struct EnemyDiedMessage;
struct RunEndedMessage;

namespace Contracts {
class IPassService;
}

// The season passes, in table order, that measure their progress in the given kind of points;
// permanent passes are never among them. No pass table gives none.
std::vector<std::int32_t> ResolveTargetPassIds(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                               PassProgressType kind);

// Adds one point per actual kill to the kill-point season passes, the kills of a run counted until the
// next normal run ends; kills not yet added are lost when the game closes.
class PassKillPointBinder final : public Contracts::IPassKillPointBinder
{
public:
    static constexpr std::int32_t POINTS_PER_KILL = 1;

    PassKillPointBinder(Tavrik::Services::IMessageBrokerService& messageBroker, Contracts::IPassService& passService,
                        const Tavrik::DataExtensions::IConfigsProvider& configs);
    ~PassKillPointBinder() override;

    void Dispose() override;
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnEnemyDied(const EnemyDiedMessage& message);
    void OnRunEnded(const RunEndedMessage& message);

    Engine::LifetimeToken _lifetime;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    Contracts::IPassService& _passService;
    std::vector<std::int32_t> _targetPassIds;
    std::int32_t _pendingKills = 0;
};

// Adds the points of the wave a finished normal run reached to the wave-run season passes: the row of
// the greatest minimum wave that the run reached gives them.
class PassRunPointBinder final : public Contracts::IPassRunPointBinder
{
public:
    PassRunPointBinder(Tavrik::Services::IMessageBrokerService& messageBroker, Contracts::IPassService& passService,
                       const Tavrik::DataExtensions::IConfigsProvider& configs);
    ~PassRunPointBinder() override;

    void Dispose() override;
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnRunEnded(const RunEndedMessage& message);
    std::int32_t ResolveWavePoints(std::int32_t passId, std::int32_t waveReached) const;

    Engine::LifetimeToken _lifetime;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    Contracts::IPassService& _passService;
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    std::vector<std::int32_t> _targetPassIds;
};

// Adds a point per daily quest milestone claimed to the mission-point season passes.
class PassMissionProgressBinder final : public Contracts::IPassMissionProgressBinder
{
public:
    static constexpr std::int32_t PointsPerMilestone = 1;

    PassMissionProgressBinder(Tavrik::Services::IMessageBrokerService& messageBroker,
                              Contracts::IPassService& passService,
                              const Tavrik::DataExtensions::IConfigsProvider& configs);
    ~PassMissionProgressBinder() override;

    void Dispose() override;
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnMilestonesClaimed(const DailyQuestMilestoneClaimedMessage& message);

    Engine::LifetimeToken _lifetime;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    Contracts::IPassService& _passService;
    std::vector<std::int32_t> _targetPassIds;
};

// Keeps the Ark pass up with the Ark mode: a new best Ark stage refreshes its dot, and a season change
// that asks for it restarts the pass.
class ArkPassRedDotBinder final : public Contracts::IArkPassRedDotBinder
{
public:
    ArkPassRedDotBinder(Tavrik::Services::IMessageBrokerService& messageBroker, Contracts::IPassService& passService);
    ~ArkPassRedDotBinder() override;

    void Dispose() override;
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnArkStageCleared(const ArkStageClearedMessage& message);
    void OnArkSeasonStateChanged(const ArkSeasonStateChangedMessage& message);

    Engine::LifetimeToken _lifetime;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    Contracts::IPassService& _passService;
};

} // namespace Quellmark
