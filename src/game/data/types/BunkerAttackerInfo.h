#pragma once

#include "game/data/types/CombatTypes.h"

#include <cstdint>

namespace Quellmark {

class EnemyModel;

// Who hit the bunker, carried with every enemy attack on it into the damage pipeline and the bunker
// damage log.
struct BunkerAttackerInfo
{
    // The attacker's enemy config id.
    std::int32_t ConfigId = 0;
    std::int32_t InstanceId = 0;
    bool IsBoss = false;
    BunkerHitKind HitKind = BunkerHitKind::Unknown;

    // The attacker's ids and boss flag, with the kind of hit.
    static BunkerAttackerInfo From(const EnemyModel& enemy, BunkerHitKind hitKind);

    bool operator==(const BunkerAttackerInfo&) const = default;
};

} // namespace Quellmark
