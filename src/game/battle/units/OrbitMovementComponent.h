/*
 * Declares a movement that is steered through its setters: the owner of the unit supplies the
 * centre, the mode and the target filters, and Tick reads them as they stand at that moment.
 */
#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "game/battle/units/IUnitMovement.h"

namespace Quellmark {

class UnitFacade;

// The movement of a unit that circles the bunker clockwise at its detect range; in Battle Form it
// roams free and chases the strongest enemy on screen instead.
class OrbitMovementComponent final : public Engine::Component, public IUnitMovement
{
public:
    // Slack for calling the unit on its circle: at radius 4, distances up to 4.05 count. It
    // affects the facing only.
    static constexpr float OrbitBandTolerance = 0.05f;

    void SetBunkerCenter(Engine::Vector2 center) { _bunkerCenter = center; }
    bool FreeRoam() const { return _freeRoam; }
    // Switching back to orbiting leaves the old target readable until the next unlocked Tick
    // clears it.
    void SetFreeRoam(bool freeRoam) { _freeRoam = freeRoam; }
    bool CanDetectStealth() const { return _canDetectStealth; }
    // The two filters matter when a target is picked; changing them does not drop a target already
    // held.
    void SetCanDetectStealth(bool can) { _canDetectStealth = can; }
    bool CanAttackAir() const { return _canAttackAir; }
    void SetCanAttackAir(bool can) { _canAttackAir = can; }
    const Engine::Handle<EnemyFacade>& CurrentTarget() const { return _currentTarget; }

    void ResetTo(Engine::Vector3 home) override;
    void Tick(float deltaTime, const std::vector<Engine::Handle<EnemyFacade>>& enemies, float detectRange,
              float skillRange, float moveSpeed, bool movementLocked) override;

protected:
    void Awake() override;

private:
    void Orbit(float deltaTime, float radius, float moveSpeed);
    void Roam(float deltaTime, const std::vector<Engine::Handle<EnemyFacade>>& enemies, float skillRange,
              float moveSpeed);

    Engine::Vector2 _bunkerCenter;
    Engine::Handle<UnitFacade> _facade;
    Engine::Handle<EnemyFacade> _currentTarget;
    bool _freeRoam = false;
    bool _canDetectStealth = false;
    bool _canAttackAir = false;
};

} // namespace Quellmark
