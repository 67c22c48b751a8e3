#pragma once

#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark::Contracts {

// The kinds of pooled battle objects, each with the view its pool holds.
enum class PrefabLoadType : std::int32_t
{
    Enemy = 0,
    Projectile = 1,
    EnemyProjectile = 2,
    Vfx = 3,
    Mine = 4,
    GroundZone = 5,
    Trail = 6,
    Unit = 7,
    LaserLine = 8,
    Snowball = 9,
    PsionicStorm = 10,
    Icicle = 11,
    Voidling = 12,
    CircleAreaVfx = 13,
    AttachedSkillVfx = 14,
};

// Fills the battle's object pools the first time a battle or the unit preview needs them.
class IPoolInitializer
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IPoolInitializer> Declared{"Quellmark.States",
                                                                                  "IPoolInitializer"};

    virtual ~IPoolInitializer() = default;

    // The one filling of the pools: the first call starts it, every call awaits the same work.
    virtual Engine::Task<> InitializePoolsIfNeededAsync() = 0;
};

} // namespace Quellmark::Contracts
