#pragma once

#include "framework/services/TypeKey.h"

namespace Quellmark::Contracts {

// The growing enemy slowdown of an Ark module: a factor on every enemy's movement and attack timer.
class IArkEnemySlowdownState
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkEnemySlowdownState> Declared{"Quellmark.Contracts",
                                                                                        "IArkEnemySlowdownState"};

    virtual ~IArkEnemySlowdownState() = default;

    // 1 without a slowdown.
    virtual float SpeedMultiplier() const = 0;
    virtual void SetReductionPercent(float percent) = 0;
    virtual void Reset() = 0;
};

} // namespace Quellmark::Contracts
