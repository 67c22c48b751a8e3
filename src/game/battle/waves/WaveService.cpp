/*
 * Runs the waves of a stage, from the preparation countdown to the last spawn. StartWave resets
 * the run, Update drives the countdown and then the spawn streams, and StartNextWave loads each
 * wave's row and adds its stream. A wave ends when its timer runs out, unless bosses or the
 * advance lock hold it. Deaths arrive through OnEnemyDied, which keeps the alive counts, splits
 * enemies, pays minerals and can release a held wave. When no wave is left and all streams are
 * empty, the phase becomes Fighting. Session counters, _aliveInstanceIds and _pendingBossSpawns
 * must stay in step, since the clear checks rely on them.
 */
#include "game/battle/waves/WaveService.h"

#include "engine/core/Numbers.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/IRngService.h"
#include "framework/services/MainInstaller.h"
#include "framework/services/RngServiceExtensions.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/board/CameraController.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/units/IUnitService.h"
#include "game/battle/waves/DifficultyScaler.h"
#include "game/battle/waves/SpawnPatternSequencer.h"
#include "game/battle/waves/SplitSpawnLayout.h"
#include "game/contracts/IRelicService.h"
#include "game/contracts/ITraitEffectService.h"
#include "game/data/commands/SessionCommands.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/configs/RelicConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/spawn/EnemySpawnRecords.h"
#include "game/platform/haptics/IHapticService.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace Quellmark {

namespace {

constexpr float ZoomDurationSeconds = 1.0f;
constexpr std::string_view CountdownHaptic = "Weak";

// Empty pieces are kept, so positions in two parallel lists still match: "5||7" gives "5", "" and
// "7". Empty text gives no pieces at all. The pieces are views into `text` and are valid only as
// long as it is.
std::vector<std::string_view> SplitList(std::string_view text)
{
    std::vector<std::string_view> pieces;
    if (text.empty())
        return pieces;
    std::size_t start = 0;
    while (true)
    {
        const auto end = text.find('|', start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return pieces;
        start = end + 1;
    }
}

} // namespace

// One wave's spawning: its enemies scaled once, their weights, and how many are still to come.
struct WaveService::SpawnStream
{
    // The stream's own copy of the row, because _currentWaveConfig moves on to the next wave while
    // this stream may still be spawning.
    WaveConfig Config;
    std::vector<ScaledEnemyData> EnemyDataList;
    std::vector<std::int32_t> SpawnWeights;
    std::int32_t TotalWeight = 0;
    std::int32_t TotalEnemiesToSpawn = 0;
    std::unique_ptr<SpawnPatternSequencer> Pattern;
    std::int32_t EnemiesSpawned = 0;
    // Time saved up towards the next spawn; what exceeds an interval is carried over.
    float SpawnTimer = 0.0f;

    // A stream with nothing to spawn has a total of 0 and is complete from the start.
    bool IsComplete() const { return EnemiesSpawned >= TotalEnemiesToSpawn; }
};

WaveService::WaveService(const Tavrik::DataExtensions::IConfigsProvider& configs,
                         Tavrik::Services::IMessageBrokerService& messageBroker, IEnemySpawnerService& enemySpawner,
                         Tavrik::Services::IRngService& rng,
                         Tavrik::Services::Commands::ICommandService<GameSessionModel>& commands,
                         IUnitService* unitService, GameSessionModel& session, BoardBounds& boardBounds,
                         CameraController* cameraController, const Contracts::IRelicService* relicService,
                         Contracts::ITraitEffectService* traitEffectService)
    : _configs(configs)
    , _messageBroker(messageBroker)
    , _enemySpawner(enemySpawner)
    , _rng(rng)
    , _commands(commands)
    , _unitService(unitService)
    , _session(session)
    , _boardBounds(boardBounds)
    , _cameraController(cameraController)
    , _relicService(relicService)
    , _traitEffectService(traitEffectService)
    , _waveRows(configs.GetConfigsList<WaveConfig>())
{
    // Dispose takes this subscription back; the destructor does not.
    _messageBroker.Subscribe<EnemyDiedMessage>({this, &WaveService::OnEnemyDied});
}

// Defined here because deleting a SpawnStream through its unique_ptr needs the complete type.
WaveService::~WaveService() = default;

void WaveService::Dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    _messageBroker.Unsubscribe<EnemyDiedMessage>(this);
}

