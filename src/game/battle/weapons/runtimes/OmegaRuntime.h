#pragma once

#include "engine/scene/Handle.h"
#include "game/battle/weapons/runtimes/CooldownWeaponRuntime.h"
#include "game/contracts/GameForward.h"
#include "game/platform/audio/AudioIds.h"

#include <memory>
#include <string_view>

namespace Quellmark {

struct EnemyDiedMessage;
struct OmegaStackGainedMessage;
class EnemyFacade;
class OmegaView;

// While it is equipped the battle may merge top-grade skills, and each such merge gives Omega a stack.
// The first stack switches it on at once, and from then on it comes back every cooldown: it locks onto
// the toughest ground enemy near the bunker and strikes it every tick interval for a while, harder for
// every stack gathered.
class OmegaRuntime final : public ViewedWeaponRuntime<OmegaRuntime, OmegaView>
{
public:
    static constexpr std::int32_t Id = 6;
    static constexpr std::string_view CastSound = AudioIds::Sfx_AncientWeapon_Omega;
    static constexpr std::int32_t ParamDuration = 2;
    static constexpr std::int32_t ParamTickInterval = 3;
    static constexpr float FallbackCooldown = 60;
    static constexpr float MinCooldownSec = 0.05f;
    static constexpr float FallbackDuration = 5;
    static constexpr float FallbackTickInterval = 0.5f;
    static constexpr float MinTickIntervalSec = 0.05f;
    static constexpr float FallbackBaseDamage = 999;
    static constexpr float FallbackStackCoefficient = 0.15f;
    static constexpr float FallbackTargetSearchRadius = 10;
    static constexpr std::string_view KeyStackCoefficient = "StackCoefficient";
    static constexpr std::string_view KeyTargetSearchRadius = "TargetSearchRadius";
    static constexpr std::string_view ViewAddress = "AncientWeapon/OmegaView";
    static constexpr std::string_view ViewName = "AncientWeapon_OmegaView";
    static constexpr std::string_view HitEffectKey = "AncientWeapon/VFX_AW_Omega_Hit";

    OmegaRuntime(std::int32_t weaponId, const AncientWeaponRuntimeContext& context);

    bool IsActive() const override { return _active; }
    Contracts::AncientWeaponBadgeKind BadgeKind() const override { return Contracts::AncientWeaponBadgeKind::Stack; }
    std::int32_t BadgeValue() const override { return _stacks; }
    void OnRunStart() override;
    void Tick(float deltaTime) override;
    void OnRunEnd() override;

    std::int32_t ActivationDamage() const { return _activationDamage; }
    std::int32_t LockedTargetId() const;

protected:
    void OnViewReady() override;

private:
    void ResolveEffectValues();
    void OnStackGained(const OmegaStackGainedMessage& message);
    void OnEnemyDied(const EnemyDiedMessage& message);
    void StartActivation();
    void ActivationStep(float deltaTime);
    void EndActivation();
    Engine::Handle<EnemyFacade> FindTarget() const;
    void Lock(const Engine::Handle<EnemyFacade>& target);
    void DespawnHitVfx();

    float _duration = FallbackDuration;
    float _tickInterval = FallbackTickInterval;
    float _baseDamage = FallbackBaseDamage;
    float _stackCoefficient = FallbackStackCoefficient;
    float _searchRadius = FallbackTargetSearchRadius;

    std::int32_t _stacks = 0;
    bool _hasTriggeredOnce = false;
    bool _active = false;
    float _activeTimer = 0;
    float _tickTimer = 0;
    Engine::Handle<EnemyFacade> _lockedTarget;
    std::int32_t _lockedTargetId = 0;
    std::int32_t _activationDamage = 0;
    std::shared_ptr<Contracts::IAttachedEffect> _hitVfx;
    bool _subscribed = false;
};

} // namespace Quellmark
