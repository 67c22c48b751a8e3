/*
 * Gives a wave runner its access to the arena by passing calls on to the spawner, the board and
 * the camera. A runner scales an enemy row first, picks a position from a pattern, at random or by
 * anchor, and then spawns with both. Nothing is counted or tracked here, so the runner must keep
 * the returned instance ids itself.
 */
#include "game/battle/waves/WaveBoard.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/board/CameraController.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/waves/DifficultyScaler.h"
#include "game/battle/waves/SpawnPatternSequencer.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/configs/StageConfigs.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/spawn/EnemySpawnRecords.h"

namespace Quellmark {

WaveBoard::WaveBoard(const Tavrik::DataExtensions::IConfigsProvider& configs, IEnemySpawnerService& spawner,
                     BoardBounds& board, CameraController* camera, Tavrik::Services::IRngService& rng)
    : _configs(configs)
    , _spawner(spawner)
    , _board(board)
    , _camera(camera)
    , _rng(rng)
{}

std::optional<ScaledEnemyData> WaveBoard::ScaleEnemy(std::int32_t enemyId, const EnemyScaleFactors& stage,
                                                     const EnemyScaleFactors& wave) const
{
    std::optional<EnemyConfig> row;
    try
    {
        // A missing row can show up as an empty result or as KeyNotFoundError; both end as
        // nullopt.
        row = _configs.TryGetConfig<EnemyConfig>(enemyId);
    }
    catch (const Engine::KeyNotFoundError&)
    {}
    if (!row)
        return std::nullopt;
    return DifficultyScaler::ScaleEnemy(*row, stage, wave);
}

std::unique_ptr<Contracts::ISpawnPositions> WaveBoard::SpawnPattern(SpawnPatternType pattern)
{
    // The sequencer keeps references to the board and the random service, so it must not outlive
    // them.
    return std::make_unique<SpawnPatternSequencer>(pattern, _board, _rng);
}

Engine::Vector2 WaveBoard::RandomSpawnPosition()
{
    return _board.GetSpawnPosition(_rng);
}

Engine::Vector2 WaveBoard::AnchoredSpawnPosition(SpawnAnchor anchor)
{
    return _board.GetAnchoredSpawnPosition(anchor, _rng);
}

std::int32_t WaveBoard::SpawnEnemy(const ScaledEnemyData& data, Engine::Vector2 position, bool elite)
{
    auto enemy = _spawner.SpawnEnemy(data, position, true);
    // An id of 0 tells the caller that no enemy was spawned.
    if (!enemy)
        return 0;
    // The elite mark goes on the spawned enemy's model, so it can only follow the spawn.
    if (elite && enemy->Model())
        enemy->Model()->MarkElite();
    return enemy->InstanceId();
}

void WaveBoard::ApplySpawnRadius(float radius)
{
    // Zero or less restores the board's own radius, unlike WaveService::ApplyWaveOverrides, which
    // then keeps the current one.
    if (radius > 0.0f)
        _board.SetSpawnRadius(radius);
    else
        _board.ResetSpawnRadius();
}

void WaveBoard::ApplyZoom(float orthographicSize)
{
    if (!_camera)
        return;
    if (orthographicSize > 0.0f)
        _camera->ApplyOrthographicSize(orthographicSize);
    else
        _camera->ResetOrthographicSize();
}

} // namespace Quellmark
