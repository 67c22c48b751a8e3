#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "framework/services/Pooling/PoolEntityHooks.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Animator;
class SpriteRenderer;
class Transform;
} // namespace Engine

namespace Quellmark {

class IUnitMovement;
class UnitManaBarView;

// What a unit's view was last asked to play, so that a copy can mirror it.
enum class UnitAnimState : std::int32_t
{
    None = 0,
    Idle = 1,
    Move = 2,
    Attack = 3,
};

// The pooled view of one summoned unit on the board: it places and mirrors the unit's art (which faces
// left at a positive scale), plays its idle, move, attack and tap animations, swaps to its Battle Form
// look, shows its mana bar and exhausted state, aims its fire point, and records what it last played.
// Its object also carries the unit's movement.
class UnitFacade final : public Engine::TemplateBound<UnitFacade>,
                         public Tavrik::Services::Pooling::IPoolEntitySpawn<Engine::Vector3>,
                         public Tavrik::Services::Pooling::IPoolEntityDespawn
{
public:
    static constexpr std::string_view AttackTrigger = "Attack";
    static constexpr std::string_view IdleTrigger = "Idle";
    static constexpr std::string_view MoveTrigger = "Move";
    static constexpr std::string_view TapTrigger = "Tap";
    static constexpr std::string_view FirePointChildName = "FirePoint";
    static constexpr std::string_view MiningVfxAnchorChildName = "MiningVfxAnchor";
    static constexpr float DirectionEpsilon = 1e-4f;

    static void DescribeReferences(Engine::ReferenceList<UnitFacade>& list);

    Engine::Vector2 Position() const;
    IUnitMovement* Movement() const { return _movement; }
    // The named child, or the view's own transform without one.
    Engine::Transform& FirePoint() const;
    Engine::Transform& MiningVfxAnchor() const;
    Engine::Handle<Engine::Transform> TransformHandle() const;
    Engine::Handle<Engine::Transform> MiningVfxAnchorHandle() const;
    Engine::Vector2 AttackDirection() const { return _attackDirection; }
    float AttackAngleDeg() const { return _attackAngleDeg; }
    // The length of the current look's attack clip: how long a cast keeps the unit still.
    float AttackAnimDuration() const { return _cachedAttackAnimDuration; }

    void OnSpawn(const Engine::Vector3& position) override;
    void OnDespawn() override;

    void PlayIdle();
    void PlayMove();
    void PlayAttack(float speedMultiplier);
    bool PlayTap(float speedMultiplier);
    void SetFacingDirection(float dirX);
    void SetAttackDirection(Engine::Vector2 direction);
    void SetVisible(bool visible);
    void SetManaRatio(float ratio);
    void SetExhausted(bool exhausted);
    void SetManaBarActive(bool active);
    void SetTint(Engine::Color color);
    void SetBattleFormVisual(bool active);
    bool IsBattleFormVisual() const { return _isBattleFormVisual; }

    void SetReplayPrefabKey(std::string key) { _replayPrefabKey = std::move(key); }
    const std::string& ReplayPrefabKey() const { return _replayPrefabKey; }
    UnitAnimState ReplayAnimState() const { return _replayAnimState; }
    std::int32_t ReplayAttackSeq() const { return _replayAttackSeq; }
    float ReplayAttackSpeed() const { return _replayAttackSpeed; }
    // The view only mirrors another unit: its own movement stops.
    void EnterReplayMode();
    void SetReplayState(Engine::Vector2 position, float rotationZDeg, float scaleX, float scaleY);

    // Raised with the tap animation's speed when it starts.
    Engine::CallbackList<void(float)>& TapPlayed() { return _tapPlayed; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    bool HasAnimatorTrigger(std::string_view trigger) const;
    void PlayLoop(std::string_view trigger, UnitAnimState state, bool resetIdle);
    void CacheAttackAnimDuration();
    void CollectRenderers();
    void FindParts();

    Engine::Handle<Engine::Animator> _animator;
    Engine::Handle<Engine::Animator> _battleFormAnimator;
    Engine::Handle<Engine::SceneObject> _firePoint;
    Engine::Handle<Engine::SceneObject> _miningVfxAnchor;
    Engine::Handle<UnitManaBarView> _manaBar;
    // The ratio last handed to the bar, which the bar would take again without a change; not a number
    // once the bar may draw anew (switched on, respawned).
    float _handedManaRatio = std::numeric_limits<float>::quiet_NaN();
    bool _flipSpriteByDirection = true;

    Engine::Handle<Engine::Animator> _baseAnimator;
    IUnitMovement* _movement = nullptr;
    std::vector<Engine::Handle<Engine::SpriteRenderer>> _spriteRenderers;
    bool _renderersCollected = false;
    Engine::Vector2 _attackDirection{1, 0};
    float _attackAngleDeg = 0;
    float _baseLocalScaleX = 1;
    std::string_view _lastLoopTrigger;
    float _cachedAttackAnimDuration = 0;
    bool _isBattleFormVisual = false;
    std::string _replayPrefabKey;
    UnitAnimState _replayAnimState = UnitAnimState::None;
    std::int32_t _replayAttackSeq = 0;
    float _replayAttackSpeed = 1;
    Engine::CallbackList<void(float)> _tapPlayed;
};

} // namespace Quellmark
