/*
 * Ties an enemy's scene object to its model through repeated spawns. OnSpawn takes or makes the
 * model, observes its health, life and stealth, and fetches the bars; OnDespawn lets go of all
 * this and puts the object's look back. The placing methods end in PlaceLocal, which writes the
 * transform, refreshes the kept world position and sees to the collider. The kept position, parent
 * frame and collider are checked against engine-wide change counters, so that repeated moves and
 * reads in a frame stay cheap.
 */
#include "game/battle/enemies/EnemyFacade.h"

#include "engine/animation/Animator.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/DoomCount.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/bosses/CarrierOrbitBehavior.h"
#include "game/battle/bosses/InterceptorBehavior.h"
#include "game/battle/effects/EnemyBarViews.h"
#include "game/battle/enemies/IDebuffVfxService.h"
#include "game/battle/skills/patterns/VectorMathUtil.h"
#include "game/contracts/battle/IHitFlashService.h"
#include "game/contracts/battle/ISelfDestructWarningService.h"
#include "game/contracts/battle/IStealthService.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/spawn/EnemySpawnRecords.h"
#include "game/platform/DevLog.h"
#include "game/platform/pools/IPrefabPool.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Quellmark {

namespace {

constexpr std::string_view AttackTrigger = "Attack";
constexpr std::string_view ChargeTrigger = "Charge";
constexpr std::string_view ChargeFireTrigger = "ChargeFire";
constexpr std::string_view IdleTrigger = "Idle";
constexpr std::string_view MoveTrigger = "Move";
constexpr std::string_view SkillTrigger = "Skill";
constexpr std::string_view Skill1Trigger = "Skill_1";
constexpr std::string_view Skill2Trigger = "Skill_2";
// The smallest positive float, so a squared length below it is exactly zero.
constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
constexpr float RadiansToDegrees = 57.29578f;
// Stands for a doom count that has not settled; SyncPhysicsPosition then remembers no circle.
constexpr std::uint64_t NoDoomCount = std::numeric_limits<std::uint64_t>::max();

// The frame of the parent that the enemies share, as last read for a move: it holds while that parent
// and everything above it stay where they were and nothing has been doomed since (a parent's place in
// memory could go to another object only after its doom). Every enemy moves a few times a frame, and each
// move went through the parent's matrices, their inverse and its depth again.
struct KeptParentFrame
{
    // Compared by address and not followed, so it may outlast the object it pointed to.
    const Engine::SceneObject* Parent = nullptr;
    Engine::ParentFrame Frame;
    // The transform change count at the read; 0 means that nothing has been read yet.
    std::uint64_t At = 0;
    std::uint64_t Dooms = 0;
};

// One frame for all enemies: it pays while they share a parent, and is read anew whenever an enemy
// under another parent moves next.
KeptParentFrame keptFrame;

template <typename T>
T* TryResolveService()
{
    // A service that is not found becomes a null pointer, which callers take as that feature being
    // absent.
    auto found = Tavrik::Services::MainInstaller::TryResolve<T>();
    return found ? found->get() : nullptr;
}

} // namespace

// Carries over the two described references and nothing else: a copy has to go through its own
// Awake and OnSpawn before it has renderers, a model or bars.
EnemyFacade::EnemyFacade(const EnemyFacade& other)
    : TemplateBound<EnemyFacade>(other)
    , _spriteRenderer(other._spriteRenderer)
    , _animator(other._animator)
{}

EnemyFacade::~EnemyFacade() = default;

void EnemyFacade::DescribeReferences(Engine::ReferenceList<EnemyFacade>& list)
{
    // May be left unset: Awake then falls back to the first sprite renderer found that is not the
    // shadow's.
    list.Optional("mainSprite", &EnemyFacade::_spriteRenderer);
    list.Optional("animator", &EnemyFacade::_animator);
}