// Returns a default row when nothing matches, and callers tell a miss by its Id of 0. With
// duplicate rows the first one wins.
WaveConfig WaveService::FindWaveRow(std::int32_t stageId, std::int32_t waveIndex) const
{
    const auto found = std::ranges::find_if(
        _waveRows, [&](const WaveConfig& row) { return row.StageId == stageId && row.WaveIndex == waveIndex; });
    return found == _waveRows.end() ? WaveConfig{} : *found;
}

bool WaveService::HasWaveRow(std::int32_t stageId, std::int32_t waveIndex) const
{
    return FindWaveRow(stageId, waveIndex).Id != 0;
}

StageConfig WaveService::CurrentStageRow() const
{
    return _configs.GetConfig<StageConfig>(_session.Wave().CurrentStageId.Value());
}

void WaveService::SetPhase(GamePhase phase)
{
    auto& wave = _session.Wave();
    // Stored before the message goes out, so a handler that reads the session sees the new phase.
    // Stage and wave index must be set before this call, as the message carries them.
    wave.Phase.SetValue(phase);
    _messageBroker.PublishSafe(WavePhaseChangedMessage{
        .NewPhase = phase, .StageId = wave.CurrentStageId.Value(), .WaveIndex = wave.CurrentWaveIndex.Value()});
}

void WaveService::StartWave()
{
    _isRunning = true;
    _activeSpawnStreams.clear();
    _bossSchedule.clear();
    _pendingBossSpawns = 0;
    _bossWaveAwaitingKill = false;
    _session.Wave().AwaitingBossKill.SetValue(false);
    _allWaveTimersDone = false;
    _waveTimer = 0.0f;
    _aliveInstanceIds.clear();
    _splitGenerationByInstance.clear();
    auto& wave = _session.Wave();
    wave.ResetForNewStage();

    // Only a run whose phase is None gets the preparation countdown; otherwise the current wave
    // starts at once.
    if (wave.Phase.Value() != GamePhase::None)
    {
        StartNextWave();
        return;
    }

    // A run starts from the board's own radius and zoom, whatever the last run's waves left.
    _boardBounds.ResetSpawnRadius();
    if (_cameraController)
        _cameraController->ResetOrthographicSize();
    const auto first = FindWaveRow(wave.CurrentStageId.Value(), wave.CurrentWaveIndex.Value());
    // Applied before the countdown, so the first wave's radius and zoom are in place while the
    // player prepares.
    if (first.Id != 0)
        ApplyWaveOverrides(first);

    // No second has been seen yet, so the first frame of the countdown counts as a change.
    _lastCountdownSecond = -1;
    wave.WaveDurationSeconds = PreparationDurationSeconds;
    wave.WaveElapsedSeconds = 0.0f;
    SetPhase(GamePhase::Preparing);
}

void WaveService::StopWave()
{
    _isRunning = false;
    _activeSpawnStreams.clear();
    _bossSchedule.clear();
    _pendingBossSpawns = 0;
    _bossWaveAwaitingKill = false;
    _session.Wave().AwaitingBossKill.SetValue(false);
    // With the ids gone, OnEnemyDied ignores later deaths of this run's enemies: no counts, no
    // splits and no minerals.
    _aliveInstanceIds.clear();
    _splitGenerationByInstance.clear();
    // The tutorial's pause and lock belong to its run; left set, the next run would stand still.
    _isTutorialPaused = false;
    _scheduledPauseRemaining = -1.0f;
    _scheduledPauseWaveIndex = 0;
    _advanceLocked = false;
}

// A value of zero or less keeps what an earlier wave has set; it does not go back to the default.
void WaveService::ApplyWaveOverrides(const WaveConfig& row)
{
    if (row.SpawnRadiusOverride > 0.0f)
        _boardBounds.SetSpawnRadius(row.SpawnRadiusOverride);
    if (_cameraController && row.CameraOrthographicSize > 0.0f)
        _cameraController->ApplyOrthographicSizeSmooth(row.CameraOrthographicSize, ZoomDurationSeconds);
}

void WaveService::Update(float deltaTime)
{
    // A pause stops everything at once: countdown, wave timer, bosses and streams.
    if (!_isRunning || _isTutorialPaused)
        return;
    switch (_session.Wave().Phase.Value())
    {
    case GamePhase::Preparing: UpdatePreparation(deltaTime); break;
    case GamePhase::Spawning: UpdateSpawning(deltaTime); break;
    default: break;
    }
}

