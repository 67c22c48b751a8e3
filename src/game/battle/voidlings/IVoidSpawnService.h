#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/battle/voidlings/VoidlingStatsResolver.h"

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
    // Up to `count` voidlings in a ring around `origin`, never more than the live limit; a caster id
    // above 0 is credited with their damage from now on.
    virtual void Spawn(Engine::Vector2 origin, std::int32_t count, const VoidlingStats& stats,
                       std::int32_t attackDamage, std::int32_t casterUnitConfigId) = 0;
    // A killing blow by a voidling summons `countPerKill` more at the victim while enabled.
    virtual void SetChainSpawn(bool enabled, const VoidlingStats& stats, std::int32_t attackDamage,
                               std::int32_t countPerKill) = 0;
    // Each summoned voidling may come out superior, its stats grown by the multipliers.
    virtual void SetSuperiorVoidling(bool enabled, float chancePercent, const VoidlingStatMultipliers& multipliers,
                                     std::int32_t casterUnitConfigId) = 0;
};

} // namespace Quellmark
