#pragma once

#include "engine/scene/Handle.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/battle/ICombatSessionCleanup.h"
#include "game/contracts/battle/IVfxService.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Quellmark {

class ParticleEffectFacade;

namespace Contracts {
class IEffectQualityPolicy;
}

// The one place that spawns the battle's pooled particle effects by key: it asks the quality policy,
// applies the key's scale override, tracks each effect until its particles are done and returns it to
// the pool. It also holds the lifetimes and area capsules that start-up reads from the templates.
class VfxService final : public Contracts::IVfxService, public ICombatSessionCleanup
{
public:
    static constexpr std::size_t InitialActiveCapacity = 32;
    static constexpr float MinScaleEpsilon = 0.0001f;

    // Without a policy every key may show.
    VfxService(IPrefabPool<ParticleEffectFacade>& effectPool, const Contracts::IEffectQualityPolicy* qualityPolicy);
    ~VfxService() override;

    using Contracts::IVfxService::SpawnAttached;
    void SpawnEffect(Engine::Vector2 position, std::string_view effectKey, float scale = 1, float rotationDeg = 0,
                     float overrideDurationSec = 0) override;
    void SetScaleOverrides(const std::unordered_map<std::string, float>& overrides) override;
    void RegisterAreaCapsule(const std::string& effectKey, float capsuleLength, float capsuleRadius) override;
    bool TryGetAreaCapsule(const std::string& effectKey, float& capsuleLength, float& capsuleRadius) const override;
    void RegisterEffectLifetime(const std::string& effectKey, float lifetimeSeconds) override;
    bool TryGetEffectLifetime(const std::string& effectKey, float& seconds) const override;
    void Update(float deltaTime) override;
    void DespawnAll() override;
    void DespawnWithin(Contracts::WorldRect worldRect) override;
    std::shared_ptr<Contracts::IAttachedEffect> SpawnAttached(Engine::Handle<Engine::Transform> parent,
                                                              std::string_view effectKey, float autoDespawnDurationSec,
                                                              float localRotationDeg,
                                                              bool compensateParentScale) override;
    std::shared_ptr<Contracts::IAttachedEffect> SpawnAttached(Engine::Vector2 position, std::string_view effectKey,
                                                              float autoDespawnDurationSec, float rotationDeg,
                                                              float scaleMultiplier) override;

    void CleanupSession() override { DespawnAll(); }
    std::string_view CleanupName() const override { return "VfxService"; }

    // Keys that were asked for without a pool.
    const std::set<std::string, std::less<>>& MissingKeys() const { return _missingKeysWarned; }
    std::size_t ActiveCount() const { return _activeEffects.size() + _attachedEffects.size(); }

    class AttachedEffectHandle;

private:
    struct AreaCapsuleData
    {
        float Length = 0;
        float Radius = 0;
    };
    struct AttachedEntry
    {
        Engine::Handle<ParticleEffectFacade> Facade;
        std::weak_ptr<Engine::SceneObject> Parent;
        bool HadParent = false;
        std::shared_ptr<AttachedEffectHandle> Handle;
    };

    float ScaleOf(std::string_view effectKey) const;
    bool MayShow(std::string_view effectKey) const;
    Engine::Handle<ParticleEffectFacade> Spawn(std::string_view effectKey, Engine::Vector2 position, float scale,
                                               float rotation);
    std::shared_ptr<Contracts::IAttachedEffect> Attach(Engine::Vector2 position,
                                                       const std::shared_ptr<Engine::SceneObject>& parent,
                                                       std::string_view effectKey, float autoDespawn, float rotation,
                                                       bool compensate, float multiplier);
    void Return(const Engine::Handle<ParticleEffectFacade>& facade);
    std::shared_ptr<AttachedEffectHandle> TakeHandle(const Engine::Handle<ParticleEffectFacade>& facade);
    void Retire(std::shared_ptr<AttachedEffectHandle> handle);

    IPrefabPool<ParticleEffectFacade>& _effectPool;
    const Contracts::IEffectQualityPolicy* _qualityPolicy;
    std::vector<Engine::Handle<ParticleEffectFacade>> _activeEffects;
    std::vector<AttachedEntry> _attachedEffects;
    // Handles of ended effects, some still held by their callers; at most SpareHandleCapacity.
    std::vector<std::shared_ptr<AttachedEffectHandle>> _spareHandles;
    std::set<std::string, std::less<>> _missingKeysWarned;
    // Looked up by the caller's own key, without a copy of it.
    std::optional<std::map<std::string, float, std::less<>>> _scaleOverrides;
    std::optional<std::unordered_map<std::string, AreaCapsuleData>> _areaCapsules;
    std::optional<std::unordered_map<std::string, float>> _effectLifetimes;
};

// The handle of one attached effect; it does nothing once the service has let the effect go.
class VfxService::AttachedEffectHandle final : public Contracts::IAttachedEffect
{
public:
    AttachedEffectHandle(VfxService& service, Engine::Handle<ParticleEffectFacade> facade);

    bool IsActive() const override;
    void Despawn() override;
    void SetMaterialFloat(int propertyId, float value) override;
    void SetPosition(Engine::Vector2 position) override;
    void SetRotation(float zDegrees) override;
    void Replay() override;

    void MarkDisposed();

private:
    ParticleEffectFacade* Live() const;

    VfxService* _service;
    Engine::Handle<ParticleEffectFacade> _facade;
    bool _disposed = false;
};

} // namespace Quellmark
