#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark {

class VoidlingFacade;

// The allied voidlings on the board: found by id or by distance, damaged by the enemies that turn on
// them, and advanced once a frame.
class IVoidSpawnService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IVoidSpawnService> Declared{"Quellmark.Battle",
                                                                                   "IVoidSpawnService"};

    virtual ~IVoidSpawnService() = default;

    // Living voidlings.
    virtual std::int32_t ActiveCount() const = 0;
    // It dies at 0.
    virtual void ApplyDamageToVoidling(const Engine::Handle<VoidlingFacade>& target, std::int32_t damage) = 0;
    virtual void DespawnAll() = 0;
    // The nearest living voidling within `maxRange`; empty when none.
    virtual Engine::Handle<VoidlingFacade> TryGetNearestVoidling(Engine::Vector2 from, float maxRange) const = 0;
    // The voidling with the id while it is registered; empty otherwise.
    virtual Engine::Handle<VoidlingFacade> TryGetVoidlingById(std::int32_t instanceId) const = 0;
    virtual void Update(float deltaTime) = 0;
};

} // namespace Quellmark