void EnemyFacade::Awake()
{
    auto& owner = Owner();
    _transform = &owner.Transform();
    // Each debuff kind's effect, shown, sits under the enemy's object: room for all of them at once.
    owner.ReserveChildren(owner.ChildCount() + IDebuffVfxService::TypeCount);
    // Looked up before the renderers are gathered, so that the loop below can leave it out. The
    // hit flash and the stealth look are applied to that list and so pass the shadow by.
    if (auto shadow = owner.FindChild(ShadowChildName))
        _shadowRenderer = shadow->GetComponent<Engine::SpriteRenderer>();
    for (auto& renderer : owner.GetComponentsInChildren<Engine::SpriteRenderer>(true))
        if (renderer != _shadowRenderer)
            _visualRenderers.push_back(renderer);
    if (!_spriteRenderer && !_visualRenderers.empty())
        _spriteRenderer = _visualRenderers.front();
    if (_shadowRenderer && _spriteRenderer)
    {
        _shadowRenderer->SetSortingLayer(_spriteRenderer->SortingLayer());
        // One order below the main sprite on the same layer, which puts the shadow beneath it.
        _shadowRenderer->SetSortingOrder(_spriteRenderer->SortingOrder() - 1);
    }
}

Engine::Transform& EnemyFacade::OwnTransform() const
{
    // The owner is asked for as long as Awake has not stored the pointer.
    return _transform ? *_transform : Owner().Transform();
}

Engine::Vector2 EnemyFacade::Position() const
{
    return WorldPosition().XY();
}

Engine::Vector3 EnemyFacade::WorldPosition() const
{
    // Nothing at all has been placed anew since the last read (a target search reads every enemy in
    // turn, between moves): the place holds without a look at the parents.
    const auto now = Engine::Transform::ChangeCount();
    if (_worldPositionAt == now)
        return _worldPosition;
    const auto& transform = OwnTransform();
    // A stamp of 0 means no read so far. Say the place was read at count 10: at count 15, with the
    // last change above or on this object at 8, it still holds and is stamped 15; a change at 17
    // makes the next read work it out again.
    if (_worldPositionAt == 0 || transform.LastChangeInHierarchy() > _worldPositionAt)
        _worldPosition = transform.Position();
    // Current now, read anew or not: the next read with nothing placed in between skips the walk.
    _worldPositionAt = now;
    return _worldPosition;
}

bool EnemyFacade::IsAlive() const
{
    // Also false between a despawn and the next spawn, when there is no model. The movement and
    // attack methods rely on this as their null check before they use the model.
    return _model && _model->IsAlive.Value();
}

bool EnemyFacade::IsStealthed() const
{
    return _model && _model->IsStealthed.Value();
}

bool EnemyFacade::IsAir() const
{
    return _model && _model->IsAir;
}

