/*
 * Interface for playing combat effects by key, either left at a point or attached to a scene
 * object. One-shot effects return nothing to hold on to, while an attached one gives back a shared
 * handle that can end it early. The registration calls supply per-key data such as lifetimes, area
 * sizes and scales, and Update passes the elapsed time on.
 */
#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {
class SceneObject;
}

namespace Quellmark {

// A forward declaration is enough, as the type appears only inside a shared_ptr; code that calls
// the handle must include its header.
class IAttachedEffect;

// The pooled combat effects: played once at a point, or attached to an object.
class IVfxService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IVfxService> Declared{"Quellmark.Battle", "IVfxService"};

    virtual ~IVfxService() = default;

    virtual void SpawnEffect(Engine::Vector2 position, std::string_view effectKey) = 0;
    virtual void SpawnEffect(Engine::Vector2 position, std::string_view effectKey, float scale) = 0;
    // The angle is in degrees, as in SpawnAttached.
    virtual void SpawnEffect(Engine::Vector2 position, std::string_view effectKey, float scale, float rotationDeg) = 0;
    // Despawned after `autoDespawnDurationSec`, or earlier through the handle.
    virtual std::shared_ptr<IAttachedEffect> SpawnAttached(const Engine::Handle<Engine::SceneObject>& parent,
                                                           std::string_view effectKey, float autoDespawnDurationSec,
                                                           float localRotationDeg, bool compensateParentScale) = 0;
    // The lifetime registered above 0 for the key.
    virtual std::optional<float> TryGetEffectLifetime(std::string_view effectKey) const = 0;
    virtual void RegisterEffectLifetime(std::string effectKey, float seconds) = 0;
    virtual void RegisterAreaCapsule(std::string effectKey, float length, float radius) = 0;
    virtual void SetScaleOverrides(std::unordered_map<std::string, float> scales) = 0;
    virtual void Update(float deltaTime) = 0;
};

} // namespace Quellmark
