#pragma once

#include "engine/core/Vector2.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/battle/IWaveBoard.h"
#include "game/data/types/EnemyTypes.h"

#include <array>
#include <cstdint>

namespace Quellmark {

class BoardBounds;

// Where the next enemy of one spawn stream enters: a point of the spawn circle chosen by the wave's
// pattern. Angles are in degrees, counter-clockwise from the right of the bunker. Each stream has its
// own sequencer, so each starts at its first position with a new base angle.
class SpawnPatternSequencer final : public Contracts::ISpawnPositions
{
public:
    static constexpr float RotationStepDegrees = 15.0f;
    static constexpr float TaegeukStepDegrees = 12.0f;
    static constexpr float GoldenAngleDegrees = 137.50777f;
    static constexpr float PendulumStepDegrees = 15.0f;
    static constexpr float PincerJitterDegrees = 20.0f;
    static constexpr std::int32_t ClusterSize = 5;
    static constexpr float ClusterSpreadDegrees = 18.0f;
    static constexpr float GateJitterDegrees = 10.0f;
    static constexpr std::array<float, 4> CrossAngles{90.0f, 0.0f, 270.0f, 180.0f};
    static constexpr std::array<float, 4> DiagonalAngles{45.0f, 315.0f, 225.0f, 135.0f};

    SpawnPatternSequencer(SpawnPatternType pattern, const BoardBounds& boardBounds,
                          Tavrik::Services::IRngService& rngService);

    Engine::Vector2 NextPosition() override;

private:
    float BaseAngle();
    float RandomAngle(float low, float high);
    Engine::Vector2 OnSpawnCircle(float angleDeg) const;

    SpawnPatternType _pattern;
    const BoardBounds& _boardBounds;
    Tavrik::Services::IRngService& _rngService;
    std::int32_t _index = 0;
    float _baseAngle = 0.0f;
    bool _baseAngleResolved = false;
};

} // namespace Quellmark