// The same facade serves one enemy after another, so what the last one left has to be overwritten
// here. The model comes first because later steps write into it; the bars come last because they
// need the skill, the shield value and the pools to be settled.
void EnemyFacade::OnSpawn(const ScaledEnemyData& data)
{
    if (_spareModel)
    {
        // OnDespawn kept this one because no one else held it, so filling it anew changes nothing
        // under another holder.
        _model = std::move(_spareModel);
        _model->Respawn(data);
    }
    else
        _model = std::make_shared<EnemyModel>(data);
    _attackTimer = 0.0f;
    _spiralTimer = 0.0f;
    // Empty matches neither loop trigger, so the first idle or move of the new life is sent.
    _lastLoopTrigger = {};
    _hasBossSkill = false;
    _attackRangeSq = data.AttackRange * data.AttackRange;
    _shieldCurrent = 0;
    _debuffEffectsShown = false;

    // An id of 0 means no skill and is not looked up. If the config or its provider is missing,
    // the error is logged and the spawn goes on with _hasBossSkill false, hence with no charge and
    // no cooldown bar.
    if (data.SkillId != 0)
    {
        std::optional<BossSkillConfig> skill;
        if (const auto* configs = TryResolveService<Tavrik::DataExtensions::IConfigsProvider>())
            skill = configs->TryGetConfig<BossSkillConfig>(data.SkillId);
        if (skill)
        {
            _model->SkillConfig = *skill;
            _hasBossSkill = skill->Type != BossSkillType::None;
        }
        else
        {
            DevLog::LogError("[EnemyFacade] EnemyId=" + std::to_string(data.ConfigId) +
                             " 의 SkillId=" + std::to_string(data.SkillId) +
                             " 에 매칭되는 BossSkillConfig 를 찾지 못했습니다. BossSkillConfigs 에셋을 시트 기준으로 "
                             "재임포트했는지 확인하세요. 이 보스는 스킬/특수 이동 없이 일반 적처럼 동작합니다.");
        }
    }

    _model->DisableBodyHitDetect = data.DisableBodyHitDetect;
    _model->IgnorePlayerCollision = data.IgnorePlayerCollision;
    _model->HardShell = data.HardShell;
    _model->ParentInstanceId = data.ParentInstanceId;

    // Also overwrites a mirrored X scale that ApplyHorizontalFacing may have left from the last
    // life.
    Owner().Transform().SetLocalScale({data.VisualScale, data.VisualScale});
    if (_animator)
        _animator->SetEnabled(true);
    // Comes before SpawnBars, which needs the pools found here.
    ResolveServices();

    _slowVfx = data.SlowVfx;
    _stunVfx = data.StunVfx;
    _burnVfx = data.BurnVfx;
    _freezeVfx = data.FreezeVfx;
    _frostbiteVfx = data.FrostbiteVfx;
    _blindVfx = data.BlindVfx;
    _electrocuteVfx = data.ElectrocuteVfx;
    _shieldVfx = data.ShieldVfx;
    _projectileDestroyVfx = data.ProjectileDestroyVfx;
    _speedFieldVfx = data.SpeedFieldVfx;
    _evasionFieldVfx = data.EvasionFieldVfx;
    _allyHealVfx = data.AllyHealVfx;
    _stealthFieldVfx = data.StealthFieldVfx;
    _exhaustionFieldVfx = data.ExhaustionFieldVfx;

    // Made once: every spawn observes its model with the same three.
    if (!_onHpChanged)
    {
        _onHpChanged = {this, &EnemyFacade::OnHpChanged};
        _onAliveChanged = {this, &EnemyFacade::OnAliveChanged};
        _onStealthChanged = {this, &EnemyFacade::OnStealthChanged};
    }
    _model->CurrentHp.Observe(_onHpChanged);
    _model->IsAlive.Observe(_onAliveChanged);
    _model->IsStealthed.Observe(_onStealthChanged);

    ApplyShadow(data.ShadowScale, data.ShadowYOffset);
    SpawnBars(data);
}

// The health bar is filled as soon as it is spawned; otherwise it would not show the current
// health until the next change.
void EnemyFacade::SpawnBars(const ScaledEnemyData& data)
{
    // The bar pools are filled when a battle first needs them; a bar without a template is not shown.
    if (data.ShowHpBar && _hpBarPool &&
        _hpBarPool->TrySpawn(EnemyHpBarView::PrefabKey, EnemyHpBarSpawnData{OwnerHandle(), data.HpBarYOffset}, _hpBar))
        UpdateHpBar();
    if (_hasBossSkill && _model->SkillConfig.ShowCooldownBar && _cooldownBarPool)
        _cooldownBarPool->TrySpawn(EnemyCooldownBarView::PrefabKey, EnemyCooldownBarSpawnData{OwnerHandle()},
                                   _cooldownBar);
}

void EnemyFacade::UpdateHpBar()
{
    if (!_hpBar || !_model)
        return;
    const auto health = static_cast<double>(_model->CurrentHp.Value());
    const auto maxHp = static_cast<double>(_model->MaxHp);
    // Also keeps the divisions below away from a zero divisor.
    if (maxHp < 1)
    {
        _hpBar->SetValues(0, 0);
        return;
    }
    const double total = health + static_cast<double>(_shieldCurrent);
    // Health and shield share one bar, whose full width is the larger of the maximum and their
    // sum. Health 80 of 100 with shield 50 gives a scale of 130 and the values 0.62 and 1; with
    // shield 10 the scale stays 100 and the values are 0.8 and 0.9.
    const double scale = std::max(maxHp, total);
    _hpBar->SetValues(static_cast<float>(health / scale), static_cast<float>(total / scale));
}

void EnemyFacade::SetShieldDisplay(std::int32_t current)
{
    // Remembered here so that later health changes redraw the bar with the same shield; the model
    // is not touched.
    _shieldCurrent = current;
    UpdateHpBar();
}

void EnemyFacade::SetHpBarVisible(bool visible)
{
    if (_hpBar)
        _hpBar->Owner().SetActive(visible);
}

void EnemyFacade::SetSkillCooldownDisplay(float normalized)
{
    if (_cooldownBar)
        _cooldownBar->SetCooldown(normalized);
}

