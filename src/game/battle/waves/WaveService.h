/*
 * Declares the class that runs a stage's waves through calls from outside: StartWave and StopWave
 * for the run, Update with the passed time. The state lives in its own fields: timers, spawn
 * streams, boss schedule, living enemy ids and the flags for pausing and locking. The battle
 * services are borrowed, as references where they must exist and as pointers where they may be
 * null. The three small inline methods touch one field each, so their effect does not depend on
 * the phase of the wave.
 */
#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/battle/core/IDisposable.h"
#include "game/battle/waves/IWaveService.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/StageConfigs.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Quellmark {

class BoardBounds;
class CameraController;
class GameSessionModel;
class IEnemySpawnerService;
class IHapticService;
class IUnitService;
class SpawnPatternSequencer;
struct EnemyDiedMessage;
struct ScaledEnemyData;

// The waves of a normal stage: the five-second countdown, one spawn stream per wave placing weighted
// random enemies along the wave's pattern, the bosses of a boss wave and the hold of a wave while
// bosses live, the wave-start rewards, every death's minerals and the splitting of enemies that break
// apart. It writes the wave part of the battle session and publishes every phase change. Waves
// overlap: a stream of an earlier wave keeps spawning after the next wave starts.
class WaveService final : public IWaveService, public IDisposable
{
public:
    static constexpr float PreparationDurationSeconds = 5.0f;
    static constexpr float DefaultSplitRadius = 0.6f;
    static constexpr std::int32_t MaxSplitGeneration = 5;
    static constexpr std::int32_t MaxSplitCount = 20;

    // The unit service, the camera controller, the relics and the trait effects may be absent.
    WaveService(const Tavrik::DataExtensions::IConfigsProvider& configs,
                Tavrik::Services::IMessageBrokerService& messageBroker, IEnemySpawnerService& enemySpawner,
                Tavrik::Services::IRngService& rng,
                Tavrik::Services::Commands::ICommandService<GameSessionModel>& commands, IUnitService* unitService,
                GameSessionModel& session, BoardBounds& boardBounds, CameraController* cameraController,
                const Contracts::IRelicService* relicService, Contracts::ITraitEffectService* traitEffectService);
    // Must be defined where SpawnStream is a complete type, because it destroys the unique_ptrs in
    // _activeSpawnStreams. Defaulting it inside the class would break files that include only this
    // header.
    ~WaveService() override;

    void StartWave() override;
    void StopWave() override;
    void Update(float deltaTime) override;
    void AdvanceWave() override;
    std::int32_t GetWaveCountForStage(std::int32_t stageId) override;
    bool IsStageCleared() override;
    void ScheduleAutoPauseAtRemaining(float remainingSeconds, std::int32_t targetWaveIndex) override;
    bool IsTutorialPaused() const override { return _isTutorialPaused; }
    void ResumeAfterPause() override;
    void LockAdvanceUntilSignal(std::string signalId) override;
    // Clears the flag at once and does nothing more: it does not compare a signal id and does not
    // itself move to the next wave. Calling it without a lock changes nothing.
    void UnlockAdvance() override { _advanceLocked = false; }
    void SpawnTutorialEnemy(std::int32_t enemyConfigId, std::int32_t count) override;
    void SpawnTrackedEnemy(std::int32_t enemyConfigId, std::int32_t count) override;
    ScaledEnemyData BuildScaledEnemyData(std::int32_t enemyId) override;

    void Dispose() override;

    // Hands out a reference to a member, so the reference itself must not be kept longer than the
    // service.
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    // Only named here, so its layout can change without rebuilding the files that include this
    // header.
    struct SpawnStream;
    struct BossSpawnEntry
    {
        float TimeSeconds = 0.0f;
        std::int32_t EnemyId = 0;
        bool Spawned = false;
    };

    // Returns the row by value, so the caller can alter its copy without touching the source row.
    WaveConfig FindWaveRow(std::int32_t stageId, std::int32_t waveIndex) const;
    bool HasWaveRow(std::int32_t stageId, std::int32_t waveIndex) const;
    StageConfig CurrentStageRow() const;
    void SetPhase(GamePhase phase);
    void ApplyWaveOverrides(const WaveConfig& row);
    void StartNextWave();
    void UpdatePreparation(float deltaTime);
    void UpdateSpawning(float deltaTime);
    bool TryFireScheduledPause();
    void HandleWaveEnd();
    void AdvanceOrComplete();
    void CheckCompletion();
    bool IsFullyCleared() const;
    void PlayCountdownHaptic();
    void RebuildBossSchedule(const WaveConfig& row);
    void SpawnDueBosses();
    void SpawnBossEnemy(std::int32_t enemyId);
    std::unique_ptr<SpawnStream> BuildStream(const WaveConfig& wave, const StageConfig& stage);
    void SpawnFromStream(SpawnStream& stream);
    ScaledEnemyData ScaleEnemy(std::int32_t enemyId, const StageConfig& stage, const WaveConfig& wave) const;
    void TrackSpawn(std::int32_t instanceId);
    void GrantWaveStartRewards(const WaveConfig& row);
    void OnEnemyDied(const EnemyDiedMessage& message);
    void TrySplit(std::int32_t configId, std::int32_t instanceId, std::int32_t generation);
    void GrantKillMinerals(const EnemyDiedMessage& message);
    // Can give null: the constructor receives no haptic service and the field behind it starts
    // empty.
    IHapticService* Haptics();
    // 0 without the relics.
    float RelicValue(std::int32_t relicId) const;
    std::int32_t RelicCap(std::int32_t relicId) const;

    // The references here are bound once and not owned; the objects behind them must outlive this
    // service. They also make the class impossible to assign.
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    IEnemySpawnerService& _enemySpawner;
    Tavrik::Services::IRngService& _rng;
    Tavrik::Services::Commands::ICommandService<GameSessionModel>& _commands;
    // Borrowed like the references, but null is a valid value, so each use needs a check first.
    // The same holds for the camera, relic and trait pointers below.
    IUnitService* _unitService;
    GameSessionModel& _session;
    BoardBounds& _boardBounds;
    CameraController* _cameraController;
    const Contracts::IRelicService* _relicService;
    Contracts::ITraitEffectService* _traitEffectService;
    IHapticService* _hapticService = nullptr;
    std::vector<WaveConfig> _waveRows;

    // Each stream sits behind its own pointer, so a SpawnStream& stays valid when the vector
    // grows; it ends when its entry is removed.
    std::vector<std::unique_ptr<SpawnStream>> _activeSpawnStreams;
    std::vector<BossSpawnEntry> _bossSchedule;
    std::int32_t _pendingBossSpawns = 0;
    // A set, so an id inserted twice still counts as one living enemy and one erase removes it.
    std::unordered_set<std::int32_t> _aliveInstanceIds;
    std::unordered_map<std::int32_t, std::int32_t> _splitGenerationByInstance;
    WaveConfig _currentWaveConfig;
    float _waveTimer = 0.0f;
    bool _allWaveTimersDone = false;
    bool _isRunning = false;
    bool _bossWaveAwaitingKill = false;
    float _scheduledPauseRemaining = -1.0f;
    std::int32_t _scheduledPauseWaveIndex = 0;
    bool _isTutorialPaused = false;
    bool _advanceLocked = false;
    // Starts at -1, which matches no whole second of a countdown from 5 to 0, so even the first
    // second differs from it.
    std::int32_t _lastCountdownSecond = -1;
    bool _disposed = false;
    // Declared last and therefore destroyed first, while the other members still exist. A field
    // added below it would be gone before the token.
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark
