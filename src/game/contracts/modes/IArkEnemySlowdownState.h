#pragma once

#include "framework/services/TypeKey.h"
#include "game/contracts/battle/IRunModeOverrides.h"

namespace Quellmark::Contracts {

// The growing enemy slowdown of an Ark module: the pace of every enemy, 1 without a slowdown, which the
// battle reads through its hook.
class IArkEnemySlowdownState : public IEnemyPace
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkEnemySlowdownState> Declared{"Quellmark.Contracts",
                                                                                        "IArkEnemySlowdownState"};

    virtual void SetReductionPercent(float percent) = 0;
    virtual void Reset() = 0;
};

} // namespace Quellmark::Contracts
