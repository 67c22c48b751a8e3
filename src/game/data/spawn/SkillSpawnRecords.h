#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "game/data/types/CombatTypes.h"
#include "game/data/types/DamagePayload.h"

#include <cstdint>
#include <optional>
#include <string>

// The spawn records of skill objects: projectiles, ground zones, mines, growing rings and rockets.
// Distances are in world units, durations in seconds, angles in degrees; ratios multiply (1 leaves a
// value as it is) and chances run from 0 to 1. An empty address means no asset.

namespace Quellmark {

// A zone on the ground that damages what stands in it and may pull enemies in or chase them.
struct GroundZoneSpawnData
{
    // The centre.
    Engine::Vector2 Position;
    // Dealt to each enemy inside on every tick.
    DamagePayload DamagePerTick;
    float AreaRadius = 0;
    float TickInterval = 0;
    float Duration = 0;
    std::string ZonePrefabAddressable;
    // Not shown by the zone service.
    std::string AreaEffectAddressable;
    DebuffType EffectDebuffType = DebuffType::None;
    float EffectValue = 0;
    float EffectDuration = 0;
    float EffectChance = 0;
    // Toward the centre; 0 or less for none.
    float PullForce = 0;
    float PullInterval = 0;
    // Toward the nearest enemy; 0 for a still zone.
    float ChaseSpeed = 0;
};

// One skill projectile.
struct ProjectileSpawnData
{
    std::int32_t SkillConfigId = 0;
    // The element's name, as the skill id writes it.
    std::string ElementId;
    // Absent for the default colour.
    std::optional<Engine::Color> DamageTextColor;
    DamagePayload Damage;
    float Speed = 0;
    // Passes through every enemy it hits.
    bool IsPiercing = false;
    // When not piercing, it ends once it has hit more enemies than this.
    std::int32_t PierceCount = 0;
    // Each hit also damages enemies around the point of impact.
    bool IsAreaDamage = false;
    float AreaRadius = 0;
    float AreaDamageRatio = 0;
    // Bounces off the edges of the visible area before it leaves.
    std::int32_t BounceCount = 0;
    // The copies of an on-hit split do no area damage.
    bool SplitIsAuxiliary = false;
    Engine::Vector2 SpawnPosition;
    // The sprite is turned to face it.
    Engine::Vector2 Direction;
    std::string ProjectilePrefabAddressable;
    std::string ImpactEffectAddressable;
    std::string AreaEffectAddressable;
    std::string TrailEffectAddressable;
    // Knockback pushes along Direction.
    DebuffType EffectDebuffType = DebuffType::None;
    float EffectValue = 0;
    float EffectDuration = 0;
    float EffectChance = 0;
    Quellmark::MovementType MovementType = MovementType::Straight;
    // Chased by a homing flight; -1 for split copies that found no target.
    std::int32_t TargetInstanceId = 0;
    // Straight flight before homing starts.
    float HomingLaunchDuration = 0;
    float ArcHeight = 0;
    Engine::Vector2 ArcTarget;
    // Scattered where an arc flight lands.
    std::int32_t SplitCount = 0;
    // Homing copies launched in a fan from a hit enemy.
    std::int32_t OnHitSplitCount = 0;
    float OnHitSplitScale = 0;
    float OnHitSplitDamageRatio = 0;
    // Extra damage behind the hit enemy.
    float RearConeAngle = 0;
    float RearConeRadius = 0;
    float RearConeDamageRatio = 0;
    std::int32_t NearbyStrikeCount = 0;
    float NearbyStrikeRange = 0;
    float NearbyStrikeDamageRatio = 0;
    // Further projectiles chained from the hit enemy to others.
    std::int32_t ChainCount = 0;
    float ChainRange = 0;
    float ChainScale = 0;
    float ChainDamageRatio = 0;
    // Ground length of an arc flight.
    float ArcTotalDistance = 0;
    // Leaves ZoneData where it hits or lands.
    bool CreatesZone = false;
    GroundZoneSpawnData ZoneData;
    // 0 or less means 1.
    float Scale = 0;
    float HitRadiusScale = 0;
    // 0 uses the service's default distance.
    float MaxRange = 0;
    float LingerDuration = 0;
    float FadeDuration = 0;
    // Ends at the edge of the visible area or after 200 units, not at a range.
    bool UsesScreenBounds = false;
};

// A mine: set off by an enemy within TriggerRadius, by its Lifetime running out, or after
// DetonationDelay when that is above 0.
struct MineSpawnData
{
    Engine::Vector2 Position;
    DamagePayload Damage;
    float AreaRadius = 0;
    float TriggerRadius = 0;
    float Lifetime = 0;
    float DetonationDelay = 0;
    // Creeping toward a target; 0 for a still mine.
    float MoveSpeed = 0;
    std::int32_t TargetInstanceId = 0;
    // Where a moving mine picks its target.
    float AggroRadius = 0;
    Engine::Vector2 TossFromPosition;
    // Above 0, the mine arrives airborne.
    float TossDuration = 0;
    float Scale = 0;
    // Child mines scattered when it explodes.
    std::int32_t SplitCount = 0;
    float SplitScale = 0;
    float SplitDamageRatio = 0;
    std::string MinePrefabAddressable;
    std::string AreaEffectAddressable;
    DebuffType EffectDebuffType = DebuffType::None;
    float EffectValue = 0;
    float EffectDuration = 0;
    float EffectChance = 0;
};

// A ring that grows from a centre and hits its three rings once each, at progress thresholds
// from 0 to 1 of ExpandDuration.
struct ExpandingAoESpawnData
{
    Engine::Vector2 Center;
    float MaxRadius = 0;
    float ExpandDuration = 0;
    DamagePayload Damage;
    Quellmark::DebuffType DebuffType = DebuffType::None;
    float DebuffValue = 0;
    float DebuffDuration = 0;
    float DebuffChance = 0;
    // Scaled to StageRadius0, StageRadius1 and MaxRadius.
    std::string StageVfxKey0;
    std::string StageVfxKey1;
    std::string StageVfxKey2;
    float StageVfxThreshold0 = 0;
    float StageVfxThreshold1 = 0;
    float StageVfxThreshold2 = 0;
    // Outer radii of the first and second rings.
    float StageRadius0 = 0;
    float StageRadius1 = 0;
    float HitThreshold0 = 0;
    float HitThreshold1 = 0;
    float HitThreshold2 = 0;
    float StartDelay = 0;
    // The knockback that skill research adds.
    float ResearchKnockbackChance = 0;
    float ResearchKnockbackForce = 0;
};

// The small rockets a unit's rocket releases on impact: none when Count is below 1, or Speed or
// Lifetime is not above 0.
struct RocketSplitSpawnData
{
    std::int32_t Count = 0;
    float Speed = 0;
    // Before steering starts.
    float LaunchDuration = 0;
    // Degrees per second of steering.
    float TurnRateDeg = 0;
    float Lifetime = 0;
    // On contact.
    std::int32_t Damage = 0;
    float ExplosionRadius = 0;
    std::int32_t ExplosionDamage = 0;
};

// A unit's rocket that flies to a point and explodes; no blast when ExplosionRadius is 0 or
// Damage below 1.
struct RocketMissileSpawnData
{
    Engine::Vector2 SpawnPosition;
    Engine::Vector2 ImpactPosition;
    float Speed = 0;
    std::int32_t Damage = 0;
    float ExplosionRadius = 0;
    ElementType Element = ElementType::None;
    float RelicMultiplier = 0;
    std::int32_t SourceUnitConfigId = 0;
    bool CanSeeStealth = false;
    bool CanAttackAir = false;
    std::optional<Engine::Color> DamageTextColor;
    // No scorch when 0.
    float ScorchDuration = 0;
    float ScorchFireMultiplier = 0;
    // A percent, unlike every other chance.
    float ScorchProbability = 0;
    RocketSplitSpawnData Split;
};

// A large rocket that crosses the arena and damages what it touches; not launched when Speed,
// Lifetime or ContactRadius is not above 0.
struct RocketGiantSpawnData
{
    Engine::Vector2 SpawnPosition;
    Engine::Vector2 Direction;
    float Speed = 0;
    float Lifetime = 0;
    float ContactRadius = 0;
    float TickInterval = 0;
    std::int32_t TickDamage = 0;
    ElementType Element = ElementType::None;
    float RelicMultiplier = 0;
    std::int32_t SourceUnitConfigId = 0;
    bool CanSeeStealth = false;
    bool CanAttackAir = false;
};

// One icicle: it flies straight for its lifetime and hits each enemy it passes once; a splitting one
// breaks on its first hit into a fan of smaller pieces. Not created without life or damage.
struct IcicleSpawnData
{
    Engine::Vector2 SpawnPosition;
    // A unit vector.
    Engine::Vector2 Direction;
    float Speed = 0;
    float Lifetime = 0;
    std::int32_t Damage = 0;
    // The hit radius is half of it; 0 or less counts as 1.
    float Scale = 0;
    std::optional<Engine::Color> DamageTextColor;
    std::int32_t SourceUnitConfigId = 0;
    bool CanSeeStealth = false;
    bool CanAttackAir = false;
    bool CanSplit = false;
    std::int32_t SplitCount = 0;
    float SplitScaleMultiplier = 0;
    float SplitDamageMultiplier = 0;
    float SplitSpreadDeg = 0;

