/*
 * Drives the bunker in battle from three sides: the run's model, broker messages and calls that
 * arrive through the muzzle service. Initialize makes these links and builds the collider; Cleanup
 * undoes them, and OnDestroy runs it if links remain. Model changes and messages act at once on
 * smoke, animator, health bar and skins, while aim and recoil requests are stored and played out
 * frame by frame in LateUpdate. Skin sprites load in a coroutine, and a generation counter per
 * slot drops results that a newer choice has overtaken.
 */
#include "game/battle/bunker/PlayerFacade.h"

#include "engine/animation/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/async/Loop.h"
#include "engine/core/Color.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/bunker/IPlayerMuzzleService.h"
#include "game/battle/ui/PlayerHealthBarView.h"
#include "game/contracts/ISkinCatalogService.h"
#include "game/contracts/ISkinEquipService.h"
#include "game/contracts/modes/RunModeRegistry.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/models/PlayerModel.h"
#include "game/platform/assets/SafeAddressableLoader.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quellmark {
namespace {

using Tavrik::Services::MainInstaller;
using SkinSlot = Data::Skins::SkinSlotType;

constexpr Engine::Color DeathGrey{0.5f, 0.5f, 0.5f, 1.0f};

// Turns a service that is not installed into nullptr, which callers must check. The pointer is
// borrowed.
template <typename T>
T* TryResolvePointer()
{
    auto found = MainInstaller::TryResolve<T>();
    return found ? found->get() : nullptr;
}

// The first descendant of that name, inactive ones included.
Engine::Handle<Engine::SceneObject> FindDescendant(const Engine::SceneObject& root, std::string_view name)
{
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
    {
        // Searches depth first, so a match deep under the first child wins over a direct second
        // child. The root's own name is not tested.
        const Engine::Handle<Engine::SceneObject> child = root.Child(i);
        if (child->Name() == name)
            return child;
        if (auto found = FindDescendant(*child, name))
            return found;
    }
    return nullptr;
}

// Ignores an empty handle, and compares the object's own flag, so an inactive parent does not
// affect the test.
void SetActiveIfChanged(const Engine::Handle<Engine::SceneObject>& object, bool active)
{
    if (object && object->IsActiveSelf() != active)
        object->SetActive(active);
}

// The shortest signed turn from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to)
{
    // fmod leaves a value between -360 and 360, so one correction is enough: from 350 to 10 gives
    // -340, which becomes a turn of +20.
    float delta = std::fmod(to - from, 360.0f);
    if (delta <= -180.0f)
        delta += 360.0f;
    else if (delta > 180.0f)
        delta -= 360.0f;
    return delta;
}

bool ApproximatelyEqual(float a, float b)
{
    // The tolerance grows with the larger value but never drops below 1e-6; near 300 it is about
    // 0.0003.
    return std::fabs(a - b) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

// Eases from 0 to 1 with a flat start and end: 0.25 gives about 0.156 and 0.5 gives 0.5. Input
// outside the range is clamped.
float SmoothStep01(float x)
{
    const float t = std::clamp(x, 0.0f, 1.0f);
    return 3.0f * t * t - 2.0f * t * t * t;
}

} // namespace

// Each string is the name under which the template wires that field. All are optional, so a handle
// may stay empty and has to be checked before use.
void PlayerFacade::DescribeReferences(Engine::ReferenceList<PlayerFacade>& list)
{
    list.Optional("spriteRenderer", &PlayerFacade::_spriteRenderer);
    list.Optional("animator", &PlayerFacade::_animator);
    list.Optional("muzzlePivot", &PlayerFacade::_muzzlePivot);
    list.Optional("muzzleTip", &PlayerFacade::_muzzleTip);
    list.Optional("bunkerObject", &PlayerFacade::_bunkerObject);
    list.Optional("bunkerDissolveObject", &PlayerFacade::_bunkerDissolveObject);
    list.Optional("smoke33Object", &PlayerFacade::_smoke33Object);
    list.Optional("smoke66Object", &PlayerFacade::_smoke66Object);
    list.Optional("bodyRenderer", &PlayerFacade::_bodyRenderer);
    list.Optional("weaponRenderer", &PlayerFacade::_weaponRenderer);
    list.Optional("healthBarView", &PlayerFacade::_healthBarView);
}

// A copy is a fresh bunker of the same template: its settings and references, none of the run state.
PlayerFacade::PlayerFacade(const PlayerFacade& other)
    : TemplateBound(other)
    , _spriteRenderer(other._spriteRenderer)
    , _animator(other._animator)
    , _muzzlePivot(other._muzzlePivot)
    , _muzzleTip(other._muzzleTip)
    , _aimRotationSpeed(other._aimRotationSpeed)
    , _muzzleRecoilDistance(other._muzzleRecoilDistance)
    , _muzzleRecoilDuration(other._muzzleRecoilDuration)
    , _bunkerObject(other._bunkerObject)
    , _bunkerDissolveObject(other._bunkerDissolveObject)
    , _smoke33Object(other._smoke33Object)
    , _smoke66Object(other._smoke66Object)
    , _bodyRenderer(other._bodyRenderer)
    , _weaponRenderer(other._weaponRenderer)
    , _healthBarView(other._healthBarView)
    , _keepOutRadius(other._keepOutRadius)
{}

PlayerFacade::~PlayerFacade() = default;

// Negative radii become 0. The collider takes its radius when Initialize creates it, so set this
// beforehand.
void PlayerFacade::SetKeepOutRadius(float radius)
{
    _keepOutRadius = std::max(radius, 0.0f);
}

PlayerFacade::HpZone PlayerFacade::ComputeHpZone(std::int32_t currentHp, std::int32_t maxHp)
{
    if (maxHp < 1)
        return HpZone::Full;
    // The casts keep the division fractional. Both comparisons are strict, so a value right on a
    // threshold falls into the lower zone: out of 100, 67 is Full, 66 is Mid and 33 is Low.
    const float ratio = static_cast<float>(currentHp) / static_cast<float>(maxHp);
    if (ratio > HpZoneHighThreshold)
        return HpZone::Full;
    if (ratio > HpZoneLowThreshold)
        return HpZone::Mid;
    return HpZone::Low;
}

void PlayerFacade::Initialize(PlayerModel& model, Engine::Vector2 position,
                              std::shared_ptr<Engine::AssetCatalog> assets)
{
    _model = &model;
    // Has to be stored before ApplyEquippedSkins below, because LoadSkinSprite falls back to the
    // default look when there is no catalog.
    _assets = std::move(assets);
    Owner().Transform().SetPosition({position.X, position.Y, 0.0f});

    model.IsAlive.Observe({this, &PlayerFacade::OnAliveChanged});
    FindSmokeObjects();
    // The starting smoke is set directly because OnHpChanged skips a zone equal to _hpZone. A run
    // that begins at 20 of 100 would otherwise show no smoke until the zone changed.
    _hpZone = ComputeHpZone(model.CurrentHp.Value(), model.MaxHp());
    SetActiveIfChanged(_smoke33Object, _hpZone == HpZone::Low);
    SetActiveIfChanged(_smoke66Object, _hpZone == HpZone::Mid);
    model.CurrentHp.Observe({this, &PlayerFacade::OnHpChanged});

    _healthBarShown = false;
    if (_healthBarView)
    {
        _healthBarView->Bind(&model);
        _healthBarView->SetVisible(false);
    }

    _muzzleService = MainInstaller::Resolve<IPlayerMuzzleService>().get();
    _muzzleService->Register(*this);

    _messageBroker = MainInstaller::Resolve<Tavrik::Services::IMessageBrokerService>().get();
    _messageBroker->Subscribe<PlayerDamagedMessage>({this, &PlayerFacade::OnPlayerDamaged});
    _messageBroker->Subscribe<WavePhaseChangedMessage>({this, &PlayerFacade::OnWavePhaseChanged});

    // Recoil frames are offsets from this position and the last one returns to it, so it must be
    // the pivot's place at rest.
    if (_muzzlePivot)
        _muzzleHomeLocalPos = _muzzlePivot->Transform().LocalPosition();

    _skinCatalog = TryResolvePointer<Contracts::ISkinCatalogService>();
    CacheSkinDefaults();
    _skinEquip = TryResolvePointer<Contracts::ISkinEquipService>();
    _messageBroker->Subscribe<SkinEquippedMessage>({this, &PlayerFacade::OnSkinEquipped});
    ApplyEquippedSkins();

    CreatePhysicsBody(position);
}

// The model, muzzle service and broker are borrowed raw pointers, so they must still be alive
// here. Each is cleared once detached, which leaves a second call nothing to detach from.
void PlayerFacade::Cleanup()
{
    if (_model)
    {
        _model->IsAlive.StopObserving({this, &PlayerFacade::OnAliveChanged});
        _model->CurrentHp.StopObserving({this, &PlayerFacade::OnHpChanged});
    }
    _model = nullptr;
    if (_healthBarView)
        _healthBarView->Unbind();
    if (_muzzleService)
        _muzzleService->Unregister(*this);
    _muzzleService = nullptr;
    if (_messageBroker)
    {
        _messageBroker->Unsubscribe<PlayerDamagedMessage>(this);
        _messageBroker->Unsubscribe<WavePhaseChangedMessage>(this);
        _messageBroker->Unsubscribe<SkinEquippedMessage>(this);
    }
    _messageBroker = nullptr;
    DestroyPhysicsBody();
}

void PlayerFacade::OnDestroy()
{
    // A scene torn down without its clean-up still leaves no callback behind.
    if (_model || _muzzleService || _messageBroker)
        Cleanup();
}

// Without an animator or states this is false, so a caller waiting for the intro is not held up. A
// finished landing state also counts as not playing.
bool PlayerFacade::IsLandingIntroPlaying() const
{
    const Engine::Animator* animator = _animator.TryGet();
    return animator && animator->HasStates() && animator->CurrentState() == LandingState &&
           animator->NormalizedTime() < 1.0f;
}

void PlayerFacade::SkipLandingIntro()
{
    ForceIdleState();
}

std::optional<Engine::Vector2> PlayerFacade::TryGetMuzzleWorldPosition() const
{
    if (!_muzzleTip)
        return std::nullopt;
    return _muzzleTip->Transform().Position().XY();
}

Engine::Handle<Engine::SceneObject> PlayerFacade::TryGetMuzzleTransform() const
{
    return _muzzleTip ? _muzzleTip : nullptr;
}

void PlayerFacade::AimMuzzleAt(Engine::Vector2 worldTarget)
{
    if (!_muzzlePivot)
        return;
    const Engine::Vector2 offset = worldTarget - _muzzlePivot->Transform().Position().XY();
    // Closer than 0.01 units the direction means little, so the previous aim stays.
    if (offset.SqrLength() < AimDirectionEpsilonSqr)
        return;
    // The gun is drawn pointing along -x.
    _targetZDeg = std::atan2(offset.Y, offset.X) * (180.0f / std::numbers::pi_v<float>)+180.0f;
    _hasAimTarget = true;
    // The first aim snaps the gun into place; later ones just move the target angle, and UpdateAim
    // turns toward it.
    if (!_hasAimedOnce)
    {
        _hasAimedOnce = true;
        _muzzlePivot->Transform().SetLocalRotation(_targetZDeg);
    }
}

// The target angle includes the half turn for the gun's -x drawing, so its cosine and sine point
// away from the target: aiming right gives 180 degrees and a kick to the left. A new shot restarts
// a recoil that is still running.
void PlayerFacade::PlayMuzzleRecoil()
{
    const float radians = _targetZDeg * (std::numbers::pi_v<float> / 180.0f);
    _recoilDirection = {std::cos(radians), std::sin(radians), 0.0f};
    _recoilElapsed = 0.0f;
    _isRecoiling = true;
}

void PlayerFacade::PlayVictory()
{
    SendTrigger(VictoryTrigger);
}

void PlayerFacade::LateUpdate()
{
    // UpdateAim and UpdateRecoil use the pivot unchecked and rely on this test.
    if (!_muzzlePivot)
        return;
    const float deltaTime = Engine::Loop::Current().DeltaTime();
    UpdateAim(deltaTime);
    UpdateRecoil(deltaTime);
}

void PlayerFacade::UpdateAim(float deltaTime)
{
    if (!_hasAimTarget)
        return;
    Engine::Transform& pivot = _muzzlePivot->Transform();
    const float current = pivot.LocalRotation();
    const float delta = DeltaAngle(current, _targetZDeg);
    // At the default 720 degrees per second a 60 Hz frame turns the gun by up to 12 degrees. A
    // smaller remainder lands exactly on the target, so the gun does not swing past it.
    const float step = _aimRotationSpeed * deltaTime;
    const float next = std::fabs(delta) < step ? _targetZDeg : current + std::copysign(step, delta);
    if (!ApproximatelyEqual(next, current))
        pivot.SetLocalRotation(next);
}

void PlayerFacade::UpdateRecoil(float deltaTime)
{
    if (!_isRecoiling)
        return;
    Engine::Transform& pivot = _muzzlePivot->Transform();
    _recoilElapsed += deltaTime;
    // A duration of zero or less counts as finished, which avoids the division and puts the gun
    // back at once.
    const float t = _muzzleRecoilDuration > 0.0f ? _recoilElapsed / _muzzleRecoilDuration : 1.0f;
    if (t >= 1.0f)
    {
        pivot.SetLocalPosition(_muzzleHomeLocalPos);
        _isRecoiling = false;
        return;
    }
    // The kick rises linearly to full distance in the first quarter, then eases back. With the
    // defaults, 0.0125 s gives t = 0.125, factor 0.5 and an offset of 0.06. The 4 is the inverse
    // of RecoilAttackPhase, so change both together.
    const float factor =
        t < RecoilAttackPhase ? 4.0f * t : 1.0f - SmoothStep01((t - RecoilAttackPhase) / (1.0f - RecoilAttackPhase));
    pivot.SetLocalPosition(_muzzleHomeLocalPos + _recoilDirection * (factor * _muzzleRecoilDistance));
}

// Reacts to death alone. Idle is forced first so that no hit or victory animation carries on under
// the death look.
void PlayerFacade::OnAliveChanged(const bool&, const bool& alive)
{
    if (alive)
        return;
    ForceIdleState();
    SetActiveIfChanged(_smoke33Object, false);
    SetActiveIfChanged(_smoke66Object, false);
    ApplyDeathLook();
}

void PlayerFacade::OnHpChanged(const std::int32_t&, const std::int32_t& hp)
{
    // A fall to 0 is left to the death look.
    if (hp < 1 || !_model)
        return;
    const HpZone zone = ComputeHpZone(hp, _model->MaxHp());
    if (zone != _hpZone)
        ApplyHpZone(zone);
}

void PlayerFacade::ApplyHpZone(HpZone zone)
{
    _hpZone = zone;
    SetActiveIfChanged(_smoke33Object, zone == HpZone::Low);
    SetActiveIfChanged(_smoke66Object, zone == HpZone::Mid);
}

void PlayerFacade::ApplyDeathLook()
{
    if (_spriteRenderer)
        _spriteRenderer->SetColor(DeathGrey);
    SetActiveIfChanged(_bunkerObject, false);
    SetActiveIfChanged(_bunkerDissolveObject, true);
}

// Once the model is dead, hits no longer trigger the animation, which would disturb the forced
// idle state.
void PlayerFacade::OnPlayerDamaged(const PlayerDamagedMessage&)
{
    if (!_model || _model->IsAlive.Value())
        SendTrigger(HitTrigger);
}

void PlayerFacade::OnWavePhaseChanged(const WavePhaseChangedMessage& message)
{
    // The flag makes this happen once per Initialize; later spawning phases return here. Modes
    // whose rules hide the bar leave the flag unset.
    if (_healthBarShown || message.NewPhase != GamePhase::Spawning ||
        !Contracts::CurrentRunRules().BunkerHealthBarShown)
        return;
    _healthBarShown = true;
    if (_healthBarView)
        _healthBarView->SetVisible(true);
}

void PlayerFacade::OnSkinEquipped(const SkinEquippedMessage& message)
{
    if (!Contracts::CurrentRunRules().BunkerSkinsWorn)
        return;
    if (message.Slot == SkinSlot::Weapon)
        SetWeaponSkin(message.SkinId);
    else if (message.Slot == SkinSlot::Body)
        SetBodySkin(message.SkinId);
}

void PlayerFacade::ForceIdleState()
{
    Engine::Animator* animator = _animator.TryGet();
    if (!animator || !animator->HasStates())
        return;
    // Clears triggers still waiting, which could otherwise pull the animator out of idle right
    // after Play.
    for (const std::string_view trigger : {HitTrigger, VictoryTrigger})
        if (animator->HasTrigger(trigger))
            animator->ResetTrigger(trigger);
    if (animator->HasState(IdleState))
        animator->Play(IdleState, 0.0f);
}

void PlayerFacade::SendTrigger(std::string_view trigger)
{
    Engine::Animator* animator = _animator.TryGet();
    if (animator && animator->HasStates() && animator->HasTrigger(trigger))
        animator->SetTrigger(trigger);
}

// Fills in only the smoke objects the template did not wire, looking them up by name.
void PlayerFacade::FindSmokeObjects()
{
    if (!_smoke33Object)
        _smoke33Object = FindDescendant(Owner(), Smoke33ObjectName);
    if (!_smoke66Object)
        _smoke66Object = FindDescendant(Owner(), Smoke66ObjectName);
}

void PlayerFacade::CacheSkinDefaults()
{
    // Must run once, before the first skin is shown: a later read would store a worn skin, or a
    // shifted weapon position, as the default.
    if (_skinDefaultsCached)
        return;
    _skinDefaultsCached = true;
    if (_bodyRenderer)
        _defaultBodySprite = _bodyRenderer->Sprite();
    if (_weaponRenderer)
    {
        _defaultWeaponSprite = _weaponRenderer->Sprite();
        _weaponHomeLocalX = _weaponRenderer->Owner().Transform().LocalPosition().X;
    }
}

void PlayerFacade::ApplyEquippedSkins()
{
    // Id 0 means no skin, so modes without skins go back to the template's look.
    if (!Contracts::CurrentRunRules().BunkerSkinsWorn)
    {
        SetBodySkin(0);
        SetWeaponSkin(0);
        return;
    }
    if (!_skinEquip)
        return;
    SetBodySkin(_skinEquip->GetEquipped(SkinSlot::Body));
    SetWeaponSkin(_skinEquip->GetEquipped(SkinSlot::Weapon));
}

void PlayerFacade::SetBodySkin(std::int32_t skinId)
{
    CacheSkinDefaults();
    // Counted up even when the default is restored, so a load still under way for the earlier skin
    // cannot overwrite it.
    ++_bodySkinGeneration;
    const Contracts::SkinDefinitionRef skin = skinId > 0 && _skinCatalog ? _skinCatalog->GetBody(skinId) : nullptr;
    const std::string address = skin ? skin->DisplaySpriteAddress() : std::string();
    if (address.empty())
        RestoreBodyDefault();
    else
        LoadSkinSprite(false, address);
}

void PlayerFacade::SetWeaponSkin(std::int32_t skinId)
{
    CacheSkinDefaults();
    ++_weaponSkinGeneration;
    const Contracts::SkinDefinitionRef skin = skinId > 0 && _skinCatalog ? _skinCatalog->GetWeapon(skinId) : nullptr;
    const std::string address = skin ? skin->WeaponSpriteAddress() : std::string();
    if (address.empty())
        RestoreWeaponDefault();
    else
        LoadSkinSprite(true, address);
}

void PlayerFacade::LoadSkinSprite(bool weapon, std::string address)
{
    if (!_assets)
    {
        if (weapon)
            RestoreWeaponDefault();
        else
            RestoreBodyDefault();
        return;
    }
    (void)LoadSkinSpriteAsync(weapon, std::move(address), weapon ? _weaponSkinGeneration : _bodySkinGeneration);
}

Engine::Task<> PlayerFacade::LoadSkinSpriteAsync(bool weapon, std::string address, std::int32_t generation)
{
    // The token is taken before the wait because the bunker may be destroyed meanwhile. After
    // resuming it is tested first, ahead of any access to members.
    const auto destroyed = DestroyToken();
    auto handle = co_await SafeAddressableLoader::LoadAssetAsync<Engine::Sprite>(_assets.get(), address);
    if (destroyed.IsCancellationRequested())
        co_return;
    // If skin A starts as generation 1 and B as 2, A's late result no longer matches and is
    // dropped, whichever load finishes first.
    if (generation != (weapon ? _weaponSkinGeneration : _bodySkinGeneration))
        co_return;
    // Read before the handle is moved into its slot on the next statement. A failed load leaves
    // this null and ends in the default look.
    std::shared_ptr<Engine::Sprite> sprite = handle ? handle.Get() : nullptr;
    // The catalog keeps the sprite loaded while its slot shows it.
    (weapon ? _weaponSkinHandle : _bodySkinHandle) = std::move(handle);
    if (weapon)
    {
        if (sprite && _weaponRenderer)
            ApplyWeaponSprite(std::move(sprite));
        else
            RestoreWeaponDefault();
    }
    else if (sprite && _bodyRenderer)
        _bodyRenderer->SetSprite(std::move(sprite));
    else
        RestoreBodyDefault();
}

void PlayerFacade::RestoreBodyDefault()
{
    if (_bodyRenderer && _defaultBodySprite)
        _bodyRenderer->SetSprite(_defaultBodySprite);
}

void PlayerFacade::RestoreWeaponDefault()
{
    if (!_weaponRenderer)
        return;
    if (_defaultWeaponSprite)
        _weaponRenderer->SetSprite(_defaultWeaponSprite);
    // ApplyWeaponSprite may have shifted the weapon sideways, so X goes back as well; Y and Z are
    // kept.
    Engine::Transform& transform = _weaponRenderer->Owner().Transform();
    Engine::Vector3 local = transform.LocalPosition();
    local.X = _weaponHomeLocalX;
    transform.SetLocalPosition(local);
}

// Weapon sprites with any pivot sit where a centre-pivoted sprite would.
void PlayerFacade::ApplyWeaponSprite(std::shared_ptr<Engine::Sprite> sprite)
{
    // Bounds and pivot are read before the sprite is moved away below. A sprite without width
    // counts as centred and gets no shift.
    const Engine::Rect bounds = sprite->Bounds();
    const float pivotFraction = sprite->Size.X > 0.0f ? sprite->Pivot.X : DefaultWeaponPivotFracX;
    _weaponRenderer->SetSprite(std::move(sprite));
    Engine::Transform& transform = _weaponRenderer->Owner().Transform();
    Engine::Vector3 local = transform.LocalPosition();
    local.X = _weaponHomeLocalX + (0.5f - pivotFraction) * bounds.Width;
    transform.SetLocalPosition(local);
}

void PlayerFacade::CreatePhysicsBody(Engine::Vector2)
{
    // Removes an earlier collider first, so a repeated Initialize leaves one body.
    DestroyPhysicsBody();
    // The collider sits at the bunker object's origin, which Initialize has placed.
    _physicsBody = Owner().AddComponent<Engine::CircleCollider>();
    _physicsBody->SetRadius(std::max(_keepOutRadius, 0.0f));
    _physicsBody->SetCategoryBits(CollisionConfig::PlayerContactFilter.Categories);
    _physicsBody->SetMaskBits(CollisionConfig::PlayerContactFilter.Contacts);
    // Lets code that receives this collider get back to the bunker it belongs to.
    _physicsBody->SetUserData(Engine::Handle<Engine::Object>(this));
}

void PlayerFacade::DestroyPhysicsBody()
{
    if (_physicsBody)
        _physicsBody->Destroy();
    _physicsBody = nullptr;
}

} // namespace Quellmark