void WaveService::UpdatePreparation(float deltaTime)
{
    _waveTimer += deltaTime;
    _session.Wave().WaveElapsedSeconds = _waveTimer;
    PlayCountdownHaptic();
    if (_waveTimer < PreparationDurationSeconds)
        return;
    // Time beyond the countdown is dropped, so the first wave starts its timer from 0.
    _waveTimer = 0.0f;
    _lastCountdownSecond = -1;
    StartNextWave();
}

void WaveService::PlayCountdownHaptic()
{
    // Rounded up, so 2.4 seconds left count as 3. Comparing with the last second seen gives one
    // pulse each at 3, 2 and 1, however many frames a second has.
    const auto second = static_cast<std::int32_t>(std::ceil(PreparationDurationSeconds - _waveTimer));
    if (second == _lastCountdownSecond)
        return;
    _lastCountdownSecond = second;
    if (second >= 1 && second <= 3)
        if (auto* haptics = Haptics())
            haptics->Play(CountdownHaptic);
}

float WaveService::RelicValue(std::int32_t relicId) const
{
    // Without a relic service the value is 0, which the reward code takes as no effect.
    return _relicService ? _relicService->GetEffectValue(relicId) : 0.0f;
}

std::int32_t WaveService::RelicCap(std::int32_t relicId) const
{
    // A cap of 0 means that the effect is not capped.
    return _relicService ? _relicService->GetEffectCap(relicId) : 0;
}

IHapticService* WaveService::Haptics()
{
    // Looked up on first need and kept once found; while it is not found, each call tries again.
    if (!_hapticService)
        if (auto found = Tavrik::Services::MainInstaller::TryResolve<IHapticService>())
            _hapticService = found->get();
    return _hapticService;
}

void WaveService::UpdateSpawning(float deltaTime)
{
    auto& wave = _session.Wave();
    // After the last wave's timer has ended only the streams run on, and no boss or wave change is
    // due.
    if (!_allWaveTimersDone)
    {
        _waveTimer += deltaTime;
        wave.WaveElapsedSeconds = _waveTimer;
        // Bosses come before the end check: one due exactly at the wave's end is then already
        // alive when HandleWaveEnd looks for bosses.
        SpawnDueBosses();
        // A pause that fires also skips the streams for this frame.
        if (TryFireScheduledPause())
            return;
        if (_waveTimer >= _currentWaveConfig.WaveDuration)
            HandleWaveEnd();
    }

    // Streams of earlier waves can still be spawning beside the current one. The loop runs
    // backwards because erasing an entry shifts only those behind it, which have been visited.
    for (std::size_t i = _activeSpawnStreams.size(); i-- > 0;)
    {
        auto* stream = _activeSpawnStreams[i].get();
        if (!stream->IsComplete())
        {
            stream->SpawnTimer += deltaTime;
            // Catches up after a long frame: with an interval of 0.25, a frame of 0.6 seconds
            // spawns two enemies and keeps 0.1. The completeness test stops it at the stream's
            // total.
            while (stream->SpawnTimer >= stream->Config.SpawnInterval && !stream->IsComplete())
            {
                stream->SpawnTimer -= stream->Config.SpawnInterval;
                SpawnFromStream(*stream);
            }
        }
        if (stream->IsComplete())
            _activeSpawnStreams.erase(_activeSpawnStreams.begin() + static_cast<std::ptrdiff_t>(i));
    }
    CheckCompletion();
}

bool WaveService::TryFireScheduledPause()
{
    const float duration = _currentWaveConfig.WaveDuration;
    // A negative remaining time means that no pause is scheduled.
    if (_scheduledPauseRemaining < 0.0f || duration <= 0.0f)
        return false;
    // A target index of 0 matches whichever wave is running.
    if (_scheduledPauseWaveIndex != 0 && _scheduledPauseWaveIndex != _session.Wave().CurrentWaveIndex.Value())
        return false;
    if (duration - _waveTimer > _scheduledPauseRemaining)
        return false;
    // Sets the clock back to the exact moment asked for. In a 30 second wave with a pause at 5
    // remaining, a frame that reaches 25.1 is put back to 25. A request longer than the wave
    // pauses at 0.
    _waveTimer = std::max(0.0f, duration - _scheduledPauseRemaining);
    _session.Wave().WaveElapsedSeconds = _waveTimer;
    // Cleared so that the pause fires once and the wave can go on after the resume.
    _scheduledPauseRemaining = -1.0f;
    _scheduledPauseWaveIndex = 0;
    _isTutorialPaused = true;
    return true;
}

