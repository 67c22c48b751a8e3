/*
 * Effects take one of two paths from the pool. SpawnEffect puts a fire-and-forget effect in the
 * active list, while both SpawnAttached overloads go through Attach, which also gives the caller a
 * handle to steer the effect. Update ages both lists and sends back what has stopped playing or
 * lost its parent, so it has to be called regularly. A handle is disposed before its effect
 * returns to the pool, then kept as a spare for a later attachment.
 */
#include "game/battle/effects/VfxService.h"

#include "engine/scene/SceneObject.h"
#include "game/battle/effects/ParticleEffectFacade.h"
#include "game/contracts/battle/IEffectQualityPolicy.h"
#include "game/platform/pools/IPrefabPool.h"

#include <cmath>
#include <limits>

namespace Quellmark {

namespace {

constexpr std::size_t InitialAttachedCapacity = 8;
constexpr std::size_t SpareHandleCapacity = 32;

float InverseOf(float value)
{
    // The absolute value lets a mirrored scale keep its sign: -2 gives -0.5. A scale of nearly
    // zero gives 1, so the division can't blow up.
    return std::abs(value) > VfxService::MinScaleEpsilon ? 1.0f / value : 1.0f;
}

bool Within(Engine::Vector2 p, const Contracts::WorldRect& rect)
{
    // The lower edges belong to the rectangle and the upper ones don't: with XMin 10 and Width 5,
    // 10 is inside and 15 is not. Rectangles that share an edge therefore never both claim a point
    // on it.
    return p.X >= rect.XMin && p.X < rect.XMin + rect.Width && p.Y >= rect.YMin && p.Y < rect.YMin + rect.Height;
}

std::shared_ptr<Engine::SceneObject> SceneObjectOf(const Engine::Handle<Engine::Transform>& transform)
{
    if (!transform)
        return nullptr;
    // The shared pointer keeps the object alive while the caller works with it; the result is null
    // if the object has expired or isn't a SceneObject.
    return std::dynamic_pointer_cast<Engine::SceneObject>(transform.WeakObject().lock());
}

bool IsGone(const std::weak_ptr<Engine::SceneObject>& object)
{
    auto alive = object.lock();
    // An object can still be held in memory after it has died or been marked for removal, so an
    // expired pointer is not the sole sign.
    return !alive || !alive->IsAlive() || alive->IsDoomed();
}

} // namespace

VfxService::VfxService(IPrefabPool<ParticleEffectFacade>& effectPool,
                       const Contracts::IEffectQualityPolicy* qualityPolicy)
    : _effectPool(effectPool)
    , _qualityPolicy(qualityPolicy)
{
    _activeEffects.reserve(InitialActiveCapacity);
    _attachedEffects.reserve(InitialAttachedCapacity);
    _spareHandles.reserve(SpareHandleCapacity);
}

VfxService::~VfxService()
{
    // Callers may hold their handles longer than the service lives. Disposing them drops their
    // pointer to it; the spare handles were already disposed when they were retired.
    for (auto& entry : _attachedEffects)
        entry.Handle->MarkDisposed();
}

float VfxService::ScaleOf(std::string_view effectKey) const
{
    if (!_scaleOverrides)
        return 1;
    auto found = _scaleOverrides->find(effectKey);
    return found != _scaleOverrides->end() ? found->second : 1.0f;
}

bool VfxService::MayShow(std::string_view effectKey) const
{
    return !effectKey.empty() && (!_qualityPolicy || _qualityPolicy->ShouldSpawnCosmeticParticle(effectKey));
}

Engine::Handle<ParticleEffectFacade> VfxService::Spawn(std::string_view effectKey, Engine::Vector2 position,
                                                       float scale, float rotation)
{
    Engine::Handle<ParticleEffectFacade> facade;
    if (!_effectPool.TrySpawn(effectKey, VfxSpawnData{position, scale, rotation}, facade))
    {
        // The lookup takes the view as it is, so a string is built just the first time a key
        // fails, not on each failed spawn.
        if (!_missingKeysWarned.contains(effectKey))
            _missingKeysWarned.emplace(effectKey);
        return {};
    }
    return facade;
}

void VfxService::Return(const Engine::Handle<ParticleEffectFacade>& facade)
{
    if (facade)
        _effectPool.Despawn(facade);
}

void VfxService::SpawnEffect(Engine::Vector2 position, std::string_view effectKey, float scale, float rotationDeg,
                             float overrideDurationSec)
{
    if (!MayShow(effectKey))
        return;
    // The key's override and the caller's scale multiply: an override of 0.5 with a scale of 2
    // spawns at 1.
    auto facade = Spawn(effectKey, position, ScaleOf(effectKey) * scale, rotationDeg);
    if (!facade)
        return;
    // Zero or a negative duration leaves the lifetime the effect has from its spawn.
    if (overrideDurationSec > 0)
        facade->OverrideRemainingLifetime(overrideDurationSec);
    _activeEffects.push_back(std::move(facade));
}

void VfxService::SetScaleOverrides(const std::unordered_map<std::string, float>& overrides)
{
    // Replaces the whole table: a key absent from the new overrides falls back to 1, even if an
    // earlier call had set it.
    _scaleOverrides.emplace(overrides.begin(), overrides.end());
}

void VfxService::RegisterAreaCapsule(const std::string& effectKey, float capsuleLength, float capsuleRadius)
{
    if (effectKey.empty())
        return;
    if (!_areaCapsules)
        _areaCapsules.emplace();
    (*_areaCapsules)[effectKey] = {capsuleLength, capsuleRadius};
}

bool VfxService::TryGetAreaCapsule(const std::string& effectKey, float& capsuleLength, float& capsuleRadius) const
{
    // The outputs are zeroed first, so a caller that ignores a false result reads zeros and not
    // leftovers.
    capsuleLength = 0;
    capsuleRadius = 0;
    if (!_areaCapsules)
        return false;
    auto found = _areaCapsules->find(effectKey);
    if (found == _areaCapsules->end())
        return false;
    capsuleLength = found->second.Length;
    capsuleRadius = found->second.Radius;
    return true;
}

void VfxService::RegisterEffectLifetime(const std::string& effectKey, float lifetimeSeconds)
{
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // values.
    if (effectKey.empty() || !(lifetimeSeconds > 0))
        return;
    if (!_effectLifetimes)
        _effectLifetimes.emplace();
    (*_effectLifetimes)[effectKey] = lifetimeSeconds;
}

bool VfxService::TryGetEffectLifetime(const std::string& effectKey, float& seconds) const
{
    seconds = 0;
    if (!_effectLifetimes)
        return false;
    auto found = _effectLifetimes->find(effectKey);
    if (found == _effectLifetimes->end() || !(found->second > 0))
        return false;
    seconds = found->second;
    return true;
}

void VfxService::Update(float deltaTime)
{
    // Running from the back makes the swap removal below work: the last entry, which fills the gap
    // at i, has already been updated in this pass. The order of the list is not kept.
    for (std::size_t i = _activeEffects.size(); i-- > 0;)
    {
        auto* facade = _activeEffects[i].TryGet();
        if (facade)
            facade->UpdateLifetime(deltaTime);
        if (facade && facade->IsPlaying())
            continue;
        // The entry leaves the list before the pool is called, so the list no longer holds an
        // effect that is being despawned.
        auto ended = std::move(_activeEffects[i]);
        _activeEffects[i] = std::move(_activeEffects.back());
        _activeEffects.pop_back();
        Return(ended);
    }
    for (std::size_t i = _attachedEffects.size(); i-- > 0;)
    {
        auto& entry = _attachedEffects[i];
        auto* facade = entry.Facade.TryGet();
        if (facade)
            facade->UpdateLifetime(deltaTime);
        // Effects placed at a bare position have an empty Parent too, which IsGone would report as
        // gone; HadParent keeps them from being ended on their first update.
        const bool parentGone = entry.HadParent && IsGone(entry.Parent);
        if (facade && facade->IsPlaying() && !parentGone)
            continue;
        auto ended = std::move(entry);
        _attachedEffects[i] = std::move(_attachedEffects.back());
        _attachedEffects.pop_back();
        // The handle is cut off first. The pool may give the same facade to another spawn, and a
        // handle still connected would then steer someone else's effect.
        Retire(std::move(ended.Handle));
        Return(ended.Facade);
    }
}

void VfxService::DespawnAll()
{
    for (std::size_t i = _activeEffects.size(); i-- > 0;)
        Return(_activeEffects[i]);
    _activeEffects.clear();
    for (std::size_t i = _attachedEffects.size(); i-- > 0;)
    {
        // Same order as in Update: the handle lets go before the pool takes the effect.
        Retire(std::move(_attachedEffects[i].Handle));
        Return(_attachedEffects[i].Facade);
    }
    _attachedEffects.clear();
}

void VfxService::DespawnWithin(Contracts::WorldRect worldRect)
{
    for (std::size_t i = _activeEffects.size(); i-- > 0;)
    {
        auto* facade = _activeEffects[i].TryGet();
        // An effect is judged by its object's position alone, not by how far its particles reach.
        // Entries whose facade is gone are passed over here and dropped by the next Update.
        if (!facade || !Within(facade->Owner().Transform().Position().XY(), worldRect))
            continue;
        auto ended = std::move(_activeEffects[i]);
        _activeEffects.erase(_activeEffects.begin() + static_cast<std::ptrdiff_t>(i));
        Return(ended);
    }
    for (std::size_t i = _attachedEffects.size(); i-- > 0;)
    {
        auto* facade = _attachedEffects[i].Facade.TryGet();
        if (!facade || !Within(facade->Owner().Transform().Position().XY(), worldRect))
            continue;
        auto ended = std::move(_attachedEffects[i]);
        _attachedEffects.erase(_attachedEffects.begin() + static_cast<std::ptrdiff_t>(i));
        Retire(std::move(ended.Handle));
        Return(ended.Facade);
    }
}

std::shared_ptr<Contracts::IAttachedEffect>
VfxService::SpawnAttached(Engine::Handle<Engine::Transform> parent, std::string_view effectKey,
                          float autoDespawnDurationSec, float localRotationDeg, bool compensateParentScale)
{
    auto parentObject = SceneObjectOf(parent);
    if (!parentObject)
        return nullptr;
    // The parent's position serves for the spawn itself; Attach then moves the effect to the
    // parent's origin.
    return Attach(parentObject->Transform().Position().XY(), parentObject, effectKey, autoDespawnDurationSec,
                  localRotationDeg, compensateParentScale, 1);
}

std::shared_ptr<Contracts::IAttachedEffect> VfxService::SpawnAttached(Engine::Vector2 position,
                                                                      std::string_view effectKey,
                                                                      float autoDespawnDurationSec, float rotationDeg,
                                                                      float scaleMultiplier)
{
    return Attach(position, nullptr, effectKey, autoDespawnDurationSec, rotationDeg, false, scaleMultiplier);
}

std::shared_ptr<Contracts::IAttachedEffect> VfxService::Attach(Engine::Vector2 position,
                                                               const std::shared_ptr<Engine::SceneObject>& parent,
                                                               std::string_view effectKey, float autoDespawn,
                                                               float rotation, bool compensate, float multiplier)
{
    if (!MayShow(effectKey))
        return nullptr;
    const float scale = ScaleOf(effectKey) * multiplier;
    // With a parent, the rotation is held back here and set as a local one after parenting.
    auto facade = Spawn(effectKey, position, scale, parent ? 0.0f : rotation);
    if (!facade)
        return nullptr;
    if (parent)
    {
        auto& object = facade->Owner();
        object.SetParent(Engine::Handle<Engine::SceneObject>(parent.get()), false);
        auto& transform = object.Transform();
        transform.SetLocalPosition({0, 0, 0});
        transform.SetLocalRotation(rotation);
        if (compensate)
        {
            const auto parentScale = parent->Transform().LossyScale();
            // Dividing by the parent's world scale cancels it: for a scale of 1.5 under a parent
            // scaled by 2, the local scale is 0.75 and the effect still shows at 1.5. Each axis is
            // handled separately, so an uneven parent is evened out too.
            transform.SetLocalScale({scale * InverseOf(parentScale.X), scale * InverseOf(parentScale.Y)});
        }
    }
    // Without a positive duration the effect gets no time limit; it lasts until it stops playing,
    // its handle despawns it, its parent goes or the service clears it.
    facade->OverrideRemainingLifetime(autoDespawn > 0 ? autoDespawn : std::numeric_limits<float>::infinity());
    auto handle = TakeHandle(facade);
    _attachedEffects.push_back({facade, parent, parent != nullptr, handle});
    return handle;
}

// A miner or a healer attaches an effect on every cast: the handle of an effect that ended, once its
// caller has let it go too, is handed out again rather than a new one made.
std::shared_ptr<VfxService::AttachedEffectHandle>
VfxService::TakeHandle(const Engine::Handle<ParticleEffectFacade>& facade)
{
    // A use count of 1 means that just this list holds the handle. One still held by a former
    // caller must be skipped, or that caller would gain control of the new effect.
    for (std::size_t i = _spareHandles.size(); i-- > 0;)
        if (_spareHandles[i].use_count() == 1)
        {
            // Taken out of the list before it is reused. The assignment that follows also resets
            // the disposed flag, which brings the handle back to life.
            auto handle = std::move(_spareHandles[i]);
            _spareHandles[i] = std::move(_spareHandles.back());
            _spareHandles.pop_back();
            *handle = AttachedEffectHandle(*this, facade);
            return handle;
        }
    return std::make_shared<AttachedEffectHandle>(*this, facade);
}

void VfxService::Retire(std::shared_ptr<AttachedEffectHandle> handle)
{
    handle->MarkDisposed();
    // Once the list is full the handle is simply released; a caller that still holds it keeps a
    // valid, inert object.
    if (_spareHandles.size() < SpareHandleCapacity)
        _spareHandles.push_back(std::move(handle));
}

VfxService::AttachedEffectHandle::AttachedEffectHandle(VfxService& service, Engine::Handle<ParticleEffectFacade> facade)
    : _service(&service)
    , _facade(std::move(facade))
{}

ParticleEffectFacade* VfxService::AttachedEffectHandle::Live() const
{
    // The other methods reach the effect through here, so a single check turns them all into
    // no-ops after disposal.
    return _disposed ? nullptr : _facade.TryGet();
}

bool VfxService::AttachedEffectHandle::IsActive() const
{
    const auto* facade = Live();
    return facade && facade->IsPlaying();
}

void VfxService::AttachedEffectHandle::Despawn()
{
    // Ends the effect by running out its time. The entry stays listed until the service's Update
    // collects it, so calling this doesn't alter the lists.
    if (auto* facade = Live(); facade && _service)
        facade->OverrideRemainingLifetime(0);
}

void VfxService::AttachedEffectHandle::SetMaterialFloat(int propertyId, float value)
{
    if (auto* facade = Live())
        facade->SetMaterialFloat(propertyId, value);
}

void VfxService::AttachedEffectHandle::SetPosition(Engine::Vector2 position)
{
    if (auto* facade = Live())
        facade->Owner().Transform().SetPosition({position.X, position.Y, 0});
}

void VfxService::AttachedEffectHandle::SetRotation(float zDegrees)
{
    if (auto* facade = Live())
        facade->Owner().Transform().SetRotation(zDegrees);
}

void VfxService::AttachedEffectHandle::Replay()
{
    if (auto* facade = Live())
        facade->Replay();
}

void VfxService::AttachedEffectHandle::MarkDisposed()
{
    _disposed = true;
    _service = nullptr;
    _facade = {};
}

} // namespace Quellmark
