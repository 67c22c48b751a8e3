#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "game/battle/units/IUnitMovement.h"

#include <cstdint>

namespace Quellmark {

class UnitFacade;

// How an assault unit picks whom to chase.
enum class AssaultTargetStrategy : std::int32_t
{
    Nearest = 0,
    HighestMaxHp = 1,
    BunkerNearest = 2,
    Densest = 3,
};

// The movement of a unit that leaves its post to fight: it picks an enemy by its strategy, walks to a
// stopping distance from it, holds while the enemy stays in skill range, and walks home when nothing is
// left in detection range. It only moves, faces and animates; the unit service decides when to strike.
class AssaultMovementComponent final : public Engine::Component, public IUnitMovement
{
public:
    enum class State : std::int32_t
    {
        Idle = 0,
        Chase = 1,
        Return = 2,
    };

    static constexpr float HomeReachedEpsilonSqr = 0.01f;
    static constexpr float SidestepSignDeadzoneX = 0.05f;
    static constexpr float RetreatMoveSpeedRatio = 0.5f;

    AssaultTargetStrategy TargetStrategy = AssaultTargetStrategy::Nearest;
    bool CanDetectStealth = false;
    bool CanAttackAir = false;
    Engine::Vector2 BunkerPosition;
    bool RetreatWhileSkillCharging = false;
    bool SkillReady = true;
    bool AvoidLastAttackedTarget = false;
    bool SidestepFromVerticalAngle = false;

    float ApproachRatio() const { return _approachRatio; }
    // Clamped to 0.1..1.
    void SetApproachRatio(float ratio);
    State CurrentState() const { return _state; }
    const Engine::Handle<EnemyFacade>& CurrentTarget() const { return _currentTarget; }

    void ResetTo(Engine::Vector3 home) override;
    void Tick(float deltaTime, const std::vector<Engine::Handle<EnemyFacade>>& enemies, float detectRange,
              float skillRange, float moveSpeed, bool movementLocked) override;
    void NotifyAttacked(const Engine::Handle<EnemyFacade>& target);
    void ForceTarget(const Engine::Handle<EnemyFacade>& target);

protected:
    void Awake() override;

private:
    using EnemyList = std::vector<Engine::Handle<EnemyFacade>>;

    Engine::Handle<EnemyFacade> SelectTarget(const EnemyList& enemies, float range) const;
    void IdleStep(const EnemyList& enemies, float detectRange);
    void ChaseStep(float deltaTime, const EnemyList& enemies, float detectRange, float skillRange, float moveSpeed);
    void RotateTarget(const EnemyList& enemies, float skillRange);
    void SidestepStep(float deltaTime, Engine::Vector3 toTarget, float stopDistance, float skillRange, float moveSpeed);
    void RetreatStep(float deltaTime, Engine::Vector3 toTarget, float moveSpeed);
    void ReturnStep(float deltaTime, const EnemyList& enemies, float detectRange, float moveSpeed);
    Engine::Vector3 Position() const;
    void MoveBy(Engine::Vector3 direction, float step);
    void Face(float dirX);
    void PlayMove();

    State _state = State::Idle;
    Engine::Vector3 _home;
    Engine::Handle<EnemyFacade> _currentTarget;
    Engine::Handle<EnemyFacade> _lastAttackedTarget;
    Engine::Handle<UnitFacade> _facade;
    float _approachRatio = 1;
    float _sidestepSign = 1;
    bool _holdingAttackPosition = false;
    bool _retargetPending = false;
    std::int32_t _lastRetargetEnemyCount = -1;
};

} // namespace Quellmark