    // 0 below 1 damage; otherwise scaled (a factor of 0 or less counts as 1), rounded half to even,
    // at least 1.
    static std::int32_t CalculateDamage(std::int32_t explosionDamage, float damageMultiplier);
    // Evenly spaced from the start angle, counter-clockwise.
    static float ResolveBurstAngle(std::int32_t index, std::int32_t count, float startAngleRadians);
    static Engine::Vector2 ResolveBurstDirection(std::int32_t index, std::int32_t count, float startAngleRadians);
};

// A storm fixed on the board that strikes everything inside it at each period for its duration, may
// electrocute, may grow, and gives its unit mana for each kill.
struct PsionicStormSpawnData
{
    Engine::Vector2 Origin;
    std::int32_t Damage = 0;
    float Duration = 0;
    float Period = 0;
    // At scale 1.
    float Radius = 0;
    // 0 or less counts as 1.
    float Scale = 0;
    bool ApplyElectrocute = false;
    float ElectrocuteDuration = 0;
    // A percent, 0 to 100.
    float ElectrocuteChance = 0;
    std::int32_t ElectrocuteDotDamagePerSecond = 0;
    bool StormGrowthEnabled = false;
    float StormGrowthMaxScale = 0;
    std::int32_t ManaGainPerKill = 0;
    // Absent: thunder damage with an uncoloured number.
    std::optional<ElementType> AttackerElement;
    std::optional<Engine::Color> DamageTextColor;
    // 0: no mana and no proc.
    std::int32_t SourceUnitConfigId = 0;
    bool CanSeeStealth = false;
    bool CanAttackAir = false;

