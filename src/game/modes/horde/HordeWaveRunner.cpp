/*
 * Drives a Horde run from preparation through its last wave. StartWave resets the state and loads
 * the stage; Update then moves the wave timer, releases due bosses and feeds the spawn streams,
 * which outlive their own wave and so overlap with the next. Spawned enemies are registered with
 * the tracker, and their death messages come back through OnEnemyDied, which keeps the counts and
 * may itself advance the wave. Spawning can therefore re-enter this class or end the run, which is
 * why the loops test IsRunActive again after each spawn. IsStageCleared reports the end and
 * records the final wave.
 */
#include "game/modes/horde/HordeWaveRunner.h"

#include "engine/core/Log.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/RngServiceExtensions.h"
#include "game/contracts/ITraitEffectService.h"
#include "game/contracts/modes/IHordeSessionState.h"
#include "game/data/commands/SessionCommands.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/modes/horde/HordeConfigRows.h"

#include <random>

namespace Quellmark::Modes {
HordeWaveRunner::HordeWaveRunner(const Services& services)
    : _configs(services.Configs)
    , _messageBroker(services.MessageBroker)
    , _board(services.Board)
    , _rng(services.Rng)
    , _commands(services.Commands)
    , _hordeSessionState(services.Session)
    , _gameSession(services.GameSession)
    , _traits(services.Traits)
    , _tracker(services.Configs, services.Upgrades, services.Commands, PrivateEngine("HordeKillDropTracker"))
    , _context(services.Configs)
{
    _messageBroker.Subscribe<EnemyDiedMessage>({this, &HordeWaveRunner::OnEnemyDied});
}

HordeWaveRunner::~HordeWaveRunner()
{
    _lifetime.End();
}

void HordeWaveRunner::Dispose()
{
    // std::exchange sets the flag and returns its old value, so a second call does nothing.
    if (std::exchange(_disposed, true))
        return;
    _messageBroker.Unsubscribe<EnemyDiedMessage>(this);
}

bool HordeWaveRunner::IsRunActive() const
{
    // Both are needed: the runner's own flag falls on StopWave or a failed start, and the session
    // can end without telling the runner.
    return _isRunning && _hordeSessionState.IsActive();
}

void HordeWaveRunner::SetPhase(GamePhase phase)
{
    auto& wave = _gameSession.Wave();
    // The model changes before the message goes out, so handlers see the new phase. Stage and wave
    // index are read from the model, so they must be set before this call.
    wave.Phase.SetValue(phase);
    _messageBroker.PublishSafe(WavePhaseChangedMessage{
        .NewPhase = phase, .StageId = wave.CurrentStageId.Value(), .WaveIndex = wave.CurrentWaveIndex.Value()});
}

void HordeWaveRunner::SetBossWaveAwaitingKill(bool awaiting)
{
    // The field and the model's copy change together here, so what the model shows matches what
    // the runner acts on.
    _bossWaveAwaitingKill = awaiting;
    _gameSession.Wave().AwaitingBossKill.SetValue(awaiting);
}

void HordeWaveRunner::StartWave()
{
    if (!_hordeSessionState.IsActive())
    {
        Engine::Log::Error("[Horde] 물량던전 세션이 비활성인데 StartWave 가 호출되었습니다. 라우팅을 확인하세요.");
        return;
    }
    // Stays false until the stage is fully set up. If the stage config is missing, the early
    // return leaves a stopped runner whose Update and death handler do nothing.
    _isRunning = false;
    _activeSpawnStreams.clear();
    _bossSchedule.clear();
    _pendingBossSpawns = 0;
    SetBossWaveAwaitingKill(false);
    _allWaveTimersDone = false;
    _finalWaveCommitted = false;
    _waveStarted = false;
    _waveTimer = 0;
    _tracker.ResetForRun();

    const auto stageConfigId = _hordeSessionState.StageConfigId();
    if (!_context.TryBeginStage(stageConfigId))
    {
        Engine::Log::Error("[Horde] HordeStageConfig {} 를 찾을 수 없어 스테이지를 시작하지 못했습니다.",
                           stageConfigId);
        return;
    }
    _stageConfig = _context.StageConfig();
    _totalWaves = _context.ResolveTotalWaves();

    auto& wave = _gameSession.Wave();
    wave.ResetForNewStage();
    wave.CurrentStageId.SetValue(stageConfigId);
    wave.CurrentWaveIndex.SetValue(1);
    _context.ApplyCameraAndSpawnArea(_board);
    _context.ApplyStartMineral(_gameSession);
    // Must come before StartCurrentWave, whose elite spawns stop at once when the run is not
    // active.
    _isRunning = true;

    // Any phase other than None at this point skips the preparation and opens wave 1 immediately.
    if (wave.Phase.Value() != GamePhase::None)
    {
        StartCurrentWave();
        return;
    }
    wave.WaveDurationSeconds = PreparationDurationSeconds;
    wave.WaveElapsedSeconds = 0;
    SetPhase(GamePhase::Preparing);
}

void HordeWaveRunner::StartCurrentWave()
{
    auto& wave = _gameSession.Wave();
    _currentWaveConfig = _context.FindWaveConfig(wave.CurrentStageId.Value(), wave.CurrentWaveIndex.Value());
    // An Id of 0 means that the stage has no row for this wave index.
    if (_currentWaveConfig.Id == 0)
    {
        _allWaveTimersDone = true;
        CheckSpawningComplete();
        return;
    }
    _waveStarted = true;
    SetBossWaveAwaitingKill(false);
    wave.IsBossWave = _currentWaveConfig.IsBossWave;
    _bossSchedule.clear();
    _pendingBossSpawns = HordeSpawnPlan::BuildBossSchedule(_currentWaveConfig, _bossSchedule);

    // Appended rather than replacing the list: streams of earlier waves go on spawning beside the
    // new one.
    _activeSpawnStreams.push_back(HordeSpawnPlan::BuildStream(_board, _stageConfig, _currentWaveConfig));
    // The stream is held by unique_ptr, so this address stays the same when the vector grows.
    auto* stream = _activeSpawnStreams.back().get();
    _waveTimer = 0;
    wave.WaveElapsedSeconds = 0;
    wave.WaveDurationSeconds = _currentWaveConfig.WaveDuration;
    // Added to the total, since enemies of earlier waves are still part of it.
    wave.TotalEnemiesToSpawn += stream->TotalEnemiesToSpawn;
    SetPhase(GamePhase::Spawning);
    ApplyTraitWaveBonuses();
    SpawnElites();
    // A kill inside the elites' spawns may have ended the run.
    if (!IsRunActive() || _activeSpawnStreams.empty() || _activeSpawnStreams.back().get() != stream)
        return;
    // The first enemy appears at the start of the wave instead of after one spawn interval.
    if (!stream->IsComplete())
        SpawnFromStream(*stream);
}

void HordeWaveRunner::ApplyTraitWaveBonuses()
{
    const auto index = _gameSession.Wave().CurrentWaveIndex.Value();
    // Bonuses come on waves 11, 21, 31 and so on, the first wave after each block of ten. Wave 1
    // also ends in 1 but is excluded by the lower bound.
    if (!_traits || index < 11 || index % 10 != 1)
        return;
    if (const auto minerals = _traits->GetWaveMineralBonus(); minerals > 0)
        _commands.ExecuteCommand(AddMineralCommand{.Amount = minerals});
    if (const auto heal = _traits->GetWaveBunkerHeal(); heal > 0)
        _commands.ExecuteCommand(HealPlayerCommand{.Amount = heal});
}

void HordeWaveRunner::SpawnElites()
{
    const auto ids = HordeSpawnPlan::ParseInts(_currentWaveConfig.EliteEnemyIds);
    const auto counts = HordeSpawnPlan::ParseInts(_currentWaveConfig.EliteEnemyCounts);
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        const auto data = HordeSpawnPlan::TryBuildScaledEnemyData(_board, ids[i], _stageConfig, _currentWaveConfig);
        if (!data)
            continue;
        // An id without a matching count spawns once: ids 7 and 8 with the single count 3 give
        // three of 7 and one of 8.
        const auto count = i < counts.size() ? counts[i] : 1;
        for (std::int32_t n = 0; n < count && IsRunActive(); ++n)
        {
            ++_gameSession.Wave().TotalEnemiesToSpawn;
            Place(*data, _board.RandomSpawnPosition(), HordeEnemyGrade::Elite);
        }
    }
}

