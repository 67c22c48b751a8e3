/*
 * Steers an enemy's heading through a state loop kept on its EnemyModel; positions are read here
 * but never changed. OnSpawn starts the loop in Eject, then Tick goes through Flying, Attacking
 * and Rotating and back to Flying, returning true only on the frame that enters Attacking. Tick
 * reads the phase, aim offset and evade sign that InitializeRuntimeVariety writes, so those must
 * be set before the flight begins. TurnTowards and RotateByDegrees do the turning itself.
 */
#include "game/battle/bosses/InterceptorBehavior.h"

#include "engine/core/Numbers.h"
#include "game/data/models/EnemyModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quellmark {

namespace {

// The smallest positive float, so a squared length below it can only be zero; as a lower bound it
// keeps a divisor from being zero.
constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
constexpr float RadiansToDegrees = 57.29578f;
constexpr float WeaveFrequency = 4.5f;
constexpr float WeaveAmplitude = 0.45f;
constexpr float FlyingTurnRateDeg = 360.0f;
constexpr float RotatingTurnRateDeg = 270.0f;

bool IsTiny(Engine::Vector2 vector)
{
    return vector.Length() <= Engine::Vector2::NormalizeEpsilon;
}

// The timer restarts with the state, so the durations in Tick count from entry. The weave reads
// the same timer and so begins at the enemy's own phase on each new approach.
void Enter(EnemyModel& model, InterceptorState state)
{
    model.InterceptorState = state;
    model.InterceptorTimer = 0.0f;
}

} // namespace

Engine::Vector2 InterceptorBehavior::CarrierEjectDirection(std::int32_t indexInBurst, std::int32_t totalInBurst,
                                                           Engine::Vector2 forward)
{
    if (forward.SqrLength() < Epsilon)
        forward = {-1.0f, 0.0f};
    forward = forward.Normalized();
    // Six in a burst make three pairs at 40, 55 and 70 degrees, the odd index of each pair
    // mirrored. With seven, index 6 gives t = 1.5, which is capped to 1 and shares the 70 degrees
    // of index 4. A single pair stays at 40, avoiding a division by zero.
    const std::int32_t pairs = std::max(1, totalInBurst / 2);
    const float t = pairs < 2 ? 0.0f : static_cast<float>(indexInBurst / 2) / static_cast<float>(pairs - 1);
    float angle = t < 0 ? EjectFanInnerAngleDeg
                        : EjectFanInnerAngleDeg + (EjectFanOuterAngleDeg - EjectFanInnerAngleDeg) * std::min(t, 1.0f);
    if (indexInBurst % 2 != 0)
        angle = -angle;
    const auto radians = angle / RadiansToDegrees;
    const Engine::Vector2 turned{forward.X * std::cos(radians) - forward.Y * std::sin(radians),
                                 forward.X * std::sin(radians) + forward.Y * std::cos(radians)};
    return IsTiny(turned) ? forward : turned.Normalized();
}

void InterceptorBehavior::InitializeRuntimeVariety(EnemyModel& model)
{
    constexpr float TwoPi = 6.2831855f;
    // Unsigned arithmetic wraps, so the product is well defined for any id, and the same id yields
    // the same flight.
    const std::uint32_t h = static_cast<std::uint32_t>(model.InstanceId) * 2654435761U;
    model.InterceptorPhase = static_cast<float>(h & 0xFFFFU) / 65535.0f * TwoPi;
    const float heading = static_cast<float>((h >> 8U) & 0xFFFFU) / 65535.0f * TwoPi;
    // The square root spreads the offsets evenly over the disc instead of crowding them at its
    // centre. Instance id 1 has upper bits 40503, giving 1.8 * sqrt(0.618), a radius of about
    // 1.42.
    const float radius = std::sqrt(static_cast<float>(h >> 16U) / 65535.0f) * LateralOffsetRadius;
    model.InterceptorLateralOffset = {radius * std::cos(heading), radius * std::sin(heading)};
    model.InterceptorEvadeSign = (model.InstanceId & 2) != 0 ? -1 : 1;
}

void InterceptorBehavior::OnSpawn(EnemyModel& model, Engine::Vector2 ejectDirection)
{
    Enter(model, InterceptorState::Eject);
    model.InterceptorDirection = IsTiny(ejectDirection) ? Engine::Vector2{1.0f, 0.0f} : ejectDirection.Normalized();
}

void InterceptorBehavior::EnterFlying(EnemyModel& model)
{
    Enter(model, InterceptorState::Flying);
}