bool WaveService::IsFullyCleared() const
{
    const auto& wave = _session.Wave();
    // Counts of zero are not enough, since the board can be empty between two spawns; streams and
    // scheduled bosses must be finished too.
    return wave.BossesAlive.Value() <= 0 && wave.EnemiesAlive.Value() <= 0 && _activeSpawnStreams.empty() &&
           _pendingBossSpawns <= 0;
}

void WaveService::HandleWaveEnd()
{
    auto& wave = _session.Wave();
    // A boss wave waits until everything is dead and spawned. An ordinary wave waits only for
    // bosses, and its other enemies and its stream carry over into the next wave.
    const bool hold =
        _currentWaveConfig.IsBossWave ? !IsFullyCleared() : wave.BossesAlive.Value() >= 1 || _pendingBossSpawns > 0;
    if (hold)
    {
        // The timer is pinned to the end, so the shown time stands still and this check runs again
        // on each frame until the hold is over.
        _waveTimer = _currentWaveConfig.WaveDuration;
        wave.WaveElapsedSeconds = _waveTimer;
        _bossWaveAwaitingKill = true;
        wave.AwaitingBossKill.SetValue(true);
        return;
    }
    // The lock keeps the wave at its end in the same way, but without the AwaitingBossKill signal.
    // Streams go on spawning meanwhile.
    if (_advanceLocked)
    {
        _waveTimer = _currentWaveConfig.WaveDuration;
        wave.WaveElapsedSeconds = _waveTimer;
        return;
    }
    AdvanceOrComplete();
}

void WaveService::AdvanceOrComplete()
{
    auto& wave = _session.Wave();
    if (HasWaveRow(wave.CurrentStageId.Value(), wave.CurrentWaveIndex.Value() + 1))
    {
        // The index must change first, because StartNextWave finds its row by it.
        wave.CurrentWaveIndex.SetValue(wave.CurrentWaveIndex.Value() + 1);
        StartNextWave();
        return;
    }
    // No further wave exists, but streams may still hold enemies, so the phase changes only when
    // CheckCompletion finds them empty.
    _allWaveTimersDone = true;
    CheckCompletion();
}

void WaveService::CheckCompletion()
{
    // Called on each spawning frame; the phase test makes the change to Fighting happen once.
    // Living enemies do not delay it.
    if (_allWaveTimersDone && _activeSpawnStreams.empty() && _session.Wave().Phase.Value() == GamePhase::Spawning)
        SetPhase(GamePhase::Fighting);
}

void WaveService::StartNextWave()
{
    auto& wave = _session.Wave();
    _currentWaveConfig = FindWaveRow(wave.CurrentStageId.Value(), wave.CurrentWaveIndex.Value());
    if (_currentWaveConfig.Id == 0)
    {
        _allWaveTimersDone = true;
        CheckCompletion();
        return;
    }
    // A local copy, so the steps below keep working on this wave even if a message handler changes
    // _currentWaveConfig.
    const auto row = _currentWaveConfig;

    _bossWaveAwaitingKill = false;
    wave.AwaitingBossKill.SetValue(false);
    wave.IsBossWave = row.IsBossWave;
    // Replaces the old schedule, which is safe to drop because a wave does not end while bosses
    // are pending.
    RebuildBossSchedule(row);

    _activeSpawnStreams.push_back(BuildStream(row, CurrentStageRow()));
    // The pointer stays valid when the vector grows, since the stream itself lives on the heap.
    auto* stream = _activeSpawnStreams.back().get();
    // Added, not assigned: the total runs over all waves of the stage.
    wave.TotalEnemiesToSpawn += stream->TotalEnemiesToSpawn;

    ApplyWaveOverrides(row);

    _waveTimer = 0.0f;
    wave.WaveDurationSeconds = row.WaveDuration;
    wave.WaveElapsedSeconds = 0.0f;
    // Also sent when the phase is already Spawning, as its message announces the new wave index.
    SetPhase(GamePhase::Spawning);

    GrantWaveStartRewards(row);

    // The rewards can end the run; only a stream still listed spawns its first enemy.
    const bool listed = std::ranges::any_of(_activeSpawnStreams, [stream](const auto& s) { return s.get() == stream; });
    // The first enemy comes at once instead of after one interval: ten enemies at 2 seconds apart
    // are out after 18 seconds, not 20.
    if (listed && _isRunning && !stream->IsComplete())
        SpawnFromStream(*stream);
}

