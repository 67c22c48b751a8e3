#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "game/battle/skills/patterns/DeferredDeactivation.h"
#include "game/battle/skills/patterns/HitCooldownTracker.h"
#include "game/battle/skills/patterns/IAttackPattern.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace Quellmark {

class LaserLineFacade;
class ProjectileFacade;
struct AttackContext;

// While its skill is held, laser arms stand out from the bunker like the spokes of a wheel that turns
// clockwise, each with an orb at its root, and hit what they cross at most once per hit interval.
// With research, orbs sit at the arm tips and a charged volley jumps from tip to tip.
class RotatingLaserPattern final : public IPersistentAttackPattern
{
public:
    static constexpr float LaserWidth = 0.3f;
    static constexpr float DefaultHitInterval = 0.2f;
    static constexpr float OrbRadius = 0.3f;
    static constexpr float VolleyHitRadius = 0.25f;
    static constexpr float VolleyChargeDuration = 2.0f;

    struct ArmState
    {
        Engine::Handle<ProjectileFacade> OrbFacade;
        Engine::Handle<LaserLineFacade> LaserFacade;
        Engine::Handle<ProjectileFacade> TipOrbFacade;
    };

    struct VolleyState
    {
        bool Active = false;
        bool Charging = false;
        float ChargeTimer = 0;
        std::int32_t SourceArmIndex = 0;
        std::int32_t TargetArmIndex = 0;
        Engine::Vector2 Position;
        Engine::Handle<ProjectileFacade> Projectile;
        std::shared_ptr<Contracts::IAttachedEffect> ChargeEffect;
        std::shared_ptr<Contracts::IAttachedEffect> TrailEffect;
    };

    struct ArmFrame
    {
        Engine::Vector2 Direction;
        Engine::Vector2 OrbPosition;
        Engine::Vector2 LaserEnd;
    };

    RotatingLaserPattern(IPrefabPool<ProjectileFacade>& projectilePool, IPrefabPool<LaserLineFacade>& laserPool);

    void ActivatePersistent(const AttackContext& context) override;
    void UpdatePersistent(const AttackContext& context, float deltaTime) override;
    // Asked for during the wheel's own update (a hit that ends the stage), it waits for the update's end.
    void DeactivatePersistent() override;
    bool Execute(const AttackContext& context) override;
    bool IsPersistent() const override { return true; }

    static ArmFrame GetArmFrame(Engine::Vector2 origin, float angleRad, float armLength);
    Engine::Vector2 GetTipPosition(std::int32_t armIndex, Engine::Vector2 origin, float armLength) const;

    std::size_t ArmCount() const { return _arms.size(); }
    const std::vector<ArmState>& Arms() const { return _arms; }
    const VolleyState& Volley() const { return _volley; }
    float CurrentAngleRad() const { return _currentAngleRad; }

private:
    void UpdateWheel(const AttackContext& context, float deltaTime);
    void DespawnAllArms();
    void EndVolley();
    void SpawnTipOrbs(const AttackContext& context);
    void UpdateArms(const AttackContext& context, float deltaTime);
    void UpdateVolley(const AttackContext& context, float deltaTime);
    void StartVolley(const AttackContext& context);
    void VolleyHit(const AttackContext& context, Engine::Vector2 point);
    Engine::Handle<ProjectileFacade> SpawnOrb(const std::string& key, Engine::Vector2 position,
                                              Engine::Vector2 direction);

    IPrefabPool<ProjectileFacade>& _projectilePool;
    IPrefabPool<LaserLineFacade>& _laserPool;
    std::vector<ArmState> _arms;
    // Each arm's place this frame, until the arm is set there.
    std::vector<ArmFrame> _armFrames;
    HitCooldownTracker _hitCooldowns;
    std::unordered_set<std::int32_t> _volleyHitIds;
    std::mt19937 _rng;
    float _currentAngleRad = 0;
    float _volleyTimer = 0;
    VolleyState _volley;
    DeferredDeactivation _deactivation;
};

} // namespace Quellmark
