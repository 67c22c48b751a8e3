#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {
class Transform;
}

namespace Quellmark::Contracts {

// A world rectangle: its lower left corner and its size.
struct WorldRect
{
    float XMin = 0;
    float YMin = 0;
    float Width = 0;
    float Height = 0;
};

// A pooled effect that someone moves or ends; every call does nothing once the effect is gone.
class IAttachedEffect
{
public:
    virtual ~IAttachedEffect() = default;

    virtual bool IsActive() const = 0;
    // Ends the effect at the next update of the effect service.
    virtual void Despawn() = 0;
    virtual void SetMaterialFloat(int propertyId, float value) = 0;
    virtual void SetPosition(Engine::Vector2 position) = 0;
    virtual void SetRotation(float zDegrees) = 0;
    // Restarts the particles; the remaining lifetime stays.
    virtual void Replay() = 0;
};

// The pooled particle effects of the battle, by the address of their template. A key without a pool
// shows nothing.
class IVfxService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IVfxService> Declared{"Quellmark.Contracts", "IVfxService"};

    virtual ~IVfxService() = default;

    // Scale 1, no rotation and the effect's natural lifetime unless given; a positive duration replaces it.
    virtual void SpawnEffect(Engine::Vector2 position, std::string_view effectKey, float scale = 1,
                             float rotationDeg = 0, float overrideDurationSec = 0) = 0;
    virtual void SetScaleOverrides(const std::unordered_map<std::string, float>& overrides) = 0;
    virtual void RegisterAreaCapsule(const std::string& effectKey, float capsuleLength, float capsuleRadius) = 0;
    virtual bool TryGetAreaCapsule(const std::string& effectKey, float& capsuleLength, float& capsuleRadius) const = 0;
    virtual void RegisterEffectLifetime(const std::string& effectKey, float lifetimeSeconds) = 0;
    virtual bool TryGetEffectLifetime(const std::string& effectKey, float& seconds) const = 0;
    virtual void Update(float deltaTime) = 0;
    virtual void DespawnAll() = 0;
    virtual void DespawnWithin(WorldRect worldRect) = 0;
    virtual std::shared_ptr<IAttachedEffect> SpawnAttached(Engine::Handle<Engine::Transform> parent,
                                                           std::string_view effectKey, float autoDespawnDurationSec,
                                                           float localRotationDeg, bool compensateParentScale) = 0;
    virtual std::shared_ptr<IAttachedEffect> SpawnAttached(Engine::Vector2 position, std::string_view effectKey,
                                                           float autoDespawnDurationSec, float rotationDeg,
                                                           float scaleMultiplier) = 0;
};

} // namespace Quellmark::Contracts