bool InterceptorBehavior::Tick(EnemyModel& model, Engine::Vector2 currentPosition, Engine::Vector2 targetPosition,
                               float deltaTime)
{
    model.InterceptorTimer += deltaTime;
    switch (model.InterceptorState)
    {
    case InterceptorState::Eject:
        if (model.InterceptorTimer >= EjectDuration)
            EnterFlying(model);
        return false;
    case InterceptorState::Flying:
    {
        const float distance = Engine::Vector2::Distance(currentPosition, targetPosition);
        const float range = model.AttackRange;
        if (distance <= range)
        {
            Enter(model, InterceptorState::Attacking);
            return true;
        }
        // With range 2 and distance 5 the blend is 3 / 4, so three quarters of the offset applies.
        // It reaches zero at the range itself, where the enemy heads straight for the target.
        const float blend =
            range > 0.0f ? Engine::Clamp01((distance - range) / (LateralBlendRangeMultiplier * range)) : 1.0f;
        auto aim = targetPosition + model.InterceptorLateralOffset * blend - currentPosition;
        if (IsTiny(aim))
            return false;
        const auto u = aim.Normalized();
        const float weave = std::sin(model.InterceptorTimer * WeaveFrequency + model.InterceptorPhase) * WeaveAmplitude;
        // Adds a sideways part of at most 0.45 to the unit aim, swinging the wanted heading up to
        // about 24 degrees either way.
        const Engine::Vector2 desired{u.X - u.Y * weave, u.Y + u.X * weave};
        if (IsTiny(desired))
            return false;
        model.InterceptorDirection =
            TurnTowards(model.InterceptorDirection, desired.Normalized(), FlyingTurnRateDeg * deltaTime);
        return false;
    }
    case InterceptorState::Attacking:
        // Over the 0.8 second hold this veers about 96 degrees to the enemy's own side; a sign of
        // 0 flies straight on.
        if (model.InterceptorEvadeSign != 0)
            model.InterceptorDirection =
                RotateByDegrees(model.InterceptorDirection,
                                WingOverTurnRateDeg * deltaTime * static_cast<float>(model.InterceptorEvadeSign));
        if (model.InterceptorTimer >= AttackHoldDuration)
            Enter(model, InterceptorState::Rotating);
        return false;
    case InterceptorState::Rotating:
    default:
    {
        const auto aim = targetPosition + model.InterceptorLateralOffset - currentPosition;
        if (IsTiny(aim))
        {
            EnterFlying(model);
            return false;
        }
        const auto u = aim.Normalized();
        model.InterceptorDirection = TurnTowards(model.InterceptorDirection, u, RotatingTurnRateDeg * deltaTime);
        // A dot of 0.995 means within about 5.7 degrees of the aim. The timeout ends the turn even
        // if the enemy keeps circling without lining up.
        if (Engine::Vector2::Dot(u, model.InterceptorDirection) >= RotationDoneDot ||
            model.InterceptorTimer >= RotationTimeout)
            EnterFlying(model);
        return false;
    }
    }
}

Engine::Vector2 InterceptorBehavior::TurnTowards(Engine::Vector2 current, Engine::Vector2 desired, float maxStepDeg)
{
    if (IsTiny(current))
        return desired;
    // Returning early also keeps the lower bound of the final clamp from exceeding its upper one.
    if (maxStepDeg <= 0.0f || IsTiny(desired))
        return current;
    const float lengths = current.SqrLength() * desired.SqrLength();
    float angle = 0.0f;
    if (lengths >= 1e-30f)
    {
        // Rounding can push the quotient just past 1, for which acos would return NaN.
        const float cosine = std::clamp(Engine::Vector2::Dot(current, desired) / std::sqrt(lengths), -1.0f, 1.0f);
        angle = std::acos(cosine) * RadiansToDegrees;
        if (Engine::Vector2::Cross(current, desired) < 0.0f)
            angle = -angle;
    }
    return RotateByDegrees(current, std::clamp(angle, -maxStepDeg, maxStepDeg));
}

Engine::Vector2 InterceptorBehavior::RotateByDegrees(Engine::Vector2 vector, float degrees)
{
    if (IsTiny(vector))
        return vector;
    const auto rotated = vector.Rotated(degrees);
    return IsTiny(rotated) ? vector : rotated.Normalized();
}

float InterceptorBehavior::GuidedMissileTurnStepDeg(float distanceToTarget, float effectiveSpeed, float deltaTime)
{
    // The turn rate of a circle whose radius is 0.6 of the distance, so the missile turns harder
    // as it closes in. Speed 3 at distance 5 gives 3 / 3 = 1 radian, or about 57 degrees, per
    // second. At distance zero the clamp yields the maximum rate.
    const float rate =
        effectiveSpeed / std::max(distanceToTarget * GuidedMissileTurnRadiusRatio, Epsilon) * RadiansToDegrees;
    return std::clamp(rate, GuidedMissileTurnRateDegMin, GuidedMissileTurnRateDegMax) * deltaTime;
}

} // namespace Quellmark
