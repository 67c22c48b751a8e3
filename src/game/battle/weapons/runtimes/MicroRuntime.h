#pragma once

#include "engine/scene/Handle.h"
#include "game/battle/weapons/runtimes/CooldownWeaponRuntime.h"
#include "game/battle/weapons/runtimes/WeaponMarks.h"
#include "game/platform/audio/AudioIds.h"

#include <string_view>
#include <unordered_set>
#include <vector>

namespace Quellmark {

struct EnemyDiedMessage;
struct SkillFiredMessage;
class EnemyFacade;
class MicroView;

// Once per cooldown a beam sweeps one full turn clockwise round the bunker, hitting every ground enemy
// it crosses once and marking it Brittle. The hit grows with the grade 1 and 2 skills held, and every
// such skill that fires shortens the wait for the next sweep. While it runs, the weapon's combat state
// makes grade 1 and 2 skills stronger and lets them hurt Brittle enemies more.
class MicroRuntime final : public ViewedWeaponRuntime<MicroRuntime, MicroView>
{
public:
    static constexpr std::int32_t Id = 5;
    static constexpr std::string_view CastSound = AudioIds::Sfx_AncientWeapon_Micro;
    static constexpr std::int32_t ParamBrittleBonus = 3;
    static constexpr float FallbackCooldown = 60;
    static constexpr float MinCooldownSec = 0.1f;
    static constexpr float FallbackDamage = 7500;
    static constexpr float FallbackBrittleBonus = 1.0f;
    static constexpr float FallbackSkillCountCoef = 0.1f;
    static constexpr float FallbackRotationSpeed = 240;
    static constexpr float FallbackLaserLength = 12;
    static constexpr float FallbackLaserWidth = 1.5f;
    static constexpr float FallbackBrittleDuration = 15;
    static constexpr float FallbackCooldownReductionPerFire = 1.0f;
    static constexpr float FallbackLowTierDamageBonus = 0.2f;
    static constexpr float StartAngleDegrees = 90;
    static constexpr float FullSweepDegrees = 360;
    static constexpr std::string_view KeySkillCountCoefficient = "SkillCountCoefficient";
    static constexpr std::string_view KeyLaserRotationSpeed = "LaserRotationSpeed";
    static constexpr std::string_view KeyLaserLength = "LaserLength";
    static constexpr std::string_view KeyLaserWidth = "LaserWidth";
    static constexpr std::string_view KeyBrittleDurationSec = "BrittleDurationSec";
    static constexpr std::string_view KeyCooldownReductionPerFire = "CooldownReductionPerFire";
    static constexpr std::string_view KeyLowTierDamageBonus = "LowTierDamageBonus";
    static constexpr std::string_view ViewAddress = "AncientWeapon/MicroView";
    static constexpr std::string_view ViewName = "AncientWeapon_MicroView";
    static constexpr std::string_view BrittleEffectKey = "AncientWeapon/VFX_Debuff_Brittle";

    MicroRuntime(std::int32_t weaponId, const AncientWeaponRuntimeContext& context);

    bool IsActive() const override { return _firing; }
    void OnRunStart() override;
    void Tick(float deltaTime) override;
    void OnRunEnd() override;

    std::int32_t ActivationDamage() const { return _activationDamage; }
    float SweptDegrees() const { return _sweptDeg; }
    bool IsBrittle(std::int32_t instanceId) const { return _brittles.Contains(instanceId); }
    // 0 for an enemy that is not Brittle.
    float BrittleRemaining(std::int32_t instanceId) const
    {
        const BrittleEntry* entry = _brittles.Find(instanceId);
        return entry ? entry->Remaining : 0;
    }

private:
    // An enemy's Brittle marking: the seconds left and the effect it wears meanwhile.
    using BrittleEntry = WeaponMarks::MarkEntry;

    void ResolveEffectValues();
    void StartSweep();
    void SweepStep(float deltaTime);
    void HitTest(float angleDegrees);
    void MarkBrittle(const Engine::Handle<EnemyFacade>& enemy);
    void OnSkillFired(const SkillFiredMessage& message);
    void OnEnemyDied(const EnemyDiedMessage& message);

    float _baseDamage = FallbackDamage;
    float _brittleBonus = FallbackBrittleBonus;
    float _skillCountCoef = FallbackSkillCountCoef;
    float _rotationSpeed = FallbackRotationSpeed;
    float _laserLength = FallbackLaserLength;
    float _laserWidth = FallbackLaserWidth;
    float _brittleDuration = FallbackBrittleDuration;
    float _cooldownPerFire = FallbackCooldownReductionPerFire;
    float _lowTierBonus = FallbackLowTierDamageBonus;

    bool _firing = false;
    float _sweptDeg = 0;
    std::int32_t _activationDamage = 0;
    std::unordered_set<std::int32_t> _hitThisActivation;
    WeaponMarks _brittles;
    std::vector<std::int32_t> _brittleKeyBuffer;
    bool _subscribed = false;
};

} // namespace Quellmark
