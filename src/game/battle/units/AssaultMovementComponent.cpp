/*
 * Runs a three-state pursuit: Idle looks for a target, Chase closes in and holds, Return walks
 * home while still looking. ResetTo sets the home position that retreating and returning steer by,
 * and Tick then advances one state step per call. NotifyAttacked and ForceTarget act between ticks
 * by changing the target state that the next chase step reads. The holding flag ties the chase
 * together: it is set on arrival and cleared when the target is replaced or leaves skill range, or
 * when the unit retreats.
 */
#include "game/battle/units/AssaultMovementComponent.h"

#include "engine/scene/SceneObject.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/skills/patterns/TargetSelector.h"
#include "game/battle/units/UnitFacade.h"

#include <algorithm>
#include <cmath>

namespace Quellmark {
namespace {

Engine::Vector3 ToVector3(Engine::Vector2 v)
{
    return {v.X, v.Y, 0};
}

// Catches a target that is still alive but no longer among the candidates passed to this tick.
bool IsListed(const std::vector<Engine::Handle<EnemyFacade>>& enemies, const Engine::Handle<EnemyFacade>& enemy)
{
    return std::find(enemies.begin(), enemies.end(), enemy) != enemies.end();
}

} // namespace

void AssaultMovementComponent::Awake()
{
    _facade = Owner().GetComponent<UnitFacade>();
}

void AssaultMovementComponent::SetApproachRatio(float ratio)
{
    // The upper limit keeps the stopping distance within skill range; beyond it, a unit would stop
    // where its hold is dropped again on the next tick.
    _approachRatio = std::clamp(ratio, 0.1f, 1.0f);
}

void AssaultMovementComponent::ResetTo(Engine::Vector3 home)
{
    _home = home;
    Owner().Transform().SetPosition(home);
    _state = State::Idle;
    _currentTarget = {};
    _lastAttackedTarget = {};
    _holdingAttackPosition = false;
    _retargetPending = false;
    // No list has a size of -1, so the first chase step with a valid target under a strategy other
    // than Nearest searches again.
    _lastRetargetEnemyCount = -1;
    _sidestepSign = 1;
}

void AssaultMovementComponent::NotifyAttacked(const Engine::Handle<EnemyFacade>& target)
{
    // Only records the strike; the change of target waits for the next chase step that is not
    // locked.
    _lastAttackedTarget = target;
    _retargetPending = true;
}

void AssaultMovementComponent::ForceTarget(const Engine::Handle<EnemyFacade>& target)
{
    if (!target || !target->IsAlive())
        return;
    _currentTarget = target;
    _holdingAttackPosition = false;
    // Drops a pending rotation, so that the next chase step does not swap the forced target away.
    _retargetPending = false;
    _state = State::Chase;
}

Engine::Handle<EnemyFacade> AssaultMovementComponent::SelectTarget(const EnemyList& enemies, float range) const
{
    const auto position = Position();
    const Engine::Vector2 origin{position.X, position.Y};
    switch (TargetStrategy)
    {
    case AssaultTargetStrategy::HighestMaxHp:
        // This strategy takes no range, so it can pick an enemy beyond the one passed in.
        return TargetSelector::SelectHighestHpEnemy(enemies, CanDetectStealth, CanAttackAir);
    case AssaultTargetStrategy::BunkerNearest:
        // Distance is measured from the bunker here, not from the unit.
        return TargetSelector::SelectNearestEnemy(BunkerPosition, enemies, range, {}, CanDetectStealth, CanAttackAir);
    case AssaultTargetStrategy::Densest:
        return TargetSelector::SelectDensestEnemy(origin, enemies, range, TargetSelector::UnitClusterRadius,
                                                  CanDetectStealth, CanAttackAir);
    case AssaultTargetStrategy::Nearest:
    default: return TargetSelector::SelectNearestEnemy(origin, enemies, range, {}, CanDetectStealth, CanAttackAir);
    }
}

void AssaultMovementComponent::Tick(float deltaTime, const EnemyList& enemies, float detectRange, float skillRange,
                                    float moveSpeed, bool movementLocked)
{
    // Returns before the state step, so a locked unit keeps its target and any pending rotation
    // until it is released.
    if (movementLocked)
        return;
    switch (_state)
    {
    case State::Idle: IdleStep(enemies, detectRange); break;
    case State::Chase: ChaseStep(deltaTime, enemies, detectRange, skillRange, moveSpeed); break;
    case State::Return: ReturnStep(deltaTime, enemies, detectRange, moveSpeed); break;
    }
}

void AssaultMovementComponent::IdleStep(const EnemyList& enemies, float detectRange)
{
    if (enemies.empty() || detectRange <= 0)
        return;
    if (auto target = SelectTarget(enemies, detectRange))
    {
        _currentTarget = target;
        _state = State::Chase;
    }
}

void AssaultMovementComponent::ChaseStep(float deltaTime, const EnemyList& enemies, float detectRange, float skillRange,
                                         float moveSpeed)
{
    const bool valid = _currentTarget && _currentTarget->IsAlive() && IsListed(enemies, _currentTarget);
    if (!valid)
    {
        _currentTarget = detectRange > 0 ? SelectTarget(enemies, detectRange) : Engine::Handle<EnemyFacade>();
        _holdingAttackPosition = false;
        if (!_currentTarget)
        {
            _retargetPending = false;
            _state = State::Return;
            return;
        }
    }
    else if (TargetStrategy != AssaultTargetStrategy::Nearest)
    {
        // Strategies other than Nearest search again only when the number of candidates changes,
        // which spares a full selection on each tick.
        const auto count = static_cast<std::int32_t>(enemies.size());
        if (count != _lastRetargetEnemyCount)
        {
            _lastRetargetEnemyCount = count;
            if (auto found = SelectTarget(enemies, detectRange); found && found != _currentTarget)
            {
                _currentTarget = found;
                _holdingAttackPosition = false;
            }
        }
    }
    else if (_retargetPending)
        RotateTarget(enemies, skillRange);
    // A rotation request lasts for one chase step, whether or not it was used.
    _retargetPending = false;

    const auto target = _currentTarget->Position();
    const auto position = Position();
    const Engine::Vector3 v = ToVector3(target) - position;
    // While the skill charges the unit backs off but stays in Chase with its target. Clearing the
    // hold makes it approach afresh once the skill is ready.
    if (RetreatWhileSkillCharging && !SkillReady && moveSpeed > 0)
    {
        RetreatStep(deltaTime, v, moveSpeed);
        _holdingAttackPosition = false;
        return;
    }
    // Stopping and holding use different distances: with a ratio of 0.8 and a skill range of 5,
    // the unit stops at 4 but holds until the target is beyond 5. The gap keeps small enemy
    // movements from restarting the walk.
    const float stopDistance = _approachRatio * skillRange;
    const float sqrDistance = v.SqrLength();
    if (_holdingAttackPosition)
    {
        if (sqrDistance <= skillRange * skillRange)
        {
            Face(v.X);
            return;
        }
        _holdingAttackPosition = false;
    }
    // True when the target is more above or below than beside, such as 1 across and 3 up. Tested
    // before the plain stopping distance, so even a unit that is close enough moves to the side
    // first.
    if (SidestepFromVerticalAngle && std::fabs(v.X) < std::fabs(v.Y))
    {
        SidestepStep(deltaTime, v, stopDistance, skillRange, moveSpeed);
        return;
    }
    if (sqrDistance <= stopDistance * stopDistance)
    {
        _holdingAttackPosition = true;
        Face(v.X);
        return;
    }
    if (moveSpeed <= 0)
        return;
    const float distance = std::sqrt(sqrDistance);
    // The cap prevents overshooting: at distance 4.1 with a stopping distance of 4, a possible
    // step of 0.3 becomes 0.1.
    const float step = std::min(deltaTime * moveSpeed, distance - stopDistance);
    MoveBy(v * (1 / distance), step);
    // A step that ends at the stopping distance holds there, even where rounding leaves it a hair short.
    if (step >= distance - stopDistance)
        _holdingAttackPosition = true;
    Face(v.X);
    PlayMove();
}

void AssaultMovementComponent::RotateTarget(const EnemyList& enemies, float skillRange)
{
    if (!AvoidLastAttackedTarget || _currentTarget != _lastAttackedTarget)
        return;
    const auto position = Position();
    // Searches within skill range, so a holding unit can take the new target from where it stands.
    // With no other enemy there, the old target stays.
    if (auto other = TargetSelector::SelectNearestEnemy({position.X, position.Y}, enemies, skillRange,
                                                        _lastAttackedTarget, CanDetectStealth, CanAttackAir))
        _currentTarget = other;
}

void AssaultMovementComponent::SidestepStep(float deltaTime, Engine::Vector3 toTarget, float stopDistance,
                                            float skillRange, float moveSpeed)
{
    const auto position = Position();
    const auto target = _currentTarget->Position();
    // Inside the deadzone the previous side is kept, so a unit almost straight above its target
    // does not flip between left and right.
    if (std::fabs(position.X - target.X) > SidestepSignDeadzoneX)
        _sidestepSign = position.X >= target.X ? 1.0f : -1.0f;
    // The slot lies level with the target, on the unit's side: target X 3, stopping distance 4 and
    // unit X 2.5 give a slot at X -1.
    const Engine::Vector3 slot{target.X + _sidestepSign * stopDistance, target.Y, 0};
    const Engine::Vector3 toSlot = slot - position;
    const bool inSkillRange = toTarget.SqrLength() <= skillRange * skillRange;
    if (toSlot.SqrLength() <= HomeReachedEpsilonSqr && inSkillRange)
    {
        _holdingAttackPosition = true;
        Face(toTarget.X);
        return;
    }
    if (moveSpeed <= 0)
        return;
    const float step = deltaTime * moveSpeed;
    const float distance = toSlot.Length();
    if (step < distance)
    {
        MoveBy(toSlot * (1 / distance), step);
        Face(toSlot.X);
        PlayMove();
        return;
    }
    Owner().Transform().SetPosition(slot);
    // The range was measured before this move, so a unit that was outside it begins its hold on a
    // later tick.
    if (inSkillRange)
        _holdingAttackPosition = true;
    Face(toTarget.X);
}

void AssaultMovementComponent::RetreatStep(float deltaTime, Engine::Vector3 toTarget, float moveSpeed)
{
    const auto position = Position();
    const Engine::Vector3 toHome = _home - position;
    // The limit is a squared distance: 0.01 means within 0.1 of home. Snapping then removes the
    // remainder, and the unit waits facing the enemy.
    if (toHome.SqrLength() <= HomeReachedEpsilonSqr)
    {
        Owner().Transform().SetPosition(_home);
        Face(toTarget.X);
        if (_facade)
            _facade->PlayIdle();
        return;
    }
    const float distance = toHome.Length();
    MoveBy(toHome * (1 / distance), std::min(moveSpeed * RetreatMoveSpeedRatio * deltaTime, distance));
    Face(toHome.X);
    PlayMove();
}

void AssaultMovementComponent::ReturnStep(float deltaTime, const EnemyList& enemies, float detectRange, float moveSpeed)
{
    // Looks for enemies before walking, so a new target interrupts the way home; the chase itself
    // starts on the next tick.
    if (!enemies.empty() && detectRange > 0)
        if (auto target = SelectTarget(enemies, detectRange))
        {
            _currentTarget = target;
            _state = State::Chase;
            return;
        }
    const auto position = Position();
    const Engine::Vector3 toHome = _home - position;
    if (toHome.SqrLength() <= HomeReachedEpsilonSqr)
    {
        Owner().Transform().SetPosition(_home);
        _state = State::Idle;
        return;
    }
    if (moveSpeed <= 0)
        return;
    const float distance = toHome.Length();
    // Capped at the remaining distance, so a long frame cannot carry the unit past home.
    MoveBy(toHome * (1 / distance), std::min(deltaTime * moveSpeed, distance));
    Face(toHome.X);
    PlayMove();
}

Engine::Vector3 AssaultMovementComponent::Position() const
{
    return Owner().Transform().Position();
}

void AssaultMovementComponent::MoveBy(Engine::Vector3 direction, float step)
{
    // The direction must have length 1 for the step to be the distance covered.
    Owner().Transform().SetPosition(Position() + direction * step);
}

void AssaultMovementComponent::Face(float dirX)
{
    // The facade is optional: without one the unit still moves, but does not turn or animate.
    if (_facade)
        _facade->SetFacingDirection(dirX);
}

void AssaultMovementComponent::PlayMove()
{
    if (_facade)
        _facade->PlayMove();
}

} // namespace Quellmark
