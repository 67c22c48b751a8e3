#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Handle.h"
#include "framework/services/Pooling/PoolEntityHooks.h"
#include "game/battle/core/IFactionMember.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/DebuffVfxPlacement.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class CircleCollider;
class SpriteRenderer;
class Transform;
struct ParentFrame;
} // namespace Engine

namespace Quellmark::Contracts {
class IHitFlashService;
class ISelfDestructWarningService;
class IStealthService;
} // namespace Quellmark::Contracts

namespace Quellmark {

class EnemyCooldownBarView;
class EnemyHpBarView;
class EnemyModel;
struct ScaledEnemyData;

// The pooled view of one enemy on the board. It owns the enemy's model while it is out of the pool,
// sets itself up from the spawn record, drives the look (renderers, shadow, animation triggers, hit
// flash, stealth) and keeps the hit circle that the player's attacks find. It moves, faces and times
// its attacks as the spawner tells it; it takes no decisions of its own about where to go.
class EnemyFacade final : public Engine::TemplateBound<EnemyFacade>,
                          public Tavrik::Services::Pooling::IPoolEntitySpawn<ScaledEnemyData>,
                          public Tavrik::Services::Pooling::IPoolEntityDespawn,
                          public IFactionMember
{
public:
    static constexpr float SpiralFrequency = 6.0f;
    static constexpr float SpiralAmplitudeRad = 0.6f;
    static constexpr float OrbitBandTolerance = 0.05f;
    static constexpr float MovementFacingThreshold = 0.05f;
    static constexpr float InterceptorSpriteForwardOffsetDeg = -90.0f;
    static constexpr float GuidedMissileSpriteForwardOffsetDeg = 90.0f;
    static constexpr float DefaultHitRadius = 0.3f;

    static constexpr std::string_view ShadowChildName = "Shadow";

    EnemyFacade() = default;
    EnemyFacade(const EnemyFacade& other);
    ~EnemyFacade() override;

    // The template names the renderer that dissolves at death ("mainSprite"; the first visual renderer
    // when unset) and the animator; a child named "Shadow" is the shadow.
    static void DescribeReferences(Engine::ReferenceList<EnemyFacade>& list);

    const std::shared_ptr<EnemyModel>& Model() const { return _model; }
    // The enemy's transform, for effects that follow it.
    Engine::Handle<Engine::Transform> TransformHandle() const;
    Quellmark::Faction Faction() const override { return Faction::Hostile; }
    Engine::Vector2 Position() const override;
    bool IsAlive() const override;
    bool IsStealthed() const;
    bool IsAir() const;
    std::int32_t InstanceId() const { return _instanceId; }
    bool HasBossSkill() const { return _hasBossSkill; }
    const Engine::Handle<Engine::SpriteRenderer>& SpriteRenderer() const { return _spriteRenderer; }
    const std::vector<Engine::Handle<Engine::SpriteRenderer>>& VisualRenderers() const { return _visualRenderers; }

    const DebuffVfxPlacement& SlowVfxPlacement() const { return _slowVfx; }
    const DebuffVfxPlacement& StunVfxPlacement() const { return _stunVfx; }
    const DebuffVfxPlacement& BurnVfxPlacement() const { return _burnVfx; }
    const DebuffVfxPlacement& FreezeVfxPlacement() const { return _freezeVfx; }
    const DebuffVfxPlacement& FrostbiteVfxPlacement() const { return _frostbiteVfx; }
    const DebuffVfxPlacement& BlindVfxPlacement() const { return _blindVfx; }
    const DebuffVfxPlacement& ElectrocuteVfxPlacement() const { return _electrocuteVfx; }
    const DebuffVfxPlacement& ShieldVfxPlacement() const { return _shieldVfx; }
    const DebuffVfxPlacement& ProjectileDestroyVfxPlacement() const { return _projectileDestroyVfx; }
    const DebuffVfxPlacement& SpeedFieldVfxPlacement() const { return _speedFieldVfx; }
    const DebuffVfxPlacement& EvasionFieldVfxPlacement() const { return _evasionFieldVfx; }
    const DebuffVfxPlacement& AllyHealVfxPlacement() const { return _allyHealVfx; }
    const DebuffVfxPlacement& StealthFieldVfxPlacement() const { return _stealthFieldVfx; }
    const DebuffVfxPlacement& ExhaustionFieldVfxPlacement() const { return _exhaustionFieldVfx; }

    void OnSpawn(const ScaledEnemyData& data) override;
    void OnDespawn() override;
    void SetInstanceId(std::int32_t id);
    void RevealFromStealth();

    void PlayAttackAnimation();
    void PlayChargeAnimation();
    void PlayChargeFireAnimation();
    void PlaySkillAnimation();
    void PlaySkill1Animation();
    void PlaySkill2Animation();
    void PlayIdleAnimation();
    void PlayMoveAnimation();
    bool IsPlayingMoveAnimation() const;

    // The boss's cooldown bar, 0..1 towards its next skill; nothing without a bar.
    void SetSkillCooldownDisplay(float normalized);
    const Engine::Handle<EnemyHpBarView>& HpBar() const { return _hpBar; }
    // Shows or hides the health bar, if the enemy has one.
    void SetHpBarVisible(bool visible);
    // The shield points drawn on the health bar beside the health.
    void SetShieldDisplay(std::int32_t current);
    std::int32_t ShieldDisplay() const { return _shieldCurrent; }
    const Engine::Handle<EnemyCooldownBarView>& CooldownBar() const { return _cooldownBar; }

    // A controlled enemy can no longer be hit by the player's attacks.
    void OnMindControlApplied();

    // Movement, facing and attack timing. Every move does nothing for a dead enemy.
    void UpdateMovement(float deltaTime, Engine::Vector2 direction, float speedMultiplier);
    void UpdateMovementVelocity(float deltaTime, Engine::Vector2 velocity);
    void UpdateMovementToward(float deltaTime, Engine::Vector2 targetPosition, float speedMultiplier);
    void SetPosition(Engine::Vector2 position);
    // Leaves the enemy at a local position worked out through its parent's frame, as a move to the
    // world place that it stands for would; nothing for a dead enemy.
    void SetLocalPosition(Engine::Vector3 localPosition);
    // Places a newly spawned enemy at a world point on the board's plane.
    void PlaceAtSpawn(Engine::Vector2 position);
    // How many times any enemy has been placed so far: every move of an enemy goes through its facade
    // (the moves above and the spawn), so a record of where the enemies stood holds while this stays.
    static std::uint64_t Placements() { return _placements; }
    void InitializeDirection(Engine::Vector2 targetPosition);
    void UpdateFacingByMovement(Engine::Vector2 direction);
    void ApplyGuidedMissileRotation();
    bool IsInAttackRange(Engine::Vector2 targetPosition) const;
    // True when an attack is due now; the remainder carries over.
    bool TryAttack(float deltaTime);
    void ResetAttackTimer() { _attackTimer = 0.0f; }
    // Creates the hit circle, or lets it follow the object; nothing while the body takes no hits.
    void SyncPhysicsPosition();

    // Asks for the memory that this enemy's step reads first (its model's flags, stats and debuff
    // count, and its transform), so that a pass over the crowd need not wait on each enemy in turn.
    // It only asks: nothing is read or changed.
    void PrefetchStep() const;

    // Whether the debuff effects may be shown on this enemy: set when they are brought in line with its
    // debuffs, cleared when they are all taken off. A new spawn shows none.
    bool DebuffEffectsShown() const { return _debuffEffectsShown; }
    void SetDebuffEffectsShown(bool shown) { _debuffEffectsShown = shown; }

protected:
    void Awake() override;

private:
    void SendTrigger(std::string_view trigger);
    void SendLoopTrigger(std::string_view trigger);
    void ApplyHorizontalFacing(bool faceRight);
    void ApplyOrbitFacing(Engine::Vector2 position, Engine::Vector2 center);
    void RotateSpriteTo(Engine::Vector2 heading, float offsetDeg);
    void MoveTo(Engine::Vector2 position);
    // Sets the local place and keeps the world place that a read would find, both through the parent's
    // frame as kept for every enemy's move.
    void PlaceLocal(Engine::Vector3 localPosition, const Engine::ParentFrame& frame);
    static const Engine::ParentFrame& ParentFrameNow(const Engine::SceneObject& owner);
    Engine::Vector3 WorldPosition() const;
    // The enemy's own transform, kept from its wake.
    Engine::Transform& OwnTransform() const;
    void OnHpChanged(std::int64_t previous, std::int64_t current);
    void OnAliveChanged(bool previous, bool current);
    void OnStealthChanged(bool previous, bool current);
    void ApplyShadow(float scale, float yOffset);
    void SpawnBars(const ScaledEnemyData& data);
    void UpdateHpBar();
    void ReleaseBars();
    void DestroyPhysicsBody();
    void ResolveServices();
    void StopObservingModel();

    // What every step and every move reads, side by side: a crowd of enemies is read one after another,
    // and these are all that a walking enemy's step needs of its facade.
    std::shared_ptr<EnemyModel> _model;
    Engine::Transform* _transform = nullptr;
    // The world position as last read, and the transforms' change count then: it holds for as long as
    // neither the enemy nor a parent of it has been placed anew. Targets, mines and the parting read an
    // enemy's place many times a frame between its moves.
    mutable Engine::Vector3 _worldPosition;
    bool _hasBossSkill = false;
    bool _debuffEffectsShown = false;
    mutable std::uint64_t _worldPositionAt = 0;
    // The hit circle as last found there and on, with the counts of dooms and switch-offs then: it is
    // still there and on while neither count has moved, so a move need not look at it.
    Engine::CircleCollider* _bodyOn = nullptr;
    std::uint64_t _bodyOnDooms = 0;
    std::uint64_t _bodyOnSwitchOffs = 0;
    std::string_view _lastLoopTrigger;
    std::int32_t _instanceId = 0;
    float _attackTimer = 0.0f;
    float _attackRangeSq = 0.0f;
    float _spiralTimer = 0.0f;

    Engine::Handle<Engine::SpriteRenderer> _spriteRenderer;
    Engine::Handle<Engine::Animator> _animator;
    Engine::Handle<Engine::SpriteRenderer> _shadowRenderer;
    std::vector<Engine::Handle<Engine::SpriteRenderer>> _visualRenderers;
    Engine::Handle<Engine::CircleCollider> _physicsBody;
    static inline std::uint64_t _placements = 0;

    Contracts::IHitFlashService* _hitFlashService = nullptr;
    Contracts::ISelfDestructWarningService* _selfDestructWarningService = nullptr;
    Contracts::IStealthService* _stealthService = nullptr;
    IPrefabPool<EnemyHpBarView>* _hpBarPool = nullptr;
    IPrefabPool<EnemyCooldownBarView>* _cooldownBarPool = nullptr;
    bool _servicesResolved = false;
    Engine::Handle<EnemyHpBarView> _hpBar;
    std::int32_t _shieldCurrent = 0;
    Engine::Handle<EnemyCooldownBarView> _cooldownBar;
    // The last spawn's model, which no one else held when the enemy left: the next spawn is made in it.
    std::shared_ptr<EnemyModel> _spareModel;
    Engine::Callback<void(const std::int64_t&, const std::int64_t&)> _onHpChanged;
    Engine::Callback<void(const bool&, const bool&)> _onAliveChanged;
    Engine::Callback<void(const bool&, const bool&)> _onStealthChanged;

    DebuffVfxPlacement _slowVfx;
    DebuffVfxPlacement _stunVfx;
    DebuffVfxPlacement _burnVfx;
    DebuffVfxPlacement _freezeVfx;
    DebuffVfxPlacement _frostbiteVfx;
    DebuffVfxPlacement _blindVfx;
    DebuffVfxPlacement _electrocuteVfx;
    DebuffVfxPlacement _shieldVfx;
    DebuffVfxPlacement _projectileDestroyVfx;
    DebuffVfxPlacement _speedFieldVfx;
    DebuffVfxPlacement _evasionFieldVfx;
    DebuffVfxPlacement _allyHealVfx;
    DebuffVfxPlacement _stealthFieldVfx;
    DebuffVfxPlacement _exhaustionFieldVfx;
};

} // namespace Quellmark
