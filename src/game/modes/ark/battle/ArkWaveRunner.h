#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/battle/IWaveService.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/modes/ark/battle/ArkEnemyDispatcher.h"
#include "game/modes/ark/battle/ArkSpawnPlan.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Quellmark {
struct EnemyDiedMessage;
enum class GamePhase : std::int32_t;
namespace Contracts {
struct ArenaEnemySnapshot;
class IBattleArena;
class ISpawnPositions;
class IWaveBoard;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Modes {

// An Ark stage as one wave: the stage's plan released group by group at each group's interval and the
// elites at their seconds, the wave's counters kept, and the stage lost when its time limit passes with
// the bunker standing. The first question whether the stage is cleared that finds the board empty
// commits the clear, once. What the run ended with goes into the run's diagnostics.
class ArkWaveRunner final : public IWaveService
{
public:
    static constexpr std::int32_t StageIdOffset = 6000;
    static constexpr std::int32_t StageCount = 300;
    static constexpr std::int32_t ReductionRateIndex = 0;
    static constexpr std::string_view LogTag = "[Ark]";

    struct Services
    {
        const Tavrik::DataExtensions::IConfigsProvider& Configs;
        Tavrik::Services::IMessageBrokerService& MessageBroker;
        Contracts::IWaveBoard& Board;
        Contracts::IBattleArena& Arena;
        Contracts::IArkSessionState& Session;
        GameSessionModel& GameSession;
        // None looks the bound modules up at each stage start.
        const Contracts::IArkModuleService* Modules = nullptr;
    };

    explicit ArkWaveRunner(const Services& services);
    ~ArkWaveRunner() override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }
    void Dispose();

    void StartWave() override;
    void StopWave() override;
    void Update(float deltaTime) override;
    void AdvanceWave() override {}
    std::int32_t GetWaveCountForStage(std::int32_t) override { return 1; }
    bool IsStageCleared() override;
    void ScheduleAutoPauseAtRemaining(float, std::int32_t) override {}
    bool IsTutorialPaused() const override { return false; }
    void ResumeAfterPause() override {}
    void LockAdvanceUntilSignal(std::string) override {}
    void UnlockAdvance() override {}
    void SpawnTutorialEnemy(std::int32_t, std::int32_t) override {}
    void SpawnTrackedEnemy(std::int32_t enemyConfigId, std::int32_t count) override;
    ScaledEnemyData BuildScaledEnemyData(std::int32_t enemyId) override;

    bool IsRunning() const { return _isRunning; }
    float ElapsedSeconds() const { return _elapsedSeconds; }
    // The stage's config id, for a stage given as its number or its id.
    static std::int32_t ToStageConfigId(std::int32_t stage);
    ArkSpawnPlan::ModuleModifiers BuildModuleModifiers() const;

private:
    void SetPhase(GamePhase phase);
    void ReleaseNext(ArkSpawnPlan::NormalGroup& group);
    void UpdateGroups(float deltaTime);
    void UpdateElites();
    void CheckTimeLimit();
    void RecordDiagnostics(std::string_view reason);
    void OnEnemyDied(const EnemyDiedMessage& message);

    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    Contracts::IWaveBoard& _board;
    Contracts::IBattleArena& _arena;
    Contracts::IArkSessionState& _session;
    GameSessionModel& _gameSession;
    const Contracts::IArkModuleService* _modules;
    ArkEnemyDispatcher _dispatcher;
    std::optional<ArkStageConfig> _stage;
    std::optional<ArkSpawnPlan> _plan;
    std::unique_ptr<Contracts::ISpawnPositions> _pattern;
    std::vector<Contracts::ArenaEnemySnapshot> _enemies;
    float _elapsedSeconds = 0;
    bool _isRunning = false;
    bool _spawnComplete = false;
    bool _outcomeReported = false;
    bool _disposed = false;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark::Modes
