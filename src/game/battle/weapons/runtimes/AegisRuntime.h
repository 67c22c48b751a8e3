#pragma once

#include "game/battle/weapons/runtimes/CooldownWeaponRuntime.h"
#include "game/contracts/GameForward.h"
#include "game/platform/audio/AudioIds.h"

#include <memory>
#include <string_view>

namespace Quellmark {

// The last-stand shield: once its cooldown has run out it stands by until the bunker's health falls to
// the trigger share, then for a few seconds cuts the damage the bunker takes, hits every ground enemy
// near the bunker once and pushes back the closest of them.
class AegisRuntime final : public CooldownWeaponRuntime
{
public:
    static constexpr std::int32_t Id = 7;
    static constexpr std::string_view CastSound = AudioIds::Sfx_AncientWeapon_Aegis;
    static constexpr std::int32_t ParamDuration = 2;
    static constexpr float FallbackCooldown = 30;
    static constexpr float MinCooldownSec = 0.05f;
    static constexpr float FallbackDuration = 5;
    static constexpr float FallbackCounterDamage = 500;
    static constexpr float FallbackTriggerHpRate = 0.2f;
    static constexpr float FallbackDamageReductionRate = 0.9f;
    static constexpr float FallbackCounterRadius = 3.8f;
    static constexpr float FallbackKnockbackRadius = 2.5f;
    static constexpr float FallbackKnockbackStrength = 3;
    static constexpr std::string_view KeyTriggerHpRate = "TriggerHpRate";
    static constexpr std::string_view KeyDamageReductionRate = "DamageReductionRate";
    static constexpr std::string_view KeyCounterRadius = "CounterRadius";
    static constexpr std::string_view KeyKnockbackRadius = "KnockbackRadius";
    static constexpr std::string_view KeyKnockbackStrength = "KnockbackStrength";
    static constexpr std::string_view ShieldEffectKey = "AncientWeapon/VFX_AW_Aegis_Shield";

    AegisRuntime(std::int32_t weaponId, const AncientWeaponRuntimeContext& context);

    bool IsActive() const override { return _active; }
    void OnRunStart() override;
    void Tick(float deltaTime) override;
    void OnRunEnd() override;

    bool IsOnStandby() const { return _standby; }

private:
    void ResolveEffectValues();
    float BunkerHpRatio() const;
    void Activate();
    void Deactivate();
    void CounterAndKnockback();
    void DespawnShield();

    float _duration = FallbackDuration;
    float _counterDamage = FallbackCounterDamage;
    float _triggerHpRate = FallbackTriggerHpRate;
    float _damageReductionRate = FallbackDamageReductionRate;
    float _counterRadius = FallbackCounterRadius;
    float _knockbackRadius = FallbackKnockbackRadius;
    float _knockbackStrength = FallbackKnockbackStrength;
    bool _standby = false;
    bool _active = false;
    float _activeTimer = 0;
    std::shared_ptr<Contracts::IAttachedEffect> _shield;
};

} // namespace Quellmark