void EnemyFacade::ReleaseBars()
{
    if (_hpBar && _hpBarPool)
        _hpBarPool->Despawn(_hpBar);
    if (_cooldownBar && _cooldownBarPool)
        _cooldownBarPool->Despawn(_cooldownBar);
    // A bar given back may serve another enemy next, so the handles must be emptied or this facade
    // would go on writing to it.
    _hpBar = {};
    _cooldownBar = {};
}

void EnemyFacade::ResolveServices()
{
    if (_servicesResolved)
        return;
    // Set before the lookups, so a service missing at the first spawn is not searched for at later
    // ones. Stealth is the exception: OnStealthChanged tries again.
    _servicesResolved = true;
    _hitFlashService = TryResolveService<Contracts::IHitFlashService>();
    _selfDestructWarningService = TryResolveService<Contracts::ISelfDestructWarningService>();
    _stealthService = TryResolveService<Contracts::IStealthService>();
    _hpBarPool = TryResolveService<IPrefabPool<EnemyHpBarView>>();
    _cooldownBarPool = TryResolveService<IPrefabPool<EnemyCooldownBarView>>();
}

void EnemyFacade::ApplyShadow(float scale, float yOffset)
{
    if (!_shadowRenderer)
        return;
    // A scale of zero or less means no shadow. The other path switches the renderer back on, since
    // an earlier spawn may have switched it off.
    if (scale <= 0.0f)
    {
        _shadowRenderer->SetEnabled(false);
        return;
    }
    _shadowRenderer->SetEnabled(true);
    auto& transform = _shadowRenderer->Owner().Transform();
    transform.SetLocalPosition({0.0f, yOffset, 0.0f});
    transform.SetLocalScale({scale, scale});
}

void EnemyFacade::StopObservingModel()
{
    if (!_model)
        return;
    _model->CurrentHp.StopObservingAll(this);
    _model->IsAlive.StopObservingAll(this);
    _model->IsStealthed.StopObservingAll(this);
}

void EnemyFacade::OnDespawn()
{
    ReleaseBars();
    // Done before Retire and the release of the model, so that no value changed from here on calls
    // back into this facade.
    StopObservingModel();
    // A model that something still holds stays that enemy's; one held by no one is kept for the next spawn.
    if (_model && _model.use_count() == 1)
    {
        _model->Retire();
        _spareModel = std::move(_model);
    }
    // Already null if the model went to the spare; otherwise this gives up the facade's own share
    // and leaves the model to its other holders.
    _model.reset();
    // The looks are kept under the instance id, so they have to be undone while _instanceId is
    // still this enemy's.
    if (_stealthService)
        _stealthService->RemoveStealth(_instanceId);
    if (_animator)
        _animator->SetEnabled(false);
    _spiralTimer = 0.0f;
    if (_hitFlashService)
        _hitFlashService->CancelHitFlash(_instanceId);
    if (_selfDestructWarningService)
        _selfDestructWarningService->Stop(_instanceId);
    // OnSpawn sets the scale but not the rotation, so a turn made by RotateSpriteTo has to be
    // cleared here.
    Owner().Transform().SetLocalRotation(0.0f);
    DestroyPhysicsBody();
}

void EnemyFacade::SetInstanceId(std::int32_t id)
{
    _instanceId = id;
    if (!_model)
        return;
    _model->InstanceId = id;
    // An enemy can be stealthed from its spawn on, before its id is known; the look is applied
    // here because it is stored under that id. A repeat for the same id changes nothing, as
    // StealthService keeps its first entry.
    if (_model->IsStealthed.Value() && _stealthService)
        _stealthService->ApplyStealth(id, _visualRenderers);
}

void EnemyFacade::RevealFromStealth()
{
    if (_model)
        _model->RevealStealth();
}

void EnemyFacade::OnHpChanged(std::int64_t previous, std::int64_t current)
{
    UpdateHpBar();
    // A killing hit neither flashes nor starts a charge: the enemy is on its way out.
    if (current <= 0)
        return;
    // A heal updates the bar without a flash.
    if (current < previous && _hitFlashService)
        _hitFlashService->StartHitFlash(_instanceId, _visualRenderers);
    // Reached after a heal as well as a hit. _hasBossSkill is tested first, so the charge is tried
    // just for enemies whose skill was found, and the animation plays if the model accepts it.
    if (_hasBossSkill && IsAlive() && _model->TryStartCharge(_model->SkillConfig))
        PlayChargeAnimation();
}