void HordeWaveRunner::Place(const ScaledEnemyData& data, Engine::Vector2 position, HordeEnemyGrade grade)
{
    const auto instanceId = _board.SpawnEnemy(data, position, grade == HordeEnemyGrade::Elite);
    // An instance id of 0 means nothing was spawned, so neither the counts nor the tracker may
    // change; a phantom enemy would keep the board from ever being empty.
    if (instanceId == 0)
        return;
    auto& wave = _gameSession.Wave();
    wave.IncrementEnemiesAlive();
    ++wave.EnemiesSpawned;
    // Deaths of instances the tracker does not know are ignored, so an enemy counted as alive must
    // also be registered.
    _tracker.Register(instanceId, grade);
}

void HordeWaveRunner::SpawnBoss(std::int32_t enemyId)
{
    const auto data = HordeSpawnPlan::TryBuildScaledEnemyData(_board, enemyId, _stageConfig, _currentWaveConfig);
    if (!data)
        return;
    const auto instanceId = _board.SpawnEnemy(*data, _board.AnchoredSpawnPosition(data->SpawnAnchor), false);
    if (instanceId == 0)
        return;
    auto& wave = _gameSession.Wave();
    wave.IncrementEnemiesAlive();
    // A boss counts both as an enemy and as a boss; OnEnemyDied takes it off both counts.
    wave.IncrementBossesAlive();
    ++wave.EnemiesSpawned;
    ++wave.TotalEnemiesToSpawn;
    _tracker.Register(instanceId, HordeEnemyGrade::Boss);
    // Sent last, so handlers find the boss already counted and tracked.
    _messageBroker.Publish(BossSpawnedMessage{.EnemyConfigId = enemyId, .InstanceId = instanceId});
}