std::unique_ptr<WaveService::SpawnStream> WaveService::BuildStream(const WaveConfig& wave, const StageConfig& stage)
{
    auto stream = std::make_unique<SpawnStream>();
    stream->Config = wave;
    // Each enemy is scaled once here and reused for all its spawns. Pieces that are not whole
    // numbers are skipped.
    for (const auto piece : SplitList(wave.EnemyIds))
        if (const auto id = Engine::TryParseInt32(piece))
            stream->EnemyDataList.push_back(ScaleEnemy(*id, stage, wave));

    const auto weights = SplitList(wave.SpawnWeights);
    for (std::size_t i = 0; i < stream->EnemyDataList.size(); ++i)
    {
        // A weight that is missing, unreadable or not positive counts as 1: the weights "3|x" for
        // three enemies become 3, 1 and 1, with a total of 5.
        std::int32_t weight = 1;
        if (i < weights.size())
            if (const auto parsed = Engine::TryParseInt32(weights[i]); parsed && *parsed > 0)
                weight = *parsed;
        stream->SpawnWeights.push_back(weight);
        stream->TotalWeight = Engine::SaturatingAdd(stream->TotalWeight, weight);
    }

    // Without enemies the total is 0, so the stream counts as complete and is removed by the next
    // update. Otherwise the unit service can multiply the count: 20 enemies times 2 gives 40 at
    // the same interval.
    stream->TotalEnemiesToSpawn =
        stream->EnemyDataList.empty()
            ? 0
            : Engine::SaturatingMul(wave.EnemyCount, _unitService ? _unitService->GetSpawnMultiplier() : 1);
    stream->Pattern = std::make_unique<SpawnPatternSequencer>(wave.SpawnPattern, _boardBounds, _rng);
    return stream;
}

void WaveService::SpawnFromStream(SpawnStream& stream)
{
    if (stream.EnemyDataList.empty())
        return;
    // Position and enemy draw from the same random service, so swapping these two steps changes
    // what a given sequence of draws produces.
    const auto position = stream.Pattern->NextPosition();
    const auto index =
        Tavrik::Services::RngServiceExtensions::WeightedIndex(_rng, stream.SpawnWeights, stream.TotalWeight);
    // Counted before the spawn: an enemy that dies on arrival is then already known.
    ++stream.EnemiesSpawned;
    auto& wave = _session.Wave();
    ++wave.EnemiesSpawned;
    // Copied, so the spawn call does not depend on the stream's list staying in place.
    const auto data = stream.EnemyDataList[static_cast<std::size_t>(index)];
    auto enemy = _enemySpawner.SpawnEnemy(data, position, true);
    TrackSpawn(enemy->InstanceId());
}

void WaveService::TrackSpawn(std::int32_t instanceId)
{
    _session.Wave().IncrementEnemiesAlive();
    // OnEnemyDied accepts only ids listed here. Callers raise EnemiesSpawned themselves.
    _aliveInstanceIds.insert(instanceId);
}

ScaledEnemyData WaveService::ScaleEnemy(std::int32_t enemyId, const StageConfig& stage, const WaveConfig& wave) const
{
    auto data = DifficultyScaler::ScaleEnemy(_configs.GetConfig<EnemyConfig>(enemyId), stage, wave);
    // DifficultyScaler::ScaleEnemy leaves the minerals at the row's value, so they are scaled
    // here.
    data.MineralReward =
        DifficultyScaler::ScaleMineral(data.MineralReward, stage.MineralMultiplier, wave.MineralMultiplier);
    return data;
}

ScaledEnemyData WaveService::BuildScaledEnemyData(std::int32_t enemyId)
{
    // Uses the wave that is current at the time of the call, so children of an enemy left over
    // from an earlier wave get the present wave's factors.
    return ScaleEnemy(enemyId, CurrentStageRow(), _currentWaveConfig);
}