void EnemyFacade::OnAliveChanged(bool, bool current)
{
    if (current)
        return;
    // The object stays in the scene until OnDespawn, so a dead enemy loses its circle and bar
    // right away.
    DestroyPhysicsBody();
    SetHpBarVisible(false);
}

void EnemyFacade::OnStealthChanged(bool, bool current)
{
    if (!_stealthService)
        _stealthService = TryResolveService<Contracts::IStealthService>();
    if (!_stealthService)
        return;
    if (current)
        _stealthService->ApplyStealth(_instanceId, _visualRenderers);
    else
        _stealthService->RemoveStealth(_instanceId);
}

void EnemyFacade::OnMindControlApplied()
{
    DestroyPhysicsBody();
    // Without this flag the next move would switch the circle on again through
    // SyncPhysicsPosition. OnSpawn sets it anew for the next life.
    if (_model)
        _model->DisableBodyHitDetect = true;
}

void EnemyFacade::SendTrigger(std::string_view trigger)
{
    // An animator without this trigger is left as it is.
    if (_animator && _animator->HasTrigger(trigger))
        _animator->SetTrigger(trigger);
}

void EnemyFacade::SendLoopTrigger(std::string_view trigger)
{
    if (_lastLoopTrigger == trigger)
        return;
    // Movement asks for the move loop at every step, and just a change gets this far. The name is
    // recorded even if the animator lacks the trigger, so IsPlayingMoveAnimation tells what was
    // last asked for, not what is on screen.
    _lastLoopTrigger = trigger;
    SendTrigger(trigger);
}

void EnemyFacade::PlayAttackAnimation()
{
    // Forgetting the loop lets the next idle or move be sent again even if it is the one that ran
    // before the attack. The other one-shot animations do the same.
    _lastLoopTrigger = {};
    SendTrigger(AttackTrigger);
}

void EnemyFacade::PlayChargeAnimation()
{
    _lastLoopTrigger = {};
    SendTrigger(ChargeTrigger);
}

void EnemyFacade::PlayChargeFireAnimation()
{
    _lastLoopTrigger = {};
    SendTrigger(ChargeFireTrigger);
}

void EnemyFacade::PlaySkillAnimation()
{
    _lastLoopTrigger = {};
    SendTrigger(SkillTrigger);
}

void EnemyFacade::PlaySkill1Animation()
{
    _lastLoopTrigger = {};
    SendTrigger(Skill1Trigger);
}

void EnemyFacade::PlaySkill2Animation()
{
    _lastLoopTrigger = {};
    SendTrigger(Skill2Trigger);
}

void EnemyFacade::PlayIdleAnimation()
{
    SendLoopTrigger(IdleTrigger);
}

void EnemyFacade::PlayMoveAnimation()
{
    SendLoopTrigger(MoveTrigger);
}

bool EnemyFacade::IsPlayingMoveAnimation() const
{
    return _lastLoopTrigger == MoveTrigger;
}

void EnemyFacade::SyncPhysicsPosition()
{
    // The circle follows the object by itself; only its absence needs work. A circle found there and on,
    // with nothing doomed and nothing waiting for its end, is still there and on while no component
    // anywhere has been doomed or switched off since: every move asks, and most need not look at it.
    if (_bodyOn && _bodyOnDooms == Engine::DoomCount() && _bodyOnSwitchOffs == Engine::SwitchOffCount())
        return;
    // Forgotten first, so that each early exit below leaves the next move to look again.
    _bodyOn = nullptr;
    if (!_model || _model->DisableBodyHitDetect)
        return;
    auto* body = _physicsBody.TryGet();
    if (!body || !body->IsEnabled())
    {
        // A circle switched off by DestroyPhysicsBody is still there and is just switched on
        // again; a new one is made if there is none.
        if (!body)
        {
            _physicsBody = Owner().AddComponent<Engine::CircleCollider>();
            body = _physicsBody.Get();
            body->SetRadius(CollisionConfig::DefaultEnemyShapeRadius);
            body->SetCategoryBits(CollisionConfig::EnemyContactFilter.Categories);
            body->SetMaskBits(CollisionConfig::EnemyContactFilter.Contacts);
            body->SetUserData(Engine::Handle<Engine::Object>(this));
        }
        body->SetEnabled(true);
    }
    // A doomed circle is on until it is freed at the end of the frame, and then the next move must find
    // it gone: it is kept only while nothing at all waits for its end.
    const auto dooms = Engine::SceneManager::Current().SettledDoomCount().value_or(NoDoomCount);
    if (dooms == NoDoomCount)
        return;
    // Kept together with both counters: if they read 7 and 3 now, later moves return at the first
    // test for as long as they still read 7 and 3.
    _bodyOn = body;
    _bodyOnDooms = dooms;
    _bodyOnSwitchOffs = Engine::SwitchOffCount();
}

