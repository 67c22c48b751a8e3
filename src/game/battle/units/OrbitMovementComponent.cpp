/*
 * Each unlocked tick moves the unit in one of two ways. While orbiting, it drops its target and
 * takes the next point that CarrierOrbitBehavior computes around the bunker centre; while roaming,
 * it keeps or picks a target and walks until that target is within skill range. Both ways report
 * facing and animation to the facade, and still move the unit without one.
 */
#include "game/battle/units/OrbitMovementComponent.h"

#include "engine/scene/SceneObject.h"
#include "game/battle/bosses/CarrierOrbitBehavior.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/skills/patterns/TargetSelector.h"
#include "game/battle/units/UnitFacade.h"

#include <algorithm>
#include <limits>

namespace Quellmark {

void OrbitMovementComponent::Awake()
{
    _facade = Owner().GetComponent<UnitFacade>();
}

void OrbitMovementComponent::ResetTo(Engine::Vector3 home)
{
    // The bunker centre and the stealth and air flags survive a reset.
    Owner().Transform().SetPosition(home);
    _currentTarget = {};
    _freeRoam = false;
}

void OrbitMovementComponent::Tick(float deltaTime, const std::vector<Engine::Handle<EnemyFacade>>& enemies,
                                  float detectRange, float skillRange, float moveSpeed, bool movementLocked)
{
    // Returning before anything else leaves the current target in place through a lock.
    if (movementLocked)
        return;
    if (_freeRoam)
    {
        Roam(deltaTime, enemies, skillRange, moveSpeed);
        return;
    }
    _currentTarget = {};
    Orbit(deltaTime, detectRange, moveSpeed);
}

void OrbitMovementComponent::Orbit(float deltaTime, float radius, float moveSpeed)
{
    auto& transform = Owner().Transform();
    const auto position = transform.Position();
    const Engine::Vector2 from{position.X, position.Y};
    const auto next = CarrierOrbitBehavior::ComputeNextPosition(from, _bunkerCenter, radius, moveSpeed, deltaTime);
    transform.SetPosition({next.X, next.Y, 0});
    if (!_facade)
        return;
    // On the circle a clockwise run goes right above the centre and left below it.
    if ((next - _bunkerCenter).Length() <= radius + OrbitBandTolerance)
        _facade->SetFacingDirection(next.Y - _bunkerCenter.Y);
    else
        _facade->SetFacingDirection(next.X - from.X);
    _facade->PlayMove();
}

void OrbitMovementComponent::Roam(float deltaTime, const std::vector<Engine::Handle<EnemyFacade>>& enemies,
                                  float skillRange, float moveSpeed)
{
    // A target is kept while it lives and stays in the list, so a stronger enemy that turns up
    // later does not draw the unit away.
    const bool keep = _currentTarget && _currentTarget->IsAlive() &&
                      std::find(enemies.begin(), enemies.end(), _currentTarget) != enemies.end();
    auto& transform = Owner().Transform();
    const auto position = transform.Position();
    if (!keep)
    {
        _currentTarget = {};
        if (!enemies.empty())
            _currentTarget = TargetSelector::SelectHighestHpEnemy({position.X, position.Y}, enemies,
                                                                  std::numeric_limits<float>::infinity(),
                                                                  _canDetectStealth, _canAttackAir);
    }
    if (!_currentTarget)
    {
        if (_facade)
            _facade->PlayIdle();
        return;
    }
    const auto target = _currentTarget->Position();
    const Engine::Vector3 d{target.X - position.X, target.Y - position.Y, -position.Z};
    const float distance = d.Length();
    if (moveSpeed > 0 && distance > skillRange)
    {
        // The step stops at the edge of skill range. With range 3, speed 4 and a tick of 0.1, a
        // target 5 away gives a step of 0.4, and one 3.2 away only 0.2.
        const float step = std::min(moveSpeed * deltaTime, distance - skillRange);
        transform.SetPosition(position + d * (step / distance));
        if (_facade)
        {
            _facade->SetFacingDirection(d.X / distance);
            _facade->PlayMove();
        }
        return;
    }
    // Within range, or with no speed, the unit only turns; the running animation is left alone.
    if (_facade)
        _facade->SetFacingDirection(d.X);
}

} // namespace Quellmark
