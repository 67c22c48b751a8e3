#pragma once

#include "game/contracts/modes/IArkEnemySlowdownState.h"

namespace Quellmark::Modes {

// The factor by which a slowdown module holds back every enemy's movement and attack timer.
class ArkEnemySlowdownState final : public Contracts::IArkEnemySlowdownState
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkEnemySlowdownState> Declared{"Quellmark.Modes",
                                                                                       "ArkEnemySlowdownState"};
    static constexpr float MaxReductionPercent = 99.0f;

    float SpeedMultiplier() const override { return _speedMultiplier; }
    void SetReductionPercent(float percent) override;
    void Reset() override { _speedMultiplier = 1.0f; }

private:
    float _speedMultiplier = 1.0f;
};

} // namespace Quellmark::Modes
