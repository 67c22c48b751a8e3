/*
 * Declares the orb weapon's settings, its two shapes and the state that Tick carries from frame to
 * frame. OnRunStart fills the settings from the weapon's parameters and effects, with the
 * constants here as fallbacks, and sets the orb to its normal shape. From then on the current
 * spin, scale and radius move between the two shapes, while the base class holds the cooldown and
 * the view.
 */
#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "game/battle/weapons/runtimes/CooldownWeaponRuntime.h"
#include "game/battle/weapons/runtimes/WeaponMarks.h"
#include "game/platform/audio/AudioIds.h"

#include <string_view>

namespace Quellmark {

struct EnemyDiedMessage;
class CollectorView;
class EnemyFacade;

// An orb circling the bunker: every enemy it touches is marked for a few seconds, and a marked enemy
// that is killed yields extra minerals. Each time its cooldown runs out the orb spins faster, grows and
// circles wider for a while, easing between its two shapes.
class CollectorRuntime final : public ViewedWeaponRuntime<CollectorRuntime, CollectorView>
{
public:
    static constexpr std::int32_t Id = 2;
    static constexpr std::string_view CastSound = AudioIds::Sfx_AncientWeapon_Collector;
    // Orders of the upgrade parameters; order 1 is the cooldown, which the base class reads.
    static constexpr std::int32_t ParamDuration = 2;
    static constexpr std::int32_t ParamDebuffDuration = 3;
    static constexpr float FallbackCooldown = 30;
    // The floor for the configured cooldown: a value of 0.05 is raised to 0.1.
    static constexpr float MinCooldownSec = 0.1f;
    static constexpr float FallbackDuration = 3;
    static constexpr float FallbackDebuffDuration = 3;
    static constexpr std::string_view KeyOrbNormalRotationDeg = "OrbNormalRotationDeg";
    static constexpr std::string_view KeyOrbActiveRotationDeg = "OrbActiveRotationDeg";
    static constexpr std::string_view KeyOrbNormalScale = "OrbNormalScale";
    static constexpr std::string_view KeyOrbActiveScale = "OrbActiveScale";
    static constexpr std::string_view KeyOrbNormalRadius = "OrbNormalRadius";
    static constexpr std::string_view KeyOrbActiveRadius = "OrbActiveRadius";
    static constexpr std::string_view KeyOrbTransitionSec = "OrbTransitionSec";
    static constexpr std::string_view KeyOrbContactRadius = "OrbContactRadius";
    static constexpr std::string_view KeyBonusMineralOnKill = "BonusMineralOnKill";
    // Spins are in degrees per second: at 70 a turn takes about 5.1 seconds, at 350 just over one.
    static constexpr float FallbackOrbNormalRotationDeg = 70;
    static constexpr float FallbackOrbActiveRotationDeg = 350;
    static constexpr float FallbackOrbNormalScale = 1;
    static constexpr float FallbackOrbActiveScale = 1.6f;
    static constexpr float FallbackOrbNormalRadius = 2;
    static constexpr float FallbackOrbActiveRadius = 3;
    static constexpr float FallbackOrbTransitionSec = 0.5f;
    static constexpr float FallbackOrbContactRadius = 0.4f;
    // A float because effects are read as floats; it is rounded to a whole count when the run
    // starts.
    static constexpr float FallbackBonusMineralOnKill = 2;
    static constexpr std::string_view ViewAddress = "AncientWeapon/CollectorView";
    static constexpr std::string_view ViewName = "AncientWeapon_CollectorView";
    static constexpr std::string_view MarkEffectKey = "AncientWeapon/VFX_AW_SMTM_Debuff";

    CollectorRuntime(std::int32_t weaponId, const AncientWeaponRuntimeContext& context);

    bool IsActive() const override { return _active; }
    void OnRunStart() override;
    void Tick(float deltaTime) override;
    void OnRunEnd() override;

    bool IsMarked(std::int32_t instanceId) const { return _marks.Contains(instanceId); }
    float OrbRadius() const { return _radius; }
    float OrbScale() const { return _scale; }
    float OrbSpin() const { return _spin; }
    // Relative to the bunker; Touch adds the bunker's position before it queries the physics
    // world.
    Engine::Vector2 OrbLocalPosition() const;

private:
    // The three values that ease together. Scale sets both the drawn size and, against the normal
    // scale, the contact reach; Radius is the distance from the bunker.
    struct Shape
    {
        float Spin = 0;
        float Scale = 1;
        float Radius = 0;
    };
    void ResolveEffectValues();
    void StartTransition(Shape target);
    void AdvanceTransition(float deltaTime);
    void Touch();
    void OnEnemyDied(const EnemyDiedMessage& message);
    void Unsubscribe();

    float _duration = FallbackDuration;
    float _markDuration = FallbackDebuffDuration;
    // Both shapes are read anew at each run start, so these initial values hold only until then.
    Shape _normal{FallbackOrbNormalRotationDeg, FallbackOrbNormalScale, FallbackOrbNormalRadius};
    Shape _activeShape{FallbackOrbActiveRotationDeg, FallbackOrbActiveScale, FallbackOrbActiveRadius};
    float _transitionSec = FallbackOrbTransitionSec;
    float _contactRadius = FallbackOrbContactRadius;
    std::int32_t _bonusMinerals = 2;

    // The orb as it is now, which during an easing lies between the two shapes.
    float _spin = 0;
    float _scale = 1;
    float _radius = 0;
    // In degrees, kept within 0 to 360 by Tick.
    float _angle = 0;
    bool _active = false;
    float _activeTimer = 0;
    // Counts down from _transitionSec; at 0 or less no easing is under way.
    float _transitionTimer = 0;
    // The ends of the current easing, written by StartTransition and read only while the timer
    // above runs.
    Shape _from;
    Shape _to;
    // By enemy instance id, each a `MarkEntry`; the keys are walked from their own list.
    WeaponMarks _marks;
    std::vector<std::int32_t> _markKeys;
    // Stays false when there is no message broker, so Unsubscribe then has nothing to do.
    bool _subscribed = false;
};

} // namespace Quellmark