// Times and ids pair up by position: "10|25" with "7|8" sends enemy 7 at 10 seconds and enemy 8 at
// 25. Lists of different lengths give no bosses at all, while one unreadable pair drops only
// itself.
void WaveService::RebuildBossSchedule(const WaveConfig& row)
{
    _bossSchedule.clear();
    _pendingBossSpawns = 0;
    if (!row.IsBossWave || row.BossSpawnTimes.empty() || row.BossEnemyIds.empty())
        return;
    const auto times = SplitList(row.BossSpawnTimes);
    const auto ids = SplitList(row.BossEnemyIds);
    if (times.size() != ids.size())
        return;
    for (std::size_t i = 0; i < times.size(); ++i)
    {
        const auto time = Engine::TryParseFloat(times[i]);
        const auto id = Engine::TryParseInt32(ids[i]);
        if (!time || !id)
            continue;
        // A boss timed past the wave's end would never come, and its wave would wait for it for ever.
        const float due = row.WaveDuration > 0.0f ? std::min(*time, row.WaveDuration) : *time;
        _bossSchedule.push_back({.TimeSeconds = due, .EnemyId = *id, .Spawned = false});
        // Must equal the number of entries not yet spawned; the wave cannot end while it is above
        // 0.
        ++_pendingBossSpawns;
    }
}

void WaveService::SpawnDueBosses()
{
    if (_pendingBossSpawns <= 0)
        return;
    // Entries are reached by index each time, because spawning a boss publishes messages whose
    // handlers could change the schedule.
    for (std::size_t i = 0; i < _bossSchedule.size(); ++i)
    {
        if (_bossSchedule[i].Spawned || _bossSchedule[i].TimeSeconds > _waveTimer)
            continue;
        // Marked before the spawn, so a nested call cannot bring the same boss twice.
        _bossSchedule[i].Spawned = true;
        --_pendingBossSpawns;
        SpawnBossEnemy(_bossSchedule[i].EnemyId);
    }
}

void WaveService::SpawnBossEnemy(std::int32_t enemyId)
{
    const auto data = BuildScaledEnemyData(enemyId);
    const auto position = _boardBounds.GetAnchoredSpawnPosition(data.SpawnAnchor, _rng);
    auto& wave = _session.Wave();
    // Raised before the spawner runs: the boss is no longer pending, and without this count the
    // wave could look clear in between.
    wave.IncrementBossesAlive();
    ++wave.EnemiesSpawned;
    // Bosses are not part of a stream's total, so each adds itself.
    ++wave.TotalEnemiesToSpawn;
    auto enemy = _enemySpawner.SpawnEnemy(data, position, true);
    const auto instanceId = enemy->InstanceId();
    TrackSpawn(instanceId);
    // Sent last, so handlers find the boss already counted and tracked.
    _messageBroker.Publish(BossSpawnedMessage{.EnemyConfigId = enemyId, .InstanceId = instanceId});
}

void WaveService::SpawnTutorialEnemy(std::int32_t enemyConfigId, std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i)
        SpawnBossEnemy(enemyConfigId);
}

void WaveService::SpawnTrackedEnemy(std::int32_t enemyConfigId, std::int32_t count)
{
    if (count < 1)
        return;
    // Scaled once for the whole group; unlike SpawnTutorialEnemy, this leaves the boss count
    // alone.
    const auto data = BuildScaledEnemyData(enemyConfigId);
    auto& wave = _session.Wave();
    for (std::int32_t i = 0; i < count; ++i)
    {
        ++wave.EnemiesSpawned;
        ++wave.TotalEnemiesToSpawn;
        auto enemy = _enemySpawner.SpawnEnemy(data, _boardBounds.GetSpawnPosition(_rng), true);
        TrackSpawn(enemy->InstanceId());
    }
}

void WaveService::GrantWaveStartRewards(const WaveConfig& row)
{
    // This command goes out before the interest below reads the player's minerals.
    if (row.RewardAmount > 0)
    {
        if (row.RewardType == WaveRewardType::Gas)
            _commands.ExecuteCommand(AddGasCommand{.Amount = row.RewardAmount});
        else if (row.RewardType == WaveRewardType::Mineral)
            _commands.ExecuteCommand(AddMineralCommand{.Amount = row.RewardAmount});
    }

    std::int32_t bonus = 0;
    // Fractions round up, so 2.1 gives 3 minerals.
    if (const float value = RelicValue(RelicIds::WaveBonusMinerals); value > 0.0f)
        bonus = Engine::SaturatingAdd(bonus, Engine::ToInt32Saturating(std::ceil(value)));
    if (const float percent = RelicValue(RelicIds::Interest); percent > 0.0f)
    {
        const auto minerals = static_cast<float>(_session.Player().Mineral.Value());
        // Five percent of 130 minerals is 6.5 and rounds up to 7; a cap of 5 would lower it to 5.
        auto interest = Engine::ToInt32Saturating(std::ceil(percent * minerals / 100.0f));
        if (const auto cap = RelicCap(RelicIds::Interest); cap > 0)
            interest = std::min(interest, cap);
        bonus = Engine::SaturatingAdd(bonus, interest);
    }
    const auto waveIndex = _session.Wave().CurrentWaveIndex.Value();
    // True for waves 11, 21, 31 and so on, the first after each ten; wave 1 is left out.
    const bool traitWave = _traitEffectService && waveIndex > 10 && waveIndex % 10 == 1;
    if (traitWave)
        bonus = Engine::SaturatingAdd(bonus, _traitEffectService->GetWaveMineralBonus());
    // Relic and trait bonuses are summed and sent as one command.
    if (bonus > 0)
        _commands.ExecuteCommand(AddMineralCommand{.Amount = bonus});
    if (traitWave)
        if (const auto heal = _traitEffectService->GetWaveBunkerHeal(); heal > 0)
            _commands.ExecuteCommand(HealPlayerCommand{.Amount = heal});
}

