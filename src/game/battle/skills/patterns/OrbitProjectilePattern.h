#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "game/battle/skills/patterns/DeferredDeactivation.h"
#include "game/battle/skills/patterns/HitCooldownTracker.h"
#include "game/battle/skills/patterns/IAttackPattern.h"
#include "game/contracts/GameForward.h"

#include <random>
#include <string>
#include <vector>

namespace Quellmark {

class ProjectileFacade;

// A ring of orbs circling the firing position clockwise while the skill is held, its radius breathing
// between 2 and 6 units every 4 seconds; each orb hits what it touches, an enemy at most once per half
// second. With research it flings single orbs outwards and refills the gap a second later.
class OrbitProjectilePattern final : public IPersistentAttackPattern, public ILaunchedProjectilePurgeTarget
{
public:
    static constexpr float MinOrbitRadius = 2;
    static constexpr float MaxOrbitRadius = 6;
    static constexpr float RadiusPulsePeriod = 4;
    static constexpr float HitRadius = 0.4f;
    static constexpr float RingQueryMargin = 0.05f;
    static constexpr float HitCooldownTime = 0.5f;
    static constexpr float LaunchRespawnDelay = 1;

    explicit OrbitProjectilePattern(IPrefabPool<ProjectileFacade>& projectilePool);

    bool Execute(const AttackContext& context) override;
    bool IsPersistent() const override { return true; }
    void ActivatePersistent(const AttackContext& context) override;
    void UpdatePersistent(const AttackContext& context, float deltaTime) override;
    // Asked for during the pattern's own update (a hit that ends the stage), it waits for the update's end.
    void DeactivatePersistent() override;
    int PurgeLaunchedInCone(const ConeArea& area) override;

    float CurrentOrbitRadius() const;
    std::size_t OrbCount() const { return _orbs.size(); }
    std::size_t LaunchedCount() const { return _launchedOrbs.size(); }

private:
    struct OrbState
    {
        float Angle = 0;
        Engine::Handle<ProjectileFacade> Facade;
        float LaunchTimer = 0;
        float RespawnTimer = 0;
    };
    // A ring orb's place for the frame, set once every orb has hit.
    struct OrbMove
    {
        Engine::Handle<ProjectileFacade> Facade;
        Engine::Vector2 Center;
        float Angle = 0;
    };
    struct LaunchedOrbState
    {
        Engine::Handle<ProjectileFacade> Facade;
        Engine::Vector2 Direction;
        Engine::Vector2 Position;
        bool Destructible = false;
    };

    void UpdateRing(const AttackContext& context, float period, float deltaTime);
    Engine::Handle<ProjectileFacade> SpawnOrb(Engine::Vector2 center, float angle);
    bool TryLaunch(const AttackContext& context, OrbState& orb, Engine::Vector2 position, float deltaTime);
    void HitAt(Engine::Vector2 point, const AttackContext& context);
    void MoveLaunched(const AttackContext& context, float deltaTime);
    void DespawnAll();
    bool Stopped() const { return _deactivation.Stopped(); }

    IPrefabPool<ProjectileFacade>& _projectilePool;
    std::string _orbAddress;
    std::vector<OrbState> _orbs;
    std::vector<LaunchedOrbState> _launchedOrbs;
    std::vector<OrbMove> _orbMoves;
    HitCooldownTracker _hitCooldowns;
    float _radiusPulseTime = 0;
    std::mt19937 _rng;
    DeferredDeactivation _deactivation;
};

} // namespace Quellmark
