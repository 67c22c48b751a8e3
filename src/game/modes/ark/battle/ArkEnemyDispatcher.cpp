/*
 * Spawns enemies through the wave board and remembers their instance ids, so that a release lowers
 * the live counters only for an id that a spawn raised them for.
 */
#include "game/modes/ark/battle/ArkEnemyDispatcher.h"

#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/battle/IWaveBoard.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/spawn/EnemySpawnRecords.h"

namespace Quellmark::Modes {

ArkEnemyDispatcher::ArkEnemyDispatcher(Contracts::IWaveBoard& board,
                                       Tavrik::Services::IMessageBrokerService& messageBroker,
                                       GameSessionModel& gameSession)
    : _board(board)
    , _messageBroker(messageBroker)
    , _gameSession(gameSession)
{}

bool ArkEnemyDispatcher::Spawn(const ScaledEnemyData& data, Contracts::ISpawnPositions* pattern, bool markElite)
{
    // A boss does not take a point from the pattern, so the next ordinary enemy still gets it.
    const auto position = data.IsBoss ? _board.AnchoredSpawnPosition(data.SpawnAnchor)
                          : pattern   ? pattern->NextPosition()
                                      : _board.RandomSpawnPosition();
    const auto instanceId = _board.SpawnEnemy(data, position, markElite);
    // Id 0 means nothing was placed, so no counter may move.
    if (instanceId == 0)
        return false;
    auto& wave = _gameSession.Wave();
    ++wave.EnemiesSpawned;
    wave.IncrementEnemiesAlive();
    _liveIds.insert(instanceId);
    if (data.IsBoss)
    {
        wave.IncrementBossesAlive();
        // Sent after the counters are raised, so a handler already sees this boss counted.
        _messageBroker.Publish(BossSpawnedMessage{.EnemyConfigId = data.ConfigId, .InstanceId = instanceId});
    }
    return true;
}

bool ArkEnemyDispatcher::TryRelease(std::int32_t instanceId, bool isBoss)
{
    // Erasing the id makes a second report of the same death return false. The caller's isBoss
    // must match the spawned data, or the boss counter drifts.
    if (_liveIds.erase(instanceId) == 0)
        return false;
    auto& wave = _gameSession.Wave();
    wave.DecrementEnemiesAlive();
    if (isBoss)
        wave.DecrementBossesAlive();
    return true;
}

} // namespace Quellmark::Modes
