#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>

// What the damage pipeline asks of the enemies' own skills: whether an evasion field makes a hit miss,
// and how much of a hit a shield takes.

namespace Quellmark {
class EnemyModel;
}

namespace Quellmark::Contracts {

class IEnemyEvasionQuery
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IEnemyEvasionQuery> Declared{"Quellmark.Contracts",
                                                                                    "IEnemyEvasionQuery"};

    virtual ~IEnemyEvasionQuery() = default;

    // True when the hit on the target is evaded.
    virtual bool TryEvade(EnemyModel& target) = 0;
};

class IEnemyShieldQuery
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IEnemyShieldQuery> Declared{"Quellmark.Contracts",
                                                                                   "IEnemyShieldQuery"};

    virtual ~IEnemyShieldQuery() = default;

    // The damage that passes the target's shield, which loses what it absorbs; all of it without a live
    // shield.
    virtual std::int32_t AbsorbDamage(EnemyModel& target, std::int32_t damage) = 0;
    // Empties a live shield and shows the break label; true when there was one.
    virtual bool TryBreakShield(EnemyModel& target) = 0;
    virtual bool HasShield(EnemyModel& target) = 0;
};

} // namespace Quellmark::Contracts
