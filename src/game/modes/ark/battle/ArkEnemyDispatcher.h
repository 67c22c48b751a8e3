#pragma once

#include "framework/FrameworkForward.h"

#include <cstdint>
#include <unordered_set>

namespace Quellmark {
class GameSessionModel;
struct ScaledEnemyData;
namespace Contracts {
class ISpawnPositions;
class IWaveBoard;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Modes {

// Places the enemies of an Ark stage and keeps the wave's live-enemy and live-boss counters exact for
// the enemies it placed itself: a death it did not place never lowers them.
class ArkEnemyDispatcher final
{
public:
    ArkEnemyDispatcher(Contracts::IWaveBoard& board, Tavrik::Services::IMessageBrokerService& messageBroker,
                       GameSessionModel& gameSession);

    // A boss at its anchor, else the pattern's next point, else a random spawn point. False when the
    // board placed nothing.
    bool Spawn(const ScaledEnemyData& data, Contracts::ISpawnPositions* pattern, bool markElite);
    // Answers whether the enemy was one of the dispatcher's.
    bool TryRelease(std::int32_t instanceId, bool isBoss);
    // Forgets the placed enemies; the counters stay.
    void Clear() { _liveIds.clear(); }

private:
    Contracts::IWaveBoard& _board;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    GameSessionModel& _gameSession;
    std::unordered_set<std::int32_t> _liveIds;
};

} // namespace Quellmark::Modes
