#pragma once

#include "engine/assets/AssetHandle.h"
#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Animator;
class AssetCatalog;
class CircleCollider;
class SceneObject;
class SpriteRenderer;
struct Sprite;
} // namespace Engine

namespace Quellmark::Contracts {
class ISkinCatalogService;
} // namespace Quellmark::Contracts

namespace Quellmark {

class PlayerHealthBarView;
class IPlayerMuzzleService;
class PlayerModel;
struct PlayerDamagedMessage;
struct SkinEquippedMessage;
struct WavePhaseChangedMessage;

// The bunker at the centre of the arena: its body and weapon skins, the landing and idle animations,
// the hit and victory triggers, smoke as its health falls and its death look; the health bar from the
// first spawning phase of a run; its gun, which turns toward aim points and recoils; and its physics
// circle, whose radius is also the keep-out radius that enemies may not enter.
class PlayerFacade final : public Engine::TemplateBound<PlayerFacade>
{
public:
    enum class HpZone : std::int32_t
    {
        Low = 0,
        Mid = 1,
        Full = 2,
    };

    static constexpr float AimDirectionEpsilonSqr = 1e-4f;
    static constexpr float RecoilAttackPhase = 0.25f;
    static constexpr float DefaultWeaponPivotFracX = 0.5f;
    static constexpr std::string_view Smoke33ObjectName = "VFX_UI_Smoke_33";
    static constexpr std::string_view Smoke66ObjectName = "VFX_UI_Smoke_66";
    static constexpr float HpZoneHighThreshold = 0.66f;
    static constexpr float HpZoneLowThreshold = 0.33f;
    static constexpr std::string_view HitTrigger = "Hit";
    static constexpr std::string_view VictoryTrigger = "End";
    static constexpr std::string_view IdleState = "Bunker_Ingame_Idle";
    static constexpr std::string_view LandingState = "Bunker_Ingame_Start";

    static void DescribeReferences(Engine::ReferenceList<PlayerFacade>& list);

    PlayerFacade() = default;
    PlayerFacade(const PlayerFacade& other);
    ~PlayerFacade() override;

    float KeepOutRadius() const { return _keepOutRadius; }
    void SetKeepOutRadius(float radius);
    float AimRotationSpeed() const { return _aimRotationSpeed; }
    void SetAimRotationSpeed(float degreesPerSecond) { _aimRotationSpeed = degreesPerSecond; }
    float MuzzleRecoilDistance() const { return _muzzleRecoilDistance; }
    void SetMuzzleRecoilDistance(float distance) { _muzzleRecoilDistance = distance; }
    float MuzzleRecoilDuration() const { return _muzzleRecoilDuration; }
    void SetMuzzleRecoilDuration(float seconds) { _muzzleRecoilDuration = seconds; }
    HpZone CurrentHpZone() const { return _hpZone; }

    // Binds the bunker to the run's model at the position and registers it with the battle's services.
    // Skin sprites load from the catalog; without one the bunker keeps its own look.
    void Initialize(PlayerModel& model, Engine::Vector2 position, std::shared_ptr<Engine::AssetCatalog> assets = {});
    void Cleanup();

    bool IsLandingIntroPlaying() const;
    void SkipLandingIntro();
    std::optional<Engine::Vector2> TryGetMuzzleWorldPosition() const;
    Engine::Handle<Engine::SceneObject> TryGetMuzzleTransform() const;
    void AimMuzzleAt(Engine::Vector2 worldTarget);
    void PlayMuzzleRecoil();
    void PlayVictory();

    // The zone of a health ratio: Full above 66 %, Mid above 33 %, else Low; Full without a maximum.
    static HpZone ComputeHpZone(std::int32_t currentHp, std::int32_t maxHp);

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnAliveChanged(const bool& previous, const bool& alive);
    void OnHpChanged(const std::int32_t& previous, const std::int32_t& hp);
    void OnPlayerDamaged(const PlayerDamagedMessage& message);
    void OnWavePhaseChanged(const WavePhaseChangedMessage& message);
    void OnSkinEquipped(const SkinEquippedMessage& message);
    void ApplyHpZone(HpZone zone);
    void ApplyDeathLook();
    void ForceIdleState();
    void SendTrigger(std::string_view trigger);
    void FindSmokeObjects();
    void CacheSkinDefaults();
    void ApplyEquippedSkins();
    void SetBodySkin(std::int32_t skinId);
    void SetWeaponSkin(std::int32_t skinId);
    void RestoreBodyDefault();
    void RestoreWeaponDefault();
    void ApplyWeaponSprite(std::shared_ptr<Engine::Sprite> sprite);
    // Starts a skin sprite load that only lands while the slot's generation is unchanged.
    void LoadSkinSprite(bool weapon, std::string address);
    Engine::Task<> LoadSkinSpriteAsync(bool weapon, std::string address, std::int32_t generation);
    void CreatePhysicsBody(Engine::Vector2 position);
    void DestroyPhysicsBody();
    void UpdateAim(float deltaTime);
    void UpdateRecoil(float deltaTime);

    Engine::Handle<Engine::SpriteRenderer> _spriteRenderer;
    Engine::Handle<Engine::Animator> _animator;
    Engine::Handle<Engine::SceneObject> _muzzlePivot;
    Engine::Handle<Engine::SceneObject> _muzzleTip;
    float _aimRotationSpeed = 720.0f;
    float _muzzleRecoilDistance = 0.12f;
    float _muzzleRecoilDuration = 0.1f;
    Engine::Handle<Engine::SceneObject> _bunkerObject;
    Engine::Handle<Engine::SceneObject> _bunkerDissolveObject;
    Engine::Handle<Engine::SceneObject> _smoke33Object;
    Engine::Handle<Engine::SceneObject> _smoke66Object;
    Engine::Handle<Engine::SpriteRenderer> _bodyRenderer;
    Engine::Handle<Engine::SpriteRenderer> _weaponRenderer;
    Engine::Handle<PlayerHealthBarView> _healthBarView;
    float _keepOutRadius = 1.0f;

    PlayerModel* _model = nullptr;
    IPlayerMuzzleService* _muzzleService = nullptr;
    Tavrik::Services::IMessageBrokerService* _messageBroker = nullptr;
    Contracts::ISkinCatalogService* _skinCatalog = nullptr;
    Contracts::ISkinEquipService* _skinEquip = nullptr;
    float _targetZDeg = 0.0f;
    bool _hasAimTarget = false;
    bool _hasAimedOnce = false;
    Engine::Vector3 _muzzleHomeLocalPos;
    Engine::Vector3 _recoilDirection;
    float _recoilElapsed = 0.0f;
    bool _isRecoiling = false;
    Engine::Handle<Engine::CircleCollider> _physicsBody;
    std::shared_ptr<Engine::AssetCatalog> _assets;
    Engine::AssetHandle<Engine::Sprite> _bodySkinHandle;
    Engine::AssetHandle<Engine::Sprite> _weaponSkinHandle;
    bool _healthBarShown = false;
    HpZone _hpZone = HpZone::Full;
    std::shared_ptr<Engine::Sprite> _defaultBodySprite;
    std::shared_ptr<Engine::Sprite> _defaultWeaponSprite;
    float _weaponHomeLocalX = 0.0f;
    bool _skinDefaultsCached = false;
    std::int32_t _bodySkinGeneration = 0;
    std::int32_t _weaponSkinGeneration = 0;
};

} // namespace Quellmark