void WaveService::OnEnemyDied(const EnemyDiedMessage& message)
{
    // An id that is unknown or already handled stops here, so a death reported twice counts once.
    if (_aliveInstanceIds.erase(message.InstanceId) == 0)
        return;
    auto& wave = _session.Wave();
    wave.DecrementEnemiesAlive();

    if (message.IsBoss)
    {
        wave.DecrementBossesAlive();
        // Bosses removed without a real kill lower the count but do not announce a cleared boss
        // wave.
        if (_currentWaveConfig.IsBossWave && message.IsActualKill && wave.BossesAlive.Value() <= 0 &&
            _pendingBossSpawns <= 0)
            _messageBroker.Publish(BossWaveClearedMessage{.StageId = wave.CurrentStageId.Value(),
                                                          .WaveIndex = wave.CurrentWaveIndex.Value()});
    }

    // Enemies that did not come from a split have no entry and are generation 0.
    std::int32_t generation = 0;
    if (const auto found = _splitGenerationByInstance.find(message.InstanceId);
        found != _splitGenerationByInstance.end())
    {
        generation = found->second;
        _splitGenerationByInstance.erase(found);
    }
    // Must come before the clear checks: the children raise the alive count, and without them the
    // wave could end while they are arriving.
    if (message.IsActualKill)
        TrySplit(message.ConfigId, message.InstanceId, generation);

    if (_bossWaveAwaitingKill && IsFullyCleared())
    {
        // The last death ends the wait at once, without another frame of Update. Under the advance
        // lock the wave stays where it is.
        _bossWaveAwaitingKill = false;
        wave.AwaitingBossKill.SetValue(false);
        if (!_advanceLocked)
            AdvanceOrComplete();
    }
    else if (!_allWaveTimersDone && !_bossWaveAwaitingKill && !_advanceLocked &&
             wave.Phase.Value() == GamePhase::Spawning && IsFullyCleared() && IsStageCleared())
    {
        // The last wave of a stage that does not repeat may finish before its timer when
        // everything is dead. Earlier waves run their full time.
        _allWaveTimersDone = true;
        CheckCompletion();
    }

    GrantKillMinerals(message);
}

void WaveService::TrySplit(std::int32_t configId, std::int32_t instanceId, std::int32_t generation)
{
    // Limits chains in which children split again.
    if (generation >= MaxSplitGeneration)
        return;
    const auto parent = _configs.TryGetConfig<EnemyConfig>(configId);
    // An enemy that would split into itself is refused.
    if (!parent || parent->SplitCount < 1 || parent->SplitEnemyId < 1 || parent->SplitEnemyId == configId)
        return;
    const auto childRow = _configs.TryGetConfig<EnemyConfig>(parent->SplitEnemyId);
    if (!childRow)
        return;
    // The position comes from the dead enemy, so the spawner must still know it; otherwise there
    // is no split.
    const auto dead = _enemySpawner.TryGetEnemy(instanceId);
    if (!dead)
        return;

    const auto center = dead->Position();
    const auto data = BuildScaledEnemyData(parent->SplitEnemyId);
    // One random turn for the whole ring, so the children stay evenly spaced.
    const float startAngle = static_cast<float>(_rng.Range(0, 360));
    // The limited count also sets the spacing, so a capped ring has no gap.
    const auto count = std::min(parent->SplitCount, MaxSplitCount);
    const float radius = parent->SplitRadius > 0.0f ? parent->SplitRadius : DefaultSplitRadius;
    const bool childSplits = childRow->SplitCount > 0 && childRow->SplitEnemyId > 0;
    auto& wave = _session.Wave();
    for (std::int32_t i = 0; i < count; ++i)
    {
        const auto position =
            _boardBounds.ClampToSpawnRadius(SplitSpawnLayout::ComputePosition(center, radius, i, count, startAngle));
        ++wave.EnemiesSpawned;
        ++wave.TotalEnemiesToSpawn;
        auto child = _enemySpawner.SpawnEnemy(data, position, true);
        const auto childId = child->InstanceId();
        TrackSpawn(childId);
        // Recorded only for children that can split; the others would never use it.
        if (childSplits)
            _splitGenerationByInstance[childId] = generation + 1;
    }
}

