/*
 * Holds the prism weapon's default tuning, its setting names and the state that one run carries
 * from frame to frame. The settings are filled in by OnRunStart and then stay fixed, while the
 * timers, position and beam angle change with each Tick. Angles are in degrees, times in seconds,
 * and positions are offsets from the player unless made absolute by PrismWorld.
 */
#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "game/battle/weapons/runtimes/CooldownWeaponRuntime.h"
#include "game/platform/audio/AudioIds.h"

#include <memory>
#include <string_view>

namespace Quellmark {

class EnemyFacade;
class PrismView;

// A small prism drifting about the bunker that, each time its cooldown runs out, fires a beam for a few
// seconds: the beam turns toward the toughest visible ground enemy and hurts every ground enemy under
// it at a fixed tick. Its hit is the weapon damage times the fewest of the three elements' skills held.
class PrismRuntime final : public ViewedWeaponRuntime<PrismRuntime, PrismView>
{
public:
    static constexpr std::int32_t Id = 1;
    static constexpr std::string_view CastSound = AudioIds::Sfx_AncientWeapon_Prism;
    static constexpr std::int32_t ParamWidth = 3;
    // The fallbacks also serve as initial field values, so the object has usable numbers before
    // OnRunStart reads the settings.
    static constexpr float FallbackCooldown = 60;
    static constexpr float MinCooldownSec = 0.1f;
    static constexpr float FallbackDamage = 210;
    static constexpr float FallbackWidth = 1.5f;
    static constexpr float FallbackDuration = 4;
    static constexpr float FallbackTickInterval = 0.4f;
    static constexpr float FallbackLaserLength = 30;
    static constexpr float FallbackRotationSpeed = 180;
    static constexpr float FallbackMoveSpeed = 0.8f;
    // With these defaults a hop of 0.1 to 0.2 units at speed 0.8 lasts at most a quarter of a
    // second, between pauses of 0.5 to 1.5.
    static constexpr float FallbackMoveDistMin = 0.1f;
    static constexpr float FallbackMoveDistMax = 0.2f;
    static constexpr float FallbackStopMin = 0.5f;
    static constexpr float FallbackStopMax = 1.5f;
    static constexpr float FallbackMoveRadius = 3;
    static constexpr float FallbackMinElementFloor = 1;
    static constexpr float FallbackOrbiterSpin = 180;
    static constexpr std::string_view KeyDuration = "DurationSec";
    static constexpr std::string_view KeyTickInterval = "LaserTickIntervalSec";
    static constexpr std::string_view KeyLaserLength = "LaserLength";
    static constexpr std::string_view KeyRotationSpeed = "LaserRotationSpeed";
    static constexpr std::string_view KeyMoveSpeed = "MoveSpeed";
    static constexpr std::string_view KeyMoveDistMin = "MoveDistanceMin";
    static constexpr std::string_view KeyMoveDistMax = "MoveDistanceMax";
    static constexpr std::string_view KeyStopMin = "StopDurationMin";
    static constexpr std::string_view KeyStopMax = "StopDurationMax";
    static constexpr std::string_view KeyMoveRadius = "MoveRadius";
    static constexpr std::string_view KeyMinElementFloor = "MinElementCountFloor";
    static constexpr std::string_view KeyOrbiterSpin = "OrbiterSpinSpeed";
    // Along positive Y; used when the first beam of a run finds no target.
    static constexpr float DefaultAimDegrees = 90;
    // Bounds the search for a drift target, which could otherwise go on forever if the hops are
    // too long for the radius.
    static constexpr int MaxMoveDirectionRolls = 16;
    // Limits the physics queries in one slow frame; at the default interval, 8 hits cover 3.2
    // seconds.
    static constexpr int MaxCatchUpTicksPerFrame = 8;
    static constexpr std::string_view ViewAddress = "AncientWeapon/PrismView";
    static constexpr std::string_view ViewName = "AncientWeapon_PrismView";

    PrismRuntime(std::int32_t weaponId, const AncientWeaponRuntimeContext& context);

    // Full while it fires: its cooldown starts over only when the beam ends.
    float CooldownRatio01() const override { return _firing ? 1.0f : CooldownRatioOf(_cooldownTimer, _cooldown); }
    bool IsActive() const override { return _firing; }
    void OnRunStart() override;
    void Tick(float deltaTime) override;
    void OnRunEnd() override;

    // Worked out when a beam starts and kept after it ends; 0 before the first one.
    std::int32_t TickDamage() const { return _tickDamage; }
    // Not wrapped: turning adds to it, so it can pass 180 or -180 during a beam.
    float BeamAngle() const { return _beamAngle; }
    // Relative to the player position, not a world position.
    Engine::Vector2 PrismPosition() const { return _position; }

private:
    float RandomRange(float min, float max);
    void ResolveEffectValues();
    void IdleStep(float deltaTime);
    void PickDriftTarget();
    void StartFiring();
    void FiringStep(float deltaTime);
    void EndFiring();
    void ApplyLaserDamage();
    Engine::Handle<EnemyFacade> FindTarget() const;
    // Returns degrees from the prism, not from the player, to a world point.
    float AngleTo(Engine::Vector2 point) const;
    Engine::Vector2 PrismWorld() const;

    float _baseDamage = FallbackDamage;
    // The damage box is twice this wide.
    float _halfWidth = FallbackWidth;
    float _duration = FallbackDuration;
    float _tickInterval = FallbackTickInterval;
    float _length = FallbackLaserLength;
    float _turnSpeed = FallbackRotationSpeed;
    float _moveSpeed = FallbackMoveSpeed;
    float _moveMin = FallbackMoveDistMin;
    float _moveMax = FallbackMoveDistMax;
    float _stopMin = FallbackStopMin;
    float _stopMax = FallbackStopMax;
    float _moveRadius = FallbackMoveRadius;
    std::int32_t _elementFloor = 1;
    float _spinSpeed = FallbackOrbiterSpin;

    // Survives firing: the prism stays put during the beam and wanders on from the same spot.
    Engine::Vector2 _position;
    float _spin = 0;
    bool _drifting = false;
    // Has meaning only while _drifting is set.
    Engine::Vector2 _driftTarget;
    float _pauseTimer = 0;
    bool _firing = false;
    float _firingTimer = 0;
    // Counts down to the next hit; zero or below means hits are owed.
    float _tickTimer = 0;
    std::int32_t _tickDamage = 0;
    float _beamAngle = DefaultAimDegrees;
    // World position of the damage box's centre. FiringStep must set it before ApplyLaserDamage
    // reads it, and all catch-up hits of one frame share it.
    Engine::Vector2 _boxCentre;
};

} // namespace Quellmark