    // 0 without a radius; otherwise the radius times the scale (0 or less counting as 1).
    static float EffectiveRadius(float baseRadius, float scale);
};

// A snowball that rolls straight, grows as it rolls, and bursts on the first enemy it touches or at
// its full distance; the burst hurts, slows and may throw a ring of icicles.
struct SnowballSpawnData
{
    Engine::Vector2 SpawnPosition;
    // A unit vector; not normalised here.
    Engine::Vector2 Direction;
    float Speed = 0;
    float MaxDistance = 0;
    std::int32_t BaseDamage = 0;
    float MaxDamageMultiplier = 0;
    float InitialScale = 0;
    float MaxScale = 0;
    // Full size after MaxDistance / DistanceBonusMultiplier.
    float DistanceBonusMultiplier = 0;
    // At the starting size.
    float ExplosionRadius = 0;
    float SlowDuration = 0;
    float SlowRatio = 0;
    std::string PrefabAddressable;
    std::optional<Engine::Color> DamageTextColor;
    bool SpawnIcicles = false;
    std::int32_t IcicleCount = 0;
    float IcicleSpeed = 0;
    float IcicleLifetime = 0;
    float IcicleDamageMultiplier = 0;
    // Taken off the held ice skills' cooldowns per enemy caught.
    float IceCooldownReductionPerHit = 0;
    float FrostbiteDuration = 0;
    bool IcicleSplitEnabled = false;
    std::int32_t IcicleSplitCount = 0;
    float IcicleSplitScaleMultiplier = 0;
    float IcicleSplitDamageMultiplier = 0;
    float IcicleSplitSpreadDeg = 0;
    std::int32_t SourceUnitConfigId = 0;
    bool CanSeeStealth = false;
    bool CanAttackAir = false;

    static float CalculateScale(float initialScale, float maxScale, float traveled, float maxDistance,
                                float distanceBonusMultiplier);
    // The size factor is held between 1 and MaxDamageMultiplier; rounded half to even, at least 1.
    static std::int32_t CalculateDamage(std::int32_t baseDamage, float currentScale, float initialScale,
                                        float maxDamageMultiplier);
    static float CalculateExplosionRadius(float baseRadius, float currentScale, float initialScale);
};

} // namespace Quellmark
