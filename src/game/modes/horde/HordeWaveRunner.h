#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/battle/IWaveService.h"
#include "game/modes/horde/HordeKillDropTracker.h"
#include "game/modes/horde/HordeSpawnPlan.h"
#include "game/modes/horde/HordeStageContext.h"

#include <memory>
#include <vector>

namespace Quellmark {
struct EnemyDiedMessage;
enum class GamePhase : std::int32_t;
namespace Contracts {
class IHordeSessionState;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Modes {

// The waves of a Horde run: five seconds of preparation, then timed waves whose streams overlap, the
// bosses of a boss wave at their times, a wave's elites at its start, and after the last wave the run
// is cleared once the board is empty. A boss wave holds at its end until the board is clear. Every
// kill counts by its grade into the run's counters and drops minerals and gas by chance.
class HordeWaveRunner final : public IWaveService
{
public:
    static constexpr std::string_view LogTag = "[Horde]";
    static constexpr float PreparationDurationSeconds = 5.0f;

    struct Services
    {
        const Tavrik::DataExtensions::IConfigsProvider& Configs;
        Tavrik::Services::IMessageBrokerService& MessageBroker;
        Contracts::IWaveBoard& Board;
        Tavrik::Services::IRngService& Rng;
        Tavrik::Services::Commands::ICommandService<GameSessionModel>& Commands;
        Contracts::IHordeSessionState& Session;
        const Contracts::IHordeUpgradeService& Upgrades;
        GameSessionModel& GameSession;
        // May be absent.
        Contracts::ITraitEffectService* Traits = nullptr;
    };

    explicit HordeWaveRunner(const Services& services);
    ~HordeWaveRunner() override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }
    void Dispose();

    void StartWave() override;
    void StopWave() override;
    void Update(float deltaTime) override;
    void AdvanceWave() override {}
    std::int32_t GetWaveCountForStage(std::int32_t stageId) override;
    bool IsStageCleared() override;
    void ScheduleAutoPauseAtRemaining(float, std::int32_t) override {}
    bool IsTutorialPaused() const override { return false; }
    void ResumeAfterPause() override {}
    void LockAdvanceUntilSignal(std::string) override {}
    void UnlockAdvance() override {}
    void SpawnTutorialEnemy(std::int32_t, std::int32_t) override {}
    void SpawnTrackedEnemy(std::int32_t enemyConfigId, std::int32_t count) override;
    ScaledEnemyData BuildScaledEnemyData(std::int32_t enemyId) override;

    bool BossWaveAwaitingKill() const { return _bossWaveAwaitingKill; }

private:
    bool IsRunActive() const;
    void SetPhase(GamePhase phase);
    void SetBossWaveAwaitingKill(bool awaiting);
    void StartCurrentWave();
    void AdvanceToNextWave();
    void RunBossSchedule();
    void SpawnPendingBosses();
    void SpawnBoss(std::int32_t enemyId);
    void SpawnElites();
    void UpdateStreams(float deltaTime);
    void SpawnFromStream(HordeSpawnPlan::SpawnStream& stream);
    void Place(const ScaledEnemyData& data, Engine::Vector2 position, HordeEnemyGrade grade);
    void CheckSpawningComplete();
    bool IsBossWaveFullyCleared() const;
    void ApplyTraitWaveBonuses();
    void OnEnemyDied(const EnemyDiedMessage& message);

    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    Contracts::IWaveBoard& _board;
    Tavrik::Services::IRngService& _rng;
    Tavrik::Services::Commands::ICommandService<GameSessionModel>& _commands;
    Contracts::IHordeSessionState& _hordeSessionState;
    GameSessionModel& _gameSession;
    Contracts::ITraitEffectService* _traits;
    HordeKillDropTracker _tracker;
    HordeStageContext _context;
    std::vector<std::unique_ptr<HordeSpawnPlan::SpawnStream>> _activeSpawnStreams;
    // The row a stream places now, copied out of the stream, which the spawn may end, into storage kept
    // from one spawn to the next.
    ScaledEnemyData _placing;
    std::vector<HordeSpawnPlan::BossEntry> _bossSchedule;
    HordeStageConfig _stageConfig;
    HordeWaveConfig _currentWaveConfig;
    std::int32_t _totalWaves = HordeStageContext::DefaultTotalWaves;
    float _waveTimer = 0;
    bool _allWaveTimersDone = false;
    bool _isRunning = false;
    std::int32_t _pendingBossSpawns = 0;
    bool _bossWaveAwaitingKill = false;
    bool _finalWaveCommitted = false;
    // Whether a wave of the run has started: a run that never left its preparation is never cleared.
    bool _waveStarted = false;
    bool _disposed = false;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark::Modes