// Asks for the memory that the coming step will read. It changes no state, so a stale or missing
// hint costs time and not correctness.
void EnemyFacade::PrefetchStep() const
{
    if (const auto* model = _model.get())
    {
        __builtin_prefetch(model);
        __builtin_prefetch(&model->MoveSpeed);
        __builtin_prefetch(&model->SkillConfig.Type);
        __builtin_prefetch(&model->IsCharging);
        __builtin_prefetch(&model->AggroVoidlingInstanceId);
        __builtin_prefetch(&model->IsRewardClaimed);
        // The debuffs' count sits after their slots, at the container's end.
        __builtin_prefetch(reinterpret_cast<const char*>(&model->Debuffs + 1) - 1);
    }
    if (_transform)
        __builtin_prefetch(_transform);
}

// Switches the circle off instead of removing it, so that the next life can use it again.
void EnemyFacade::DestroyPhysicsBody()
{
    _bodyOn = nullptr;
    if (_physicsBody)
        _physicsBody->SetEnabled(false);
}

// The result refers to the shared frame, which a call for another enemy may overwrite, so it has
// to be used before the next such call.
const Engine::ParentFrame& EnemyFacade::ParentFrameNow(const Engine::SceneObject& owner)
{
    const auto* parent = owner.ParentObject();
    auto& kept = keptFrame;
    const auto dooms = Engine::DoomCount();
    // Moves of the enemies raise the global count but not the parent's own last change. A frame
    // read at count 40 thus still holds at 45 if the parent last changed at 12, and is read again
    // once the parent moves at 46. An object without a parent rests on the other tests.
    if (kept.At == 0 || parent != kept.Parent || dooms != kept.Dooms ||
        (parent && parent->Transform().LastChangeInHierarchy() > kept.At))
    {
        kept.Parent = parent;
        kept.Frame = owner.Transform().ReadParentFrame();
        kept.At = Engine::Transform::ChangeCount();
        kept.Dooms = dooms;
    }
    return kept.Frame;
}

void EnemyFacade::PlaceLocal(Engine::Vector3 localPosition, const Engine::ParentFrame& frame)
{
    // The frame is read with the same sums as the transform's own world place: the read after this move
    // would find the same floats, so they are kept as found now.
    OwnTransform().SetLocalPosition(localPosition);
    _worldPosition = frame.ToWorldPosition(localPosition);
    // Read after the transform is set, so the enemy's own move does not count as newer than the
    // kept place.
    _worldPositionAt = Engine::Transform::ChangeCount();
    ++_placements;
    // Placing is also what gives a spawned enemy its circle: the first placement with a model adds
    // it or switches it on.
    SyncPhysicsPosition();
}

void EnemyFacade::MoveTo(Engine::Vector2 position)
{
    // What setting the world place does: the world depth kept, the place taken into the parent's frame.
    const auto z = WorldPosition().Z;
    const auto& frame = ParentFrameNow(Owner());
    PlaceLocal(frame.ToLocalPosition({position.X, position.Y, z}), frame);
}

void EnemyFacade::UpdateMovement(float deltaTime, Engine::Vector2 direction, float speedMultiplier)
{
    if (!IsAlive())
        return;
    if (_model->MovementPattern == EnemyMovementPattern::Spiral)
    {
        // The heading swings to both sides of the given direction by up to SpiralAmplitudeRad. The
        // timer starts at 0 with each spawn, so the sway begins from the straight line.
        _spiralTimer += deltaTime;
        // Turned by the angle in radians as it is worked out: a trip through degrees and back moves the
        // last bits of the sway in some frames.
        direction = VectorMathUtil::RotateDirectionRad(direction,
                                                       std::sin(SpiralFrequency * _spiralTimer) * SpiralAmplitudeRad);
    }
    // The direction is not normalized here, so its length scales the speed. Length 1, speed 2,
    // multiplier 0.5 and 0.1 seconds make a step of 0.1.
    MoveTo(Position() + direction * (_model->MoveSpeed * speedMultiplier * deltaTime));
    PlayMoveAnimation();
}

