/*
 * Copies an enemy's identifying fields into plain records, so a receiver of a death or a bunker
 * hit needs no access to the enemy model.
 */
#include "game/data/messages/BattleMessages.h"

#include "game/data/models/EnemyModel.h"
#include "game/data/types/BunkerAttackerInfo.h"

namespace Quellmark {

// The mineral reward is copied whatever isActualKill says, so a hearer that counts real kills
// alone has to test the flag.
EnemyDiedMessage EnemyDiedMessage::From(const EnemyModel& enemy, bool isActualKill)
{
    return EnemyDiedMessage{
        .ConfigId = enemy.ConfigId,
        .MineralReward = enemy.MineralReward,
        .InstanceId = enemy.InstanceId,
        .IsBoss = enemy.IsBoss,
        .IsActualKill = isActualKill,
    };
}

BunkerAttackerInfo BunkerAttackerInfo::From(const EnemyModel& enemy, BunkerHitKind hitKind)
{
    return BunkerAttackerInfo{
        .ConfigId = enemy.ConfigId,
        .InstanceId = enemy.InstanceId,
        .IsBoss = enemy.IsBoss,
        .HitKind = hitKind,
    };
}

} // namespace Quellmark