void HordeWaveRunner::RunBossSchedule()
{
    // Read by index: a boss's spawn may end the run, which empties the schedule.
    for (std::size_t i = 0; _pendingBossSpawns > 0 && i < _bossSchedule.size(); ++i)
    {
        if (_bossSchedule[i].Spawned || _bossSchedule[i].TimeSeconds > _waveTimer)
            continue;
        // Marked and taken off the pending count before the spawn, so code that runs inside the
        // spawn does not see this boss as still due. A boss that cannot be placed also stops being
        // pending and does not hold up the wave.
        _bossSchedule[i].Spawned = true;
        --_pendingBossSpawns;
        SpawnBoss(_bossSchedule[i].EnemyId);
    }
}

// Releases the remaining bosses regardless of their time. In a 30 second wave, a boss listed at 45
// seconds appears when the timer reaches 30.
void HordeWaveRunner::SpawnPendingBosses()
{
    for (std::size_t i = 0; _pendingBossSpawns > 0 && i < _bossSchedule.size(); ++i)
    {
        if (_bossSchedule[i].Spawned)
            continue;
        _bossSchedule[i].Spawned = true;
        --_pendingBossSpawns;
        SpawnBoss(_bossSchedule[i].EnemyId);
    }
}

void HordeWaveRunner::Update(float deltaTime)
{
    if (!IsRunActive())
        return;
    auto& wave = _gameSession.Wave();
    const auto phase = wave.Phase.Value();
    if (phase == GamePhase::Preparing)
    {
        // Preparation uses the same timer as the waves; it is zeroed before wave 1 starts.
        _waveTimer += deltaTime;
        wave.WaveElapsedSeconds = _waveTimer;
        if (_waveTimer >= PreparationDurationSeconds)
        {
            _waveTimer = 0;
            StartCurrentWave();
        }
        return;
    }
    if (phase != GamePhase::Spawning)
        return;
    // Once the last timer is done this block is skipped, but the streams below still run until
    // they are empty.
    if (!_allWaveTimersDone)
    {
        _waveTimer += deltaTime;
        wave.WaveElapsedSeconds = _waveTimer;
        RunBossSchedule();
        if (!IsRunActive())
            return;
        if (_waveTimer >= _currentWaveConfig.WaveDuration)
        {
            // A boss wave with anything left alive, streaming or pending does not advance. This is
            // tested again on each Update, so the wave also moves on when the last thing to go is
            // a finished stream and not a kill.
            if (_currentWaveConfig.IsBossWave && !IsBossWaveFullyCleared())
            {
                // The timer is pinned to the duration, so the elapsed time shown does not run past
                // the wave's length while it waits.
                _waveTimer = _currentWaveConfig.WaveDuration;
                wave.WaveElapsedSeconds = _waveTimer;
                SetBossWaveAwaitingKill(true);
                SpawnPendingBosses();
            }
            else
                AdvanceToNextWave();
        }
        if (!IsRunActive())
            return;
    }
    UpdateStreams(deltaTime);
    if (IsRunActive())
        CheckSpawningComplete();
}