void EnemyFacade::UpdateMovementVelocity(float deltaTime, Engine::Vector2 velocity)
{
    // The limit is on the squared length, so it stands for a speed of about 0.0003; anything
    // slower neither moves the enemy nor asks for the move animation.
    if (!IsAlive() || velocity.SqrLength() < 1e-7f)
        return;
    MoveTo(Position() + velocity * deltaTime);
    PlayMoveAnimation();
}

// Serves the patterns that steer by the target's place. For any other pattern it returns without a
// move or an animation, so those have to be driven through UpdateMovement or
// UpdateMovementVelocity.
void EnemyFacade::UpdateMovementToward(float deltaTime, Engine::Vector2 targetPosition, float speedMultiplier)
{
    if (!IsAlive())
        return;
    const float speed = _model->MoveSpeed * speedMultiplier;
    const auto position = Position();
    switch (_model->MovementPattern)
    {
    case EnemyMovementPattern::Orbit:
    {
        const auto next =
            CarrierOrbitBehavior::ComputeNextPosition(position, targetPosition, _model->AttackRange, speed, deltaTime);
        MoveTo(next);
        ApplyOrbitFacing(next, targetPosition);
        break;
    }
    case EnemyMovementPattern::Interceptor:
    case EnemyMovementPattern::GuidedMissile:
    {
        auto heading = _model->InterceptorDirection;
        // A zero heading means none chosen yet. It is set toward the target once and stored, so a
        // plain interceptor flies straight on even if the target moves. On top of the target there
        // is no direction to normalize, and it goes left.
        if (heading.SqrLength() < Epsilon)
        {
            const auto toTarget = targetPosition - position;
            heading = toTarget.SqrLength() < Epsilon ? Engine::Vector2{-1.0f, 0.0f} : toTarget.Normalized();
            _model->InterceptorDirection = heading;
        }
        float offset = InterceptorSpriteForwardOffsetDeg;
        if (_model->MovementPattern == EnemyMovementPattern::GuidedMissile)
        {
            const float step = InterceptorBehavior::GuidedMissileTurnStepDeg(
                Engine::Vector2::Distance(position, targetPosition), speed, deltaTime);
            heading = InterceptorBehavior::TurnTowards(heading, targetPosition - position, step);
            // Stored at each step, so the missile goes on turning from where it last pointed, and
            // ApplyGuidedMissileRotation can show the same heading.
            _model->InterceptorDirection = heading;
            offset = GuidedMissileSpriteForwardOffsetDeg;
        }
        MoveTo(position + heading * (speed * deltaTime));
        RotateSpriteTo(heading, offset);
        break;
    }
    default: return;
    }
    PlayMoveAnimation();
}

void EnemyFacade::SetPosition(Engine::Vector2 position)
{
    if (IsAlive())
        MoveTo(position);
}

void EnemyFacade::SetLocalPosition(Engine::Vector3 localPosition)
{
    if (IsAlive())
        PlaceLocal(localPosition, ParentFrameNow(Owner()));
}

// Works without a living model, unlike SetPosition, and sets the world depth to 0 instead of
// keeping it. Before there is a model, no circle is added.
void EnemyFacade::PlaceAtSpawn(Engine::Vector2 position)
{
    const auto& frame = ParentFrameNow(Owner());
    PlaceLocal(frame.ToLocalPosition({position.X, position.Y, 0.0f}), frame);
}

Engine::Handle<Engine::Transform> EnemyFacade::TransformHandle() const
{
    auto& owner = Owner();
    // The handle follows the life of the owner, which the transform belongs to, while it points at
    // the transform.
    return Engine::Handle<Engine::Transform>::FromParts(owner.weak_from_this(), &owner.Transform());
}

