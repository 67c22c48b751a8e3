#pragma once

#include "engine/assets/AssetHandle.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "game/battle/weapons/runtimes/CooldownWeaponRuntime.h"
#include "game/data/types/CombatTypes.h"
#include "game/platform/audio/AudioIds.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Engine {
class SceneObject;
class Template;
} // namespace Engine

namespace Quellmark {

class EnemyFacade;

// One Monochrome shot, moved by its runtime: it flies straight, hits the first ground enemy it touches
// with its element and may bounce on to the toughest enemy near the hit that it has not hit yet.
class MonochromeProjectile final
{
public:
    static constexpr float HitRadius = 0.5f;

    struct Launch
    {
        Engine::Vector2 Origin;
        Engine::Vector2 Direction;
        float Speed = 0;
        ElementType Element = ElementType::None;
        std::int32_t Damage = 0;
        std::string HitVfxKey;
        std::int32_t BounceCount = 0;
        float BounceSearchRadius = 0;
        float MaxFlightDistance = 0;
        Engine::Handle<Engine::SceneObject> Visual;
    };

    MonochromeProjectile(const AncientWeaponRuntimeContext& context, Launch launch);

    void Tick(float deltaTime);
    bool IsDead() const { return _dead; }
    const Engine::Handle<Engine::SceneObject>& Visual() const { return _visual; }
    Engine::Vector2 Position() const { return _position; }

private:
    void ApplyPose();
    void Hit(const Engine::Handle<EnemyFacade>& enemy);

    const AncientWeaponRuntimeContext* _context;
    Engine::Vector2 _position;
    Engine::Vector2 _direction;
    float _speed;
    ElementType _element;
    std::int32_t _damage;
    std::string _hitVfxKey;
    std::int32_t _remainingBounces;
    float _bounceSearchRadius;
    float _maxFlightDistance;
    float _traveledDistance = 0;
    Engine::Handle<Engine::SceneObject> _visual;
    bool _dead = false;
    std::unordered_set<std::int32_t> _hitIds;
};

// Once per cooldown it fires a burst from the bunker in the element whose skills the player holds most
// of, a shot for each copy, one every fire interval, each at the toughest ground enemy in range.
class MonochromeRuntime final : public CooldownWeaponRuntime, public std::enable_shared_from_this<MonochromeRuntime>
{
public:
    static constexpr std::int32_t Id = 4;
    static constexpr std::string_view CastSound = AudioIds::Sfx_AncientWeapon_Monochrome;
    static constexpr std::int32_t ParamBounce = 3;
    static constexpr float FallbackCooldown = 50;
    static constexpr float MinCooldownSec = 0.1f;
    static constexpr float FallbackDamage = 6000;
    static constexpr float FallbackBounce = 0;
    static constexpr float FallbackSearchRadius = 8;
    static constexpr float FallbackFireInterval = 0.1f;
    static constexpr float MinFireIntervalSec = 0.01f;
    static constexpr float FallbackProjectileSpeed = 20;
    static constexpr float FallbackBounceSearchRadius = 3;
    static constexpr float MaxFlightDistanceMultiplier = 4;
    static constexpr float MaxFlightDistanceMargin = 5;
    static constexpr int MaxShotsPerTick = 64;
    static constexpr std::string_view KeyProjectileSearchRadius = "ProjectileSearchRadius";
    static constexpr std::string_view KeyProjectileFireIntervalSec = "ProjectileFireIntervalSec";
    static constexpr std::string_view KeyProjectileSpeed = "ProjectileSpeed";
    static constexpr std::string_view KeyBounceSearchRadius = "BounceSearchRadius";
    static constexpr std::string_view TrailName = "AncientWeapon_MonochromeTrail";
    static constexpr std::array<std::string_view, 3> TrailAddresses{"AncientWeapon/VFX_AW_MonoChrome_Trail_Fire",
                                                                    "AncientWeapon/VFX_AW_MonoChrome_Trail_Ice",
                                                                    "AncientWeapon/VFX_AW_MonoChrome_Trail_Elec"};
    static constexpr std::array<std::string_view, 3> HitEffectKeys{"AncientWeapon/VFX_AW_MonoChrome_Hit_Fire",
                                                                   "AncientWeapon/VFX_AW_MonoChrome_Hit_Ice",
                                                                   "AncientWeapon/VFX_AW_MonoChrome_Hit_Elec"};

    MonochromeRuntime(std::int32_t weaponId, const AncientWeaponRuntimeContext& context);
    ~MonochromeRuntime() override;

    // The burst is too short to glow for.
    bool IsActive() const override { return false; }
    void OnRunStart() override;
    void Tick(float deltaTime) override;
    void OnRunEnd() override;

    // Takes the trail templates once they have loaded, while the run lasts.
    void AcceptTrails(std::array<Engine::AssetHandle<Engine::Template>, 3> trails);

    // Fire beats ice and thunder only when it is greater than both, ice beats thunder only when greater.
    static ElementType ChooseElement(std::int32_t fire, std::int32_t ice, std::int32_t thunder);
    bool IsFiring() const { return _firing; }
    std::int32_t RemainingShots() const { return _remainingShots; }
    ElementType ActiveElement() const { return _activeElement; }
    std::size_t LiveProjectiles() const { return _projectiles.size(); }
    std::int32_t ShotsFired() const { return _shotsFired; }

private:
    static std::size_t ElementIndex(ElementType element);
    void ResolveEffectValues();
    void MoveProjectiles(float deltaTime);
    void StartBurst();
    void BurstStep(float deltaTime);
    void FireShot();
    void LoadTrails();
    void DestroyVisual(const Engine::Handle<Engine::SceneObject>& visual);

    std::int32_t _damage = 6000;
    std::int32_t _bounceCount = 0;
    float _searchRadius = FallbackSearchRadius;
    float _fireInterval = FallbackFireInterval;
    float _speed = FallbackProjectileSpeed;
    float _bounceSearchRadius = FallbackBounceSearchRadius;
    float _maxFlightDistance = 37;

    bool _firing = false;
    std::int32_t _remainingShots = 0;
    float _fireTimer = 0;
    ElementType _activeElement = ElementType::Thunder;
    std::int32_t _shotsFired = 0;
    std::vector<MonochromeProjectile> _projectiles;
    std::array<Engine::AssetHandle<Engine::Template>, 3> _trails;
    bool _trailsLoaded = false;
    bool _trailsLoading = false;
    bool _disposed = false;
};

} // namespace Quellmark
