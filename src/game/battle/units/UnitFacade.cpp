/*
 * Drives one pooled view through whichever animator is current: SetBattleFormVisual points
 * _animator at the base or the battle form one, and the play methods speak to that one. Idle and
 * move are loops that start once, remembered in _lastLoopTrigger; attack and tap empty that
 * memory, so the next loop starts afresh. Idle, move and attack also note what they played, even
 * without an animator, so that a copy can follow. Awake measures the base scale that spawning and
 * facing rely on, and OnSpawn and OnDespawn bring a reused view back to a neutral state.
 */
#include "game/battle/units/UnitFacade.h"

#include "engine/animation/Animator.h"
#include "engine/core/Utf8.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/battle/units/IUnitMovement.h"
#include "game/battle/units/KeycatCopyElementView.h"
#include "game/battle/units/UnitManaBarView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quellmark {
namespace {

bool ContainsIgnoringCase(std::string_view text, std::string_view part)
{
    // The cast to unsigned char is needed because tolower is undefined for the negative values a
    // plain char can hold.
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

} // namespace

void UnitFacade::DescribeReferences(Engine::ReferenceList<UnitFacade>& list)
{
    // The optional parts may be empty, so their users fall back: the two anchors to the view's own
    // transform, the Battle Form to no swap.
    list.Required("animator", &UnitFacade::_animator);
    list.Optional("battleFormAnimator", &UnitFacade::_battleFormAnimator);
    list.Optional("firePoint", &UnitFacade::_firePoint);
    list.Optional("miningVfxAnchor", &UnitFacade::_miningVfxAnchor);
}

void UnitFacade::Awake()
{
    // _animator is redirected while the Battle Form shows; this second handle is the way back.
    _baseAnimator = _animator;
    // Kept as a positive size, since the sign carries the facing. A scale of almost zero counts as
    // 1, or the unit would stay invisible in both facings.
    const float scaleX = std::fabs(Owner().Transform().LocalScale().X);
    _baseLocalScaleX = scaleX <= 1e-4f ? 1.0f : scaleX;
    CacheAttackAnimDuration();
}

void UnitFacade::OnEnable()
{
    // Switched on again, the bar draws its next value whatever it showed before.
    _handedManaRatio = std::numeric_limits<float>::quiet_NaN();
}

Engine::Vector2 UnitFacade::Position() const
{
    const auto position = Owner().Transform().Position();
    return {position.X, position.Y};
}

Engine::Transform& UnitFacade::FirePoint() const
{
    return _firePoint ? _firePoint->Transform() : Owner().Transform();
}

Engine::Transform& UnitFacade::MiningVfxAnchor() const
{
    return _miningVfxAnchor ? _miningVfxAnchor->Transform() : Owner().Transform();
}

Engine::Handle<Engine::Transform> UnitFacade::TransformHandle() const
{
    // Built from a weak reference to the owner, so this handle does not itself keep the view's
    // object alive.
    auto& owner = Owner();
    return Engine::Handle<Engine::Transform>::FromParts(owner.weak_from_this(), &owner.Transform());
}

Engine::Handle<Engine::Transform> UnitFacade::MiningVfxAnchorHandle() const
{
    if (!_miningVfxAnchor)
        return TransformHandle();
    auto& anchor = *_miningVfxAnchor;
    return Engine::Handle<Engine::Transform>::FromParts(anchor.weak_from_this(), &anchor.Transform());
}

void UnitFacade::FindParts()
{
    // Each part is looked up only while it is unset, so a reference given by the template wins
    // over the child of that name, and calling this again is cheap.
    if (!_firePoint)
        _firePoint = Owner().FindChild(FirePointChildName);
    if (!_miningVfxAnchor)
        _miningVfxAnchor = Owner().FindChild(MiningVfxAnchorChildName);
    if (!_manaBar)
        _manaBar = Owner().GetComponentInChildren<UnitManaBarView>(true);
    if (!_movement)
        if (auto movement = Owner().GetComponent<IUnitMovement>())
            _movement = movement.Raw();
}

void UnitFacade::OnSpawn(const Engine::Vector3& position)
{
    auto& transform = Owner().Transform();
    transform.SetPosition(position);
    // The positive scale makes a reused view face left again, whichever way its last unit looked.
    transform.SetLocalScale({_baseLocalScaleX, transform.LocalScale().Y});
    _lastLoopTrigger = {};
    SetTint(Engine::Color::White());
    // Must come before the bar and the movement are used below, as this is where they are found on
    // the first spawn.
    FindParts();
    _handedManaRatio = std::numeric_limits<float>::quiet_NaN();
    if (_manaBar)
    {
        _manaBar->ApplyUnitFacingMirror(transform.LocalScale().X);
        // Goes to the bar directly and leaves the remembered ratio not a number, which equals
        // nothing, so the first SetManaRatio after a spawn gets through, even with 0.
        _manaBar->SetMana(0);
    }
    if (_movement)
        _movement->ResetTo(position);
    SetVisible(true);
}

void UnitFacade::OnDespawn()
{
    // Comes first, so that the resets below reach the base animator. The swap may replay the last
    // state and so set a trigger, which those resets take back.
    SetBattleFormVisual(false);
    if (!_animator)
        return;
    _animator->SetSpeed(1);
    _animator->ResetTrigger(AttackTrigger);
    _animator->ResetTrigger(IdleTrigger);
    _animator->ResetTrigger(MoveTrigger);
}

bool UnitFacade::HasAnimatorTrigger(std::string_view trigger) const
{
    return _animator && _animator->HasTrigger(trigger);
}

void UnitFacade::PlayLoop(std::string_view trigger, UnitAnimState state, bool resetIdle)
{
    // Noted before the early return, so that a copy learns the state even if nothing new starts
    // here.
    _replayAnimState = state;
    if (!_animator || _lastLoopTrigger == trigger)
        return;
    // Holds a view of the text, not a copy; the callers pass the class's constants, which outlive
    // it.
    _lastLoopTrigger = trigger;
    // An idle trigger still waiting could otherwise pull the unit out of the loop that starts now.
    if (resetIdle)
        _animator->ResetTrigger(IdleTrigger);
    _animator->SetSpeed(1);
    if (HasAnimatorTrigger(trigger))
        _animator->SetTrigger(trigger);
}

void UnitFacade::PlayIdle()
{
    PlayLoop(IdleTrigger, UnitAnimState::Idle, false);
}

void UnitFacade::PlayMove()
{
    PlayLoop(MoveTrigger, UnitAnimState::Move, true);
}

void UnitFacade::PlayAttack(float speedMultiplier)
{
    const float speed = speedMultiplier <= 0 ? 1.0f : speedMultiplier;
    _replayAnimState = UnitAnimState::Attack;
    // Two attacks in a row leave the state at Attack, so the counter is what tells a copy that
    // another one began.
    ++_replayAttackSeq;
    _replayAttackSpeed = speed;
    if (!_animator)
        return;
    _animator->SetSpeed(speed);
    _animator->ResetTrigger(IdleTrigger);
    _animator->SetTrigger(AttackTrigger);
    // With the loop forgotten, a PlayMove after the attack sets its trigger again, even if the
    // unit was moving before.
    _lastLoopTrigger = {};
}

bool UnitFacade::PlayTap(float speedMultiplier)
{
    // A look without a tap animation changes nothing and raises no event. The replay fields stay
    // as they are in either case.
    if (!HasAnimatorTrigger(TapTrigger))
        return false;
    const float speed = speedMultiplier <= 0 ? 1.0f : speedMultiplier;
    _animator->SetSpeed(speed);
    _animator->SetTrigger(TapTrigger);
    _lastLoopTrigger = {};
    _tapPlayed.Invoke(speed);
    return true;
}

void UnitFacade::SetFacingDirection(float dirX)
{
    if (std::fabs(dirX) < DirectionEpsilon)
        return;
    auto& transform = Owner().Transform();
    // The art faces left at a positive scale: with a base of 1.2, a dirX of 0.5 gives -1.2 and a
    // dirX of -0.5 gives 1.2.
    const float target = dirX < 0 ? _baseLocalScaleX : -_baseLocalScaleX;
    const float current = transform.LocalScale().X;
    const float tolerance =
        std::max(std::max(std::fabs(current), _baseLocalScaleX) * 1e-6f, 8 * std::numeric_limits<float>::min());
    if (std::fabs(current - target) <= tolerance)
        return;
    transform.SetLocalScale({target, transform.LocalScale().Y});
    // The bar is a child of the mirrored body and has to turn with it, or it would fill from the
    // right.
    if (_manaBar)
        _manaBar->ApplyUnitFacingMirror(target);
}

void UnitFacade::SetAttackDirection(Engine::Vector2 direction)
{
    // The squared length is compared, so directions shorter than 0.01 are dropped and the last aim
    // stays: (0.005, 0) gives 0.000025, below 0.0001.
    if (direction.SqrLength() < DirectionEpsilon)
        return;
    _attackDirection = direction.Normalized();
    // Degrees counted from the positive X axis: (0, 2) becomes (0, 1) and 90. Such an upright aim
    // turns the fire point but keeps the facing.
    _attackAngleDeg = std::atan2(_attackDirection.Y, _attackDirection.X) * 180.0f / std::numbers::pi_v<float>;
    if (_firePoint)
        _firePoint->Transform().SetRotation(_attackAngleDeg);
    if (_flipSpriteByDirection)
        SetFacingDirection(_attackDirection.X);
}

void UnitFacade::CollectRenderers()
{
    if (_renderersCollected)
        return;
    // Gathered once for the life of the view; a renderer added under it later is neither hidden
    // nor tinted with the rest.
    _renderersCollected = true;
    _spriteRenderers = Owner().GetComponentsInChildren<Engine::SpriteRenderer>(true);
}

void UnitFacade::SetVisible(bool visible)
{
    CollectRenderers();
    for (const auto& renderer : _spriteRenderers)
        if (renderer)
            renderer->SetEnabled(visible);
    if (_manaBar)
        _manaBar->SetVisible(visible);
}

void UnitFacade::SetManaRatio(float ratio)
{
    // The bar would pass over the ratio that it was handed last, and a unit's bar holds still for most
    // of a battle (full while it waits for a target, or through its lock): it is not looked up for it.
    if (ratio == _handedManaRatio)
        return;
    if (auto* bar = _manaBar.TryGet())
    {
        // Remembered only when there is a bar to take it, so a ratio that came too early is not
        // held back later.
        _handedManaRatio = ratio;
        bar->SetMana(ratio);
    }
}

void UnitFacade::SetExhausted(bool exhausted)
{
    if (_manaBar)
        _manaBar->SetExhausted(exhausted);
}

void UnitFacade::SetManaBarActive(bool active)
{
    // Forgetting the ratio lets the next one through after the switch, even if it is unchanged.
    _handedManaRatio = std::numeric_limits<float>::quiet_NaN();
    if (_manaBar)
        _manaBar->Owner().SetActive(active);
}

void UnitFacade::SetTint(Engine::Color color)
{
    CollectRenderers();
    // The mana bar and the keycat's keycap keep colours of their own.
    const auto keycap = Owner().GetComponent<KeycatCopyElementView>();
    for (const auto& renderer : _spriteRenderers)
        if (renderer && !renderer->Owner().GetComponentInParent<UnitManaBarView>(true) &&
            !(keycap && keycap->Keycap() == renderer))
            renderer->SetColor(color);
}

void UnitFacade::SetBattleFormVisual(bool active)
{
    if (!_battleFormAnimator || _isBattleFormVisual == active)
        return;
    _isBattleFormVisual = active;
    _baseAnimator->Owner().SetActive(!active);
    _battleFormAnimator->Owner().SetActive(active);
    _animator = active ? _battleFormAnimator : _baseAnimator;
    // The animator switched to has not had the loop's trigger yet; without this, PlayLoop would
    // take the loop for running and skip it.
    _lastLoopTrigger = {};
    // The two looks can have attack clips of different length, so this has to follow the change of
    // _animator.
    CacheAttackAnimDuration();
    switch (_replayAnimState)
    {
    case UnitAnimState::Idle: PlayIdle(); break;
    case UnitAnimState::Move: PlayMove(); break;
    // Starts the attack over at normal speed and, through PlayAttack, counts as a new one for a
    // copy.
    case UnitAnimState::Attack: PlayAttack(1); break;
    case UnitAnimState::None: break;
    }
}

void UnitFacade::CacheAttackAnimDuration()
{
    _cachedAttackAnimDuration = 0;
    if (!_animator)
        return;
    // The first clip with "attack" anywhere in its name counts, in upper or lower case. Without
    // one the duration stays 0.
    for (const auto& name : _animator->ClipNames())
        if (ContainsIgnoringCase(name, AttackTrigger))
        {
            _cachedAttackAnimDuration = _animator->ClipLength(name).value_or(0);
            return;
        }
}

void UnitFacade::EnterReplayMode()
{
    FindParts();
    // IUnitMovement is not used as a component itself, so the cast reaches the component side,
    // which can be switched off.
    if (auto movement = Owner().GetComponent<IUnitMovement>())
        if (auto* component = dynamic_cast<Engine::Component*>(movement.Raw()))
            component->SetEnabled(false);
}

void UnitFacade::SetReplayState(Engine::Vector2 position, float rotationZDeg, float scaleX, float scaleY)
{
    auto& transform = Owner().Transform();
    // Depth stays the view's own. The scale is taken with its sign, so the copied facing comes
    // with it.
    transform.SetPosition({position.X, position.Y, transform.Position().Z});
    transform.SetRotation(rotationZDeg);
    transform.SetLocalScale({scaleX, scaleY});
}

} // namespace Quellmark
