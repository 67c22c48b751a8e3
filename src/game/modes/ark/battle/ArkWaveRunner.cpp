/*
 * Runs one stage as a single wave. StartWave builds the plan and releases the first enemies,
 * Update advances the clock, the groups, the elites and the time limit, and IsStageCleared commits
 * the win once the board is empty. A spawn or a published message can re-enter the runner and stop
 * it, so loops test the running flag or the plan again before each release. One outcome flag,
 * shared by timeout, clear and stop, keeps the first recorded end reason.
 */
#include "game/modes/ark/battle/ArkWaveRunner.h"

#include "engine/core/Log.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/battle/IBattleArena.h"
#include "game/contracts/battle/IWaveBoard.h"
#include "game/contracts/flow/IGameStatechart.h"
#include "game/contracts/modes/IArkModuleService.h"
#include "game/contracts/modes/IArkProgressService.h"
#include "game/contracts/modes/IArkSessionState.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/modes/ark/battle/ArkBattleRows.h"
#include "game/modes/ark/slots/IArkUnitSlotService.h"
#include "game/platform/time/IGameTimeService.h"

#include <algorithm>
#include <cmath>

namespace Quellmark::Modes {

namespace {

// Looks the service up anew on each call and gives null when none is bound, so every caller
// handles its absence.
template <typename T>
std::shared_ptr<T> Late()
{
    auto found = Tavrik::Services::MainInstaller::TryResolve<T>();
    return found ? *found : nullptr;
}

// Turns a percentage into a multiplier: 25 gives 0.75, and 150 is held at 0 rather than going
// negative. A missing, zero or negative value gives 1, which changes nothing.
float ReductionFactor(const Contracts::IArkModuleService& modules, ArkModuleEffectType type)
{
    const auto value = modules.TryGetActiveModuleEffectValue(type, ArkWaveRunner::ReductionRateIndex);
    if (!value || *value <= 0.0f)
        return 1.0f;
    return std::max(0.0f, 1.0f - *value / 100.0f);
}

} // namespace

ArkWaveRunner::ArkWaveRunner(const Services& services)
    : _configs(services.Configs)
    , _messageBroker(services.MessageBroker)
    , _board(services.Board)
    , _arena(services.Arena)
    , _session(services.Session)
    , _gameSession(services.GameSession)
    , _modules(services.Modules)
    , _dispatcher(services.Board, services.MessageBroker, services.GameSession)
{
    _messageBroker.Subscribe<EnemyDiedMessage>({this, &ArkWaveRunner::OnEnemyDied});
}

ArkWaveRunner::~ArkWaveRunner()
{
    _lifetime.End();
}

// Only the first call unsubscribes; the exchanged flag makes later ones do nothing.
void ArkWaveRunner::Dispose()
{
    if (std::exchange(_disposed, true))
        return;
    _messageBroker.Unsubscribe<EnemyDiedMessage>(this);
}

// Numbers up to StageCount are shifted and larger values pass through as ids: 12 becomes 6012, and
// 6012 stays 6012.
std::int32_t ArkWaveRunner::ToStageConfigId(std::int32_t stage)
{
    return stage <= StageCount ? stage + StageIdOffset : stage;
}

ArkSpawnPlan::ModuleModifiers ArkWaveRunner::BuildModuleModifiers() const
{
    // The modules are bound after the battle; a game without them leaves the stage as it is.
    auto late = _modules ? nullptr : Late<Contracts::IArkModuleService>();
    // The shared pointer in late keeps a looked-up service alive while the factors below are read
    // through the raw pointer.
    const auto* modules = _modules ? _modules : late.get();
    if (!modules)
        return ArkSpawnPlan::ModuleModifiers::Neutral();
    return {
        .NormalCountMultiplier = ReductionFactor(*modules, ArkModuleEffectType::NormalEnemyCountReduction),
        .EliteHpMultiplier = ReductionFactor(*modules, ArkModuleEffectType::EliteHealthReduction),
        .EliteDamageMultiplier = ReductionFactor(*modules, ArkModuleEffectType::EliteEnemyDamageReduction),
    };
}

// Stage id and wave index are read from the session model, so StartWave must fill them in before
// its first phase change.
void ArkWaveRunner::SetPhase(GamePhase phase)
{
    auto& wave = _gameSession.Wave();
    wave.Phase.SetValue(phase);
    _messageBroker.PublishSafe(WavePhaseChangedMessage{
        .NewPhase = phase, .StageId = wave.CurrentStageId.Value(), .WaveIndex = wave.CurrentWaveIndex.Value()});
}

void ArkWaveRunner::StartWave()
{
    // Everything from the previous stage is dropped before the lookup, so a missing stage row
    // leaves the runner stopped and Update returns at once.
    _plan.reset();
    _pattern.reset();
    _isRunning = false;
    _elapsedSeconds = 0;
    _spawnComplete = false;
    _outcomeReported = false;
    _dispatcher.Clear();

    const auto stageId = ToStageConfigId(_session.CurrentStage());
    _stage = ArkBattleRow<ArkStageConfig>(_configs, stageId);
    if (!_stage)
    {
        Engine::Log::Error("[Ark] ArkStageConfig {} 를 찾을 수 없어 스테이지를 시작하지 못했습니다.", stageId);
        return;
    }
    _plan = ArkSpawnPlan::Build(_configs, *_stage, BuildModuleModifiers());
    // An empty plan is only logged; the stage still starts.
    if (_plan->TotalEnemyCount() < 1)
        Engine::Log::Error("[Ark] 스테이지 {} 의 스폰 큐가 비어 있습니다. 시트 데이터를 확인하세요.", stageId);

    auto& wave = _gameSession.Wave();
    // The reset comes before the writes below, so the counters end up holding this stage's values.
    wave.ResetForNewStage();
    wave.CurrentStageId.SetValue(stageId);
    wave.CurrentWaveIndex.SetValue(1);
    wave.WaveElapsedSeconds = 0;
    wave.TotalEnemiesToSpawn = _plan->TotalEnemyCount();
    wave.WaveDurationSeconds = _plan->TimeLimitSeconds();

    _board.ApplySpawnRadius(_stage->SpawnRadiusOverride);
    _board.ApplyZoom(_stage->CameraOrthographicSize);
    _arena.ApplyCameraPositionY(_stage->CameraPositionY);
    _pattern = _board.SpawnPattern(_stage->SpawnPattern);

    // Must be on before the first release, because OnEnemyDied ignores deaths while the runner is
    // stopped.
    _isRunning = true;
    SetPhase(GamePhase::Spawning);
    // A release can end the run; the plan is then gone.
    for (std::size_t i = 0; _plan && i < _plan->NormalGroups().size(); ++i)
        if (!_plan->NormalGroups()[i].IsComplete())
            ReleaseNext(_plan->NormalGroups()[i]);
}

void ArkWaveRunner::ReleaseNext(ArkSpawnPlan::NormalGroup& group)
{
    // The release is counted and the data copied before spawning, since the spawn may destroy the
    // plan and leave the group reference dangling.
    ++group.Spawned;
    const auto data = group.Data;
    _dispatcher.Spawn(data, _pattern.get(), false);
}

void ArkWaveRunner::Update(float deltaTime)
{
    if (!_isRunning || !_plan)
        return;
    _elapsedSeconds += deltaTime;
    _gameSession.Wave().WaveElapsedSeconds = _elapsedSeconds;
    UpdateGroups(deltaTime);
    UpdateElites();
    // The updates above may have stopped the run, hence the repeated checks. The flag lets the
    // Fighting phase be announced once per stage.
    if (_isRunning && _plan && !_spawnComplete && _plan->IsDrained())
    {
        _spawnComplete = true;
        SetPhase(GamePhase::Fighting);
    }
    if (_isRunning)
        CheckTimeLimit();
}

void ArkWaveRunner::UpdateGroups(float deltaTime)
{
    for (std::size_t i = 0; _isRunning && _plan && i < _plan->NormalGroups().size(); ++i)
    {
        auto* group = &_plan->NormalGroups()[i];
        if (group->IsComplete())
            continue;
        // Groups with an interval below the minimum release all they have left in this one update,
        // without using the timer.
        if (group->SpawnInterval < ArkSpawnPlan::MinSpawnIntervalSeconds)
        {
            while (_plan && !_plan->NormalGroups()[i].IsComplete())
                ReleaseNext(_plan->NormalGroups()[i]);
            continue;
        }
        group->Timer += deltaTime;
        // A long frame releases several enemies and keeps the remainder: with an interval of 0.5
        // and a timer of 1.2, two are released and 0.2 carries over. The plan is tested again
        // after each release.
        while (_plan && !_plan->NormalGroups()[i].IsComplete() &&
               _plan->NormalGroups()[i].Timer >= _plan->NormalGroups()[i].SpawnInterval)
        {
            group = &_plan->NormalGroups()[i];
            group->Timer -= group->SpawnInterval;
            ReleaseNext(*group);
        }
    }
}

void ArkWaveRunner::UpdateElites()
{
    for (std::size_t i = 0; _isRunning && _plan && i < _plan->EliteEntries().size(); ++i)
    {
        auto& entry = _plan->EliteEntries()[i];
        if (entry.Spawned || entry.SpawnTimeSeconds > _elapsedSeconds)
            continue;
        // Marked before spawning so that a nested update cannot release the entry twice. Data and
        // count are copied because the plan may vanish during the loop.
        entry.Spawned = true;
        const auto data = entry.Data;
        const auto count = entry.Count;
        for (std::int32_t n = 0; n < count && _isRunning; ++n)
            _dispatcher.Spawn(data, nullptr, true);
    }
}

void ArkWaveRunner::CheckTimeLimit()
{
    // A limit of zero or less means the stage has no time limit.
    if (_outcomeReported || !_plan || _plan->TimeLimitSeconds() <= 0.0f || _elapsedSeconds < _plan->TimeLimitSeconds())
        return;
    _outcomeReported = true;
    if (!_gameSession.Player().IsAlive.Value())
        return;
    // Diagnostics are taken while the enemies and counters still show the moment of timeout,
    // before the defeat is triggered.
    RecordDiagnostics("timeout");
    _isRunning = false;
    if (auto statechart = Late<Contracts::IGameStatechart>())
        statechart->TriggerDefeat();
    else
        Engine::Log::Error("[Ark] IGameStatechart 를 해석하지 못해 시간초과 패배를 통보하지 못했습니다.");
}

// Asking has a side effect: the first call that finds all spawns done and no enemy or boss alive
// records the diagnostics and commits the clear. Later calls while running still return true
// without committing again.
bool ArkWaveRunner::IsStageCleared()
{
    const auto& wave = _gameSession.Wave();
    if (!_isRunning || !_spawnComplete || wave.EnemiesAlive.Value() >= 1 || wave.BossesAlive.Value() >= 1)
        return false;
    if (!_outcomeReported)
    {
        _outcomeReported = true;
        RecordDiagnostics(Contracts::ArkRunDiagnostics::ClearReason);
        if (auto progress = Late<Contracts::IArkProgressService>())
            progress->CommitClear(_stage->Id);
        else
            Engine::Log::Error("[Ark] IArkProgressService 를 해석하지 못해 클리어 진행도를 기록하지 못했습니다.");
    }
    return true;
}

void ArkWaveRunner::StopWave()
{
    // A reason is recorded only if neither timeout nor clear has set one. This has to precede the
    // resets below.
    if (_isRunning && !_outcomeReported)
        RecordDiagnostics(_gameSession.Player().IsAlive.Value() ? "abort" : "bunker_dead");
    _plan.reset();
    _pattern.reset();
    _isRunning = false;
    _dispatcher.Clear();
    _arena.ApplyCameraPositionY(0);
}

void ArkWaveRunner::OnEnemyDied(const EnemyDiedMessage& message)
{
    if (_isRunning)
        _dispatcher.TryRelease(message.InstanceId, message.IsBoss);
}

void ArkWaveRunner::SpawnTrackedEnemy(std::int32_t enemyConfigId, std::int32_t count)
{
    if (count <= 0 || !_isRunning || !_stage)
        return;
    const auto data = ArkSpawnPlan::TryBuildScaledEnemyData(_configs, enemyConfigId, *_stage);
    if (!data)
        return;
    // The total grows only for spawns that succeed, so the wave's count matches the enemies
    // actually added.
    for (std::int32_t n = 0; n < count && _isRunning; ++n)
        if (_dispatcher.Spawn(*data, nullptr, false))
            ++_gameSession.Wave().TotalEnemiesToSpawn;
}

ScaledEnemyData ArkWaveRunner::BuildScaledEnemyData(std::int32_t enemyId)
{
    // Without a stage, a default row is used for scaling; an enemy that cannot be built yields
    // default data. StopWave keeps the stage, so scaling still follows it afterwards.
    const auto stage = _stage ? *_stage : ArkStageConfig{};
    return ArkSpawnPlan::TryBuildScaledEnemyData(_configs, enemyId, stage).value_or(ScaledEnemyData{});
}

void ArkWaveRunner::RecordDiagnostics(std::string_view reason)
{
    const auto& wave = _gameSession.Wave();
    Contracts::ArkRunDiagnostics diagnostics;
    diagnostics.EndReason = std::string(reason);
    diagnostics.ElapsedSeconds = _elapsedSeconds;
    diagnostics.TotalToSpawn = wave.TotalEnemiesToSpawn;
    diagnostics.Spawned = wave.EnemiesSpawned;
    diagnostics.AliveCounter = wave.EnemiesAlive.Value();
    diagnostics.BunkerHp = _gameSession.Player().CurrentHp.Value();
    auto time = Late<IGameTimeService>();
    diagnostics.SpeedMultiplier = time ? time->SpeedMultiplier().Value() : 1.0f;
    if (auto slots = Late<IArkUnitSlotService>())
        for (const auto& entry : slots->EquippedUnits())
        {
            if (!diagnostics.EquippedUnits.empty())
                diagnostics.EquippedUnits += ",";
            diagnostics.EquippedUnits += std::to_string(entry.UnitId);
        }

    // With no visible rectangle, the fallback spans about -1.7e38 to 1.7e38. Starting at half the
    // float range keeps minimum plus width finite in the bounds test below.
    const auto visible = _arena.VisibleWorldRect().value_or(Contracts::WorldRect{
        .XMin = -1.7014117e38f, .YMin = -1.7014117e38f, .Width = 3.4028235e38f, .Height = 3.4028235e38f});
    const auto bunker = _arena.BunkerPosition();
    const auto radius = _arena.EnemySpawnRadius();
    _arena.CollectLiveEnemies(_enemies);
    for (const auto& enemy : _enemies)
    {
        // Counted from the arena's live enemies, independently of the wave's AliveCounter, so the
        // two can be compared.
        ++diagnostics.AliveFacades;
        if (enemy.IsMindControlled)
            ++diagnostics.MindControlled;
        const auto distance = (enemy.Position - bunker).Length();
        if (distance > radius)
            ++diagnostics.OutOfRange;
        diagnostics.MaxDistance = std::max(diagnostics.MaxDistance, distance);
        const auto& p = enemy.Position;
        if (!(p.X >= visible.XMin && p.X < visible.XMin + visible.Width && p.Y >= visible.YMin &&
              p.Y < visible.YMin + visible.Height))
            ++diagnostics.Offscreen;
    }
    // Drops the snapshots but keeps the vector's storage for the next record.
    _enemies.clear();
    _session.SetRunDiagnostics(std::move(diagnostics));
}

} // namespace Quellmark::Modes