void EnemyFacade::RotateSpriteTo(Engine::Vector2 heading, float offsetDeg)
{
    // The angle is measured from the positive X axis, so a heading of (0, 1) gives 90 degrees, and
    // the offset makes up for the way the sprite is drawn.
    Owner().Transform().SetLocalRotation(std::atan2(heading.Y, heading.X) * RadiansToDegrees + offsetDeg);
}

void EnemyFacade::ApplyGuidedMissileRotation()
{
    // A zero heading is skipped, as it has no angle to show.
    if (_model && _model->MovementPattern == EnemyMovementPattern::GuidedMissile &&
        _model->InterceptorDirection.SqrLength() >= Epsilon)
        RotateSpriteTo(_model->InterceptorDirection, GuidedMissileSpriteForwardOffsetDeg);
}

void EnemyFacade::ApplyHorizontalFacing(bool faceRight)
{
    auto& transform = Owner().Transform();
    auto scale = transform.LocalScale();
    const auto facing = _model ? _model->DefaultFacing : EnemyFacing::Left;
    const bool matches = faceRight == (facing == EnemyFacing::Right);
    // Facing is the sign of the X scale, and its size is kept. A sprite drawn facing left at scale
    // 1.5 becomes -1.5 to face right and 1.5 to face left.
    const float wanted = matches ? std::abs(scale.X) : -std::abs(scale.X);
    // Grows with the scale and has a tiny floor near zero. At 1.5 it is 0.0000015, while a real
    // flip differs by 3, so just an already matching sign returns early.
    const float tolerance = std::max(std::abs(scale.X) * 1e-6f, 8.0f * std::numeric_limits<float>::denorm_min());
    if (std::abs(wanted - scale.X) <= tolerance)
        return;
    scale.X = wanted;
    transform.SetLocalScale(scale);
    // The bars are told after the new scale is in place, and just when it has changed.
    if (_hpBar)
        _hpBar->ApplyParentMirrorCompensation();
    if (_cooldownBar)
        _cooldownBar->ApplyParentMirrorCompensation();
}

void EnemyFacade::InitializeDirection(Engine::Vector2 targetPosition)
{
    // These two patterns show their direction by rotation, so they are not mirrored as well.
    if (_model && (_model->MovementPattern == EnemyMovementPattern::Interceptor ||
                   _model->MovementPattern == EnemyMovementPattern::GuidedMissile))
        return;
    ApplyHorizontalFacing(targetPosition.X - Position().X >= 0.0f);
}

void EnemyFacade::UpdateFacingByMovement(Engine::Vector2 direction)
{
    // A nearly vertical move keeps the last facing, so small sideways changes do not flip the
    // sprite back and forth.
    if (std::abs(direction.X) >= MovementFacingThreshold)
        ApplyHorizontalFacing(direction.X > 0.0f);
}

void EnemyFacade::ApplyOrbitFacing(Engine::Vector2 position, Engine::Vector2 center)
{
    // On the way to the ring the facing stays as it was. Near or inside it the enemy faces right
    // in the upper half and left in the lower one. The caller has already made sure that there is
    // a model.
    if (Engine::Vector2::Distance(position, center) <= _model->AttackRange + OrbitBandTolerance)
        ApplyHorizontalFacing(position.Y >= center.Y);
}

bool EnemyFacade::IsInAttackRange(Engine::Vector2 targetPosition) const
{
    if (!IsAlive())
        return false;
    // Compares squares to spare a root, and the edge counts as inside: range 5 is kept as 25,
    // which a target 3 across and 4 up just meets.
    return _attackRangeSq >= (Position() - targetPosition).SqrLength();
}

bool EnemyFacade::TryAttack(float deltaTime)
{
    if (!IsAlive())
        return false;
    // The floor of 1 means that mind control can shorten the interval but not lengthen it, and
    // rules out a division by zero. An interval of 3 with multiplier 1.5 becomes 2.
    const float interval =
        _model->AttackInterval / std::max(_model->Debuffs.GetMindControlAttackSpeedMultiplier(), 1.0f);
    _attackTimer += deltaTime;
    if (_attackTimer < interval)
        return false;
    // The excess is carried over so that the average rate holds: interval 1 reached at 1.25 leaves
    // 0.25. A long frame still yields one attack a call, and what is left counts toward the next
    // calls.
    _attackTimer -= interval;
    return true;
}

} // namespace Quellmark