void HordeWaveRunner::UpdateStreams(float deltaTime)
{
    // From the last stream to the first, so that finished ones leave in place; a spawn may end the run.
    for (auto i = _activeSpawnStreams.size(); i-- > 0 && IsRunActive();)
    {
        if (i >= _activeSpawnStreams.size())
            continue;
        auto* stream = _activeSpawnStreams[i].get();
        // A stream that places its last enemy stays listed until the next Update reaches this
        // check, so the list becomes empty one update later.
        if (stream->IsComplete())
        {
            _activeSpawnStreams.erase(_activeSpawnStreams.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        stream->SpawnTimer += deltaTime;
        // The list is checked before the stream is touched, because a spawn may have destroyed it.
        // With an interval of 0.5, a timer at 0 and a step of 1.2, two enemies spawn and 0.2
        // carries over.
        while (IsRunActive() && i < _activeSpawnStreams.size() && _activeSpawnStreams[i].get() == stream &&
               stream->SpawnTimer >= stream->SpawnInterval && !stream->IsComplete())
        {
            stream->SpawnTimer -= stream->SpawnInterval;
            SpawnFromStream(*stream);
        }
    }
}

void HordeWaveRunner::SpawnFromStream(HordeSpawnPlan::SpawnStream& stream)
{
    if (stream.EnemyDataList.empty())
    {
        // Nothing to place: the stream is done.
        stream.EnemiesSpawned = stream.TotalEnemiesToSpawn;
        return;
    }
    const auto index =
        Tavrik::Services::RngServiceExtensions::WeightedIndex(_rng, stream.SpawnWeights, stream.TotalWeight);
    // Counted before placing, because the spawn may destroy the stream; nothing reads it after
    // Place begins.
    ++stream.EnemiesSpawned;
    _placing = stream.EnemyDataList[static_cast<std::size_t>(index)];
    Place(_placing, stream.Pattern->NextPosition(), HordeEnemyGrade::Normal);
}

void HordeWaveRunner::AdvanceToNextWave()
{
    auto& wave = _gameSession.Wave();
    const auto index = wave.CurrentWaveIndex.Value();
    if (_context.FindWaveConfig(wave.CurrentStageId.Value(), index + 1).Id == 0)
    {
        // The last wave is recorded by the clear, not here.
        _allWaveTimersDone = true;
        CheckSpawningComplete();
        return;
    }
    auto& counters = _hordeSessionState.Counters();
    // Outlasting a normal wave's timer counts as clearing it, even with its enemies still alive.
    // The maximum keeps the record from going down.
    counters.ClearedWaves = std::max(counters.ClearedWaves, index);
    // StartCurrentWave finds its row by this index, so the index has to move first.
    wave.CurrentWaveIndex.SetValue(index + 1);
    StartCurrentWave();
}

void HordeWaveRunner::CheckSpawningComplete()
{
    // Fighting means that nothing more will come from timers or streams; Update then returns
    // early, and deaths alone bring the run to its end.
    if (_allWaveTimersDone && _activeSpawnStreams.empty() && _gameSession.Wave().Phase.Value() == GamePhase::Spawning)
        SetPhase(GamePhase::Fighting);
}

bool HordeWaveRunner::IsBossWaveFullyCleared() const
{
    const auto& wave = _gameSession.Wave();
    // Counts the whole board, including enemies and streams left over from earlier waves.
    return wave.BossesAlive.Value() <= 0 && wave.EnemiesAlive.Value() <= 0 && _activeSpawnStreams.empty() &&
           _pendingBossSpawns < 1;
}

void HordeWaveRunner::StopWave()
{
    _isRunning = false;
    _activeSpawnStreams.clear();
    _bossSchedule.clear();
    _pendingBossSpawns = 0;
    SetBossWaveAwaitingKill(false);
    // With the tracker empty, late deaths from the stopped run match nothing and are not counted.
    _tracker.Clear();
}

std::int32_t HordeWaveRunner::GetWaveCountForStage(std::int32_t stageId)
{
    return _context.CountWavesForStage(stageId);
}

// This query also writes: the first call that finds the stage cleared raises ClearedWaves to the
// full total. Later calls return true without writing again, and the final wave is not recorded
// unless someone asks.
bool HordeWaveRunner::IsStageCleared()
{
    const auto& wave = _gameSession.Wave();
    if (!_isRunning || !_waveStarted || !_allWaveTimersDone || !_activeSpawnStreams.empty() ||
        wave.EnemiesAlive.Value() >= 1 || wave.BossesAlive.Value() >= 1 || _pendingBossSpawns >= 1)
        return false;
    if (!_finalWaveCommitted)
    {
        // A full clear counts the settings' waves, whatever number of rows the stage has.
        _finalWaveCommitted = true;
        auto& counters = _hordeSessionState.Counters();
        counters.ClearedWaves = std::max(counters.ClearedWaves, _totalWaves);
    }
    return true;
}

// Extra enemies are scaled by the current wave's row and tracked as normal ones, so they count as
// kills and must die before a boss wave or the stage is cleared.
void HordeWaveRunner::SpawnTrackedEnemy(std::int32_t enemyConfigId, std::int32_t count)
{
    if (!IsRunActive() || count <= 0)
        return;
    const auto data = HordeSpawnPlan::TryBuildScaledEnemyData(_board, enemyConfigId, _stageConfig, _currentWaveConfig);
    if (!data)
        return;
    for (std::int32_t i = 0; i < count && IsRunActive(); ++i)
    {
        ++_gameSession.Wave().TotalEnemiesToSpawn;
        Place(*data, _board.RandomSpawnPosition(), HordeEnemyGrade::Normal);
    }
}

ScaledEnemyData HordeWaveRunner::BuildScaledEnemyData(std::int32_t enemyId)
{
    // An enemy whose data cannot be built yields a default-constructed value, so callers get no
    // separate failure signal.
    return HordeSpawnPlan::TryBuildScaledEnemyData(_board, enemyId, _stageConfig, _currentWaveConfig)
        .value_or(ScaledEnemyData{});
}

void HordeWaveRunner::OnEnemyDied(const EnemyDiedMessage& message)
{
    if (!IsRunActive())
        return;
    // Untracking yields the grade given at spawn; without one, the counts stay untouched.
    const auto grade = _tracker.TryUntrack(message.InstanceId);
    if (!grade)
        return;
    auto& wave = _gameSession.Wave();
    wave.DecrementEnemiesAlive();
    // Counted by the grade the runner gave it: a listed boss without the message's flag still leaves.
    if (*grade == HordeEnemyGrade::Boss)
        wave.DecrementBossesAlive();
    auto& counters = _hordeSessionState.Counters();
    switch (*grade)
    {
    case HordeEnemyGrade::Elite:
    case HordeEnemyGrade::Bounty: ++counters.EliteKills; break;
    case HordeEnemyGrade::Boss: ++counters.BossKills; break;
    default: ++counters.NormalKills; break;
    }
    _tracker.RollDrops(*grade);

    if (_bossWaveAwaitingKill && IsBossWaveFullyCleared())
    {
        // The hold is lifted before advancing, and the return keeps the last-wave test below from
        // judging the wave that has just begun.
        SetBossWaveAwaitingKill(false);
        AdvanceToNextWave();
        return;
    }
    // The last wave ends early once its board is empty; an earlier wave keeps its time.
    if (!_allWaveTimersDone && !_bossWaveAwaitingKill && wave.Phase.Value() == GamePhase::Spawning &&
        wave.EnemiesAlive.Value() <= 0 && wave.BossesAlive.Value() <= 0 && _pendingBossSpawns < 1 &&
        _activeSpawnStreams.empty() &&
        _context.FindWaveConfig(wave.CurrentStageId.Value(), wave.CurrentWaveIndex.Value() + 1).Id == 0)
    {
        _allWaveTimersDone = true;
        CheckSpawningComplete();
    }
}

} // namespace Quellmark::Modes
