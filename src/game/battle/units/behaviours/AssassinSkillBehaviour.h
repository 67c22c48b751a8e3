#pragma once

#include "engine/async/Task.h"
#include "engine/core/Vector2.h"
#include "framework/FrameworkForward.h"
#include "game/battle/units/IUnitSkillBehaviour.h"
#include "game/battle/units/IUnitSkillEngine.h"
#include "game/battle/units/behaviours/UnitSkillHits.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <memory>

namespace Quellmark {

class IProjectileService;
class IShadowCloneService;

// The assassin's cast: after a short wind-up a fan of throwing stars flies at the target. With the
// dash-strike trait the assassin first dashes through the target, cutting every enemy on its path,
// and throws when the dash ends. The same fan serves the extra throws that a sub-skill asks for.
class AssassinSkillBehaviour final : public IUnitSkillBehaviour,
                                     public std::enable_shared_from_this<AssassinSkillBehaviour>
{
public:
    static constexpr float ZidavaDashSpeed = 25;
    static constexpr float ZidavaDashMaxDurationSeconds = 0.35f;
    static constexpr float ZidavaDashWindupSeconds = 0.08f;
    static constexpr float ZidavaDashOvershoot = 1;
    static constexpr float ZidavaDashCapsuleRadius = 0.5f;
    static constexpr float NinjaDashTrailFollowLambda = 18;
    static constexpr float NinjaDashTrailTailSeconds = 0.2f;
    static constexpr float ZidavaDashDistanceFallback = 3;

    AssassinSkillBehaviour(IUnitSkillEngine& engine, const Tavrik::DataExtensions::IConfigsProvider& configs,
                           UnitHitServices hits, IProjectileService* projectiles, Contracts::IVfxService* vfx,
                           IShadowCloneService* shadowClones, Contracts::ITraitEffectService* traits);

    UnitSkillType Type() const override { return UnitSkillType::DamageAuraWithManaGain; }
    void Execute(const std::shared_ptr<ActiveUnit>& unit, const Engine::Handle<EnemyFacade>& target) override;

    void FireMainThrowingStarFan(const std::shared_ptr<ActiveUnit>& unit, Engine::Vector2 origin,
                                 Engine::Vector2 toTarget, std::int32_t damage, float skillRange);
    Engine::Task<> FireThrowingStarFanAfterDelayAsync(std::shared_ptr<ActiveUnit> unit, Engine::Vector2 origin,
                                                      Engine::Vector2 toTarget, std::int32_t damage, float skillRange,
                                                      std::int32_t count, float spreadDeg, bool notifyShadowClone,
                                                      float intervalSeconds);
    Engine::Task<> ZidavaDashThenFireAsync(std::shared_ptr<ActiveUnit> unit, Engine::Handle<EnemyFacade> target,
                                           std::int32_t damage, float skillRange, float dashDamagePercent);
    float ResolveZidavaDashMinDistance();
    float ResolveZidavaDashDistance(float distanceToTarget);
    void ApplyZidavaDashPathDamage(const ActiveUnit& unit, Engine::Vector2 start, Engine::Vector2 end,
                                   std::int32_t shurikenDamage, float damagePercent);
    // The dash hit on one enemy of the path, with the unit and damage that the path query set.
    void ApplyZidavaDashDamageToEnemy(const Engine::Handle<EnemyFacade>& enemy);
    // Linked once the skill objects are built, after the units.
    void SetProjectileService(IProjectileService* projectiles) { _projectiles = projectiles; }
    void SetShadowCloneService(IShadowCloneService* shadowClones) { _shadowClones = shadowClones; }
    // Volleys and dashes still waiting belong to the run that ended: they are dropped.
    void CancelPendingVolleys();

private:
    // The target is alive and still the enemy it was when the cast began.
    static bool IsSameLiveTarget(const Engine::Handle<EnemyFacade>& target, std::int32_t targetId);
    void KeepChasingZidavaDashTarget(const ActiveUnit& unit, const Engine::Handle<EnemyFacade>& target);
    Engine::Task<> FollowThenDespawnDashTrailAsync(std::shared_ptr<ActiveUnit> unit,
                                                   std::shared_ptr<Contracts::IAttachedEffect> trail,
                                                   Engine::Vector2 trailPosition);
    bool IsCurrentRun(const std::shared_ptr<const bool>& run) const { return run && *run && run == _run; }

    IUnitSkillEngine& _engine;
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    UnitHitServices _hits;
    IProjectileService* _projectiles;
    Contracts::IVfxService* _vfx;
    IShadowCloneService* _shadowClones;
    Contracts::ITraitEffectService* _traits;
    // Made once, so that a dash allocates no closure for its path query.
    IUnitSkillEngine::EnemyAction _zidavaDashApply;
    const ActiveUnit* _zidavaDashUnit = nullptr;
    std::int32_t _zidavaDashDamage = 0;
    float _zidavaDashDistance = 0;
    std::shared_ptr<bool> _run = std::make_shared<bool>(true);
};

} // namespace Quellmark