void WaveService::GrantKillMinerals(const EnemyDiedMessage& message)
{
    // The wave's own reward, when set, replaces the enemy's before any bonus is applied.
    std::int32_t reward =
        _currentWaveConfig.PerKillRewardOverride > 0 ? _currentWaveConfig.PerKillRewardOverride : message.MineralReward;
    if (const float rate = _unitService ? _unitService->GetMineralBonusRate() : 0.0f; rate > 0.0f)
        reward = Engine::ToInt32Saturating((1.0f + rate) * static_cast<float>(reward));
    if (const float chance = RelicValue(RelicIds::KillBonusMineral); chance > 0.0f)
    {
        const auto draw = _rng.Range(0, 100);
        // The finite test comes before the cast, because converting NaN or infinity to an integer
        // is undefined. The cast drops fractions, so a chance of 15.9 counts as 15.
        if (std::isfinite(chance) && draw < static_cast<std::int32_t>(chance))
        {
            _messageBroker.Publish(RelicProcMessage{.RelicId = RelicIds::KillBonusMineral});
            // Added after the rate, so these 4 minerals are not multiplied.
            reward = Engine::SaturatingAdd(reward, 4);
        }
    }
    _commands.ExecuteCommand(AddMineralCommand{.Amount = reward});
}

// Moves only the session's stage and wave index; spawning starts with a later StartWave.
void WaveService::AdvanceWave()
{
    auto& wave = _session.Wave();
    const auto stage = CurrentStageRow();
    if (stage.RepeatFromWaveId < 1)
    {
        wave.CurrentStageId.SetValue(wave.CurrentStageId.Value() + 1);
        wave.CurrentWaveIndex.SetValue(1);
        return;
    }
    // RepeatFromWaveId is a row id, not a wave index: a row with id 205 and index 5 sets the wave
    // to 5 in the same stage. If no row matches, the index stays.
    const auto repeatFrom =
        std::ranges::find_if(_waveRows, [&](const WaveConfig& row) { return row.Id == stage.RepeatFromWaveId; });
    if (repeatFrom != _waveRows.end())
        wave.CurrentWaveIndex.SetValue(repeatFrom->WaveIndex);
}

std::int32_t WaveService::GetWaveCountForStage(std::int32_t stageId)
{
    return static_cast<std::int32_t>(
        std::ranges::count_if(_waveRows, [stageId](const WaveConfig& row) { return row.StageId == stageId; }));
}

bool WaveService::IsStageCleared()
{
    const auto& wave = _session.Wave();
    // A repeating stage always has another wave to go to, so it is never cleared.
    if (const auto stage = _configs.TryGetConfig<StageConfig>(wave.CurrentStageId.Value());
        stage && stage->RepeatFromWaveId > 0)
        return false;
    return !HasWaveRow(wave.CurrentStageId.Value(), wave.CurrentWaveIndex.Value() + 1);
}

void WaveService::ScheduleAutoPauseAtRemaining(float remainingSeconds, std::int32_t targetWaveIndex)
{
    _scheduledPauseWaveIndex = std::max(targetWaveIndex, 0);
    // Negative values would read as no pause, so they become 0, which pauses at the very end of
    // the wave.
    _scheduledPauseRemaining = std::max(remainingSeconds, 0.0f);
}

void WaveService::ResumeAfterPause()
{
    _isTutorialPaused = false;
    // Also drops a pause scheduled while paused, so a new one must be scheduled after resuming.
    _scheduledPauseRemaining = -1.0f;
    _scheduledPauseWaveIndex = 0;
}

void WaveService::LockAdvanceUntilSignal(std::string)
{
    // The argument is ignored. While set, neither HandleWaveEnd nor OnEnemyDied moves on to the
    // next wave.
    _advanceLocked = true;
}

} // namespace Quellmark
