/*
 * Produces the entry points of one spawn stream, one per call. NextPosition takes the running
 * index, turns it into an angle by the pattern's rule, and OnSpawnCircle turns the angle into a
 * point. Patterns differ in what they draw at random: some nothing, some one base angle for the
 * whole stream, some a new jitter for each enemy. The Random pattern leaves the choice to the
 * board.
 */
#include "game/battle/waves/SpawnPatternSequencer.h"

#include "framework/services/IRngService.h"
#include "game/battle/board/BoardBounds.h"

#include <cmath>

namespace Quellmark {

namespace {
constexpr float DegreesToRadians = 0.017453292f;
}

SpawnPatternSequencer::SpawnPatternSequencer(SpawnPatternType pattern, const BoardBounds& boardBounds,
                                             Tavrik::Services::IRngService& rngService)
    : _pattern(pattern)
    , _boardBounds(boardBounds)
    , _rngService(rngService)
{}

Engine::Vector2 SpawnPatternSequencer::NextPosition()
{
    const std::int32_t i = _index++;
    const float step = static_cast<float>(i);
    switch (_pattern)
    {
    case SpawnPatternType::Clockwise: return OnSpawnCircle(BaseAngle() - RotationStepDegrees * step);
    case SpawnPatternType::CounterClockwise: return OnSpawnCircle(BaseAngle() + RotationStepDegrees * step);
    case SpawnPatternType::Taegeuk:
        // Two arms on opposite sides, both turning clockwise by a step per pair: 90, 270, 78, 258,
        // 66 and so on.
        return OnSpawnCircle((i % 2 == 0 ? 90.0f : 270.0f) + static_cast<float>(i / 2) * -TaegeukStepDegrees);
    case SpawnPatternType::Cross: return OnSpawnCircle(CrossAngles[static_cast<std::size_t>(i % 4)]);
    case SpawnPatternType::DiagonalCross: return OnSpawnCircle(DiagonalAngles[static_cast<std::size_t>(i % 4)]);
    case SpawnPatternType::PincerHorizontal:
        return OnSpawnCircle((i % 2 == 0 ? 0.0f : 180.0f) + RandomAngle(-PincerJitterDegrees, PincerJitterDegrees));
    case SpawnPatternType::PincerVertical:
        return OnSpawnCircle((i % 2 == 0 ? 90.0f : 270.0f) + RandomAngle(-PincerJitterDegrees, PincerJitterDegrees));
    case SpawnPatternType::GoldenSpiral: return OnSpawnCircle(BaseAngle() - GoldenAngleDegrees * step);
    case SpawnPatternType::Pendulum:
    {
        // Swings over the upper half of the circle: index 0 gives 180 degrees, index 12 gives 0,
        // and index 24 is back at 180.
        float swing = std::fmod(PendulumStepDegrees * step, 360.0f);
        if (swing < 0.0f)
            swing += 360.0f;
        return OnSpawnCircle(std::abs(swing - 180.0f));
    }
    case SpawnPatternType::Cluster:
        // Each group of five gets a new centre angle, written straight to _baseAngle; BaseAngle()
        // would keep the first one for the whole stream.
        if (i % ClusterSize == 0)
            _baseAngle = RandomAngle(0.0f, 360.0f);
        return OnSpawnCircle(_baseAngle + RandomAngle(-ClusterSpreadDegrees, ClusterSpreadDegrees));
    case SpawnPatternType::Gate: return OnSpawnCircle(BaseAngle() + RandomAngle(-GateJitterDegrees, GateJitterDegrees));
    case SpawnPatternType::Random:
    default: return _boardBounds.GetSpawnPosition(_rngService);
    }
}

float SpawnPatternSequencer::BaseAngle()
{
    if (!_baseAngleResolved)
    {
        // Drawn on first use, so patterns without a base angle take nothing from the random
        // sequence.
        _baseAngle = RandomAngle(0.0f, 360.0f);
        _baseAngleResolved = true;
    }
    return _baseAngle;
}

float SpawnPatternSequencer::RandomAngle(float low, float high)
{
    return static_cast<float>(_rngService.Range(low, high, true));
}

Engine::Vector2 SpawnPatternSequencer::OnSpawnCircle(float angleDeg) const
{
    const float radians = angleDeg * DegreesToRadians;
    // Radius and centre are read on each call, so a stream still spawning follows a changed spawn
    // radius.
    const float radius = _boardBounds.EnemySpawnRadius();
    const auto center = _boardBounds.PlayerPosition();
    return {center.X + std::cos(radians) * radius, center.Y + std::sin(radians) * radius};
}

} // namespace Quellmark
