#pragma once

#include "engine/physics/PhysicsWorld.h"

#include <cstdint>

namespace Quellmark {

// The collision layers of the battle's physics: what enemies, the bunker, projectiles and area effects
// are, what their bodies touch and what their overlap queries see.
class CollisionConfig final
{
public:
    // What a body is and what it touches.
    struct ContactFilter
    {
        std::uint32_t Categories = 0;
        std::uint32_t Contacts = 0;
        std::int32_t Group = 0;
    };

    static constexpr float DefaultHitRadius = 0.5f;
    static constexpr float DefaultEnemyShapeRadius = 0.3f;

    static constexpr std::int32_t EnemyLayerBit = 1;
    static constexpr std::int32_t ProjectileLayerBit = 2;
    static constexpr std::int32_t PlayerLayerBit = 3;
    static constexpr std::int32_t AreaEffectLayerBit = 4;

    static constexpr std::uint32_t EnemyMask = 1u << EnemyLayerBit;
    static constexpr std::uint32_t ProjectileMask = 1u << ProjectileLayerBit;
    static constexpr std::uint32_t PlayerMask = 1u << PlayerLayerBit;
    static constexpr std::uint32_t AreaEffectMask = 1u << AreaEffectLayerBit;

    static constexpr ContactFilter EnemyContactFilter{EnemyMask, ProjectileMask | PlayerMask | AreaEffectMask, 0};
    static constexpr ContactFilter PlayerContactFilter{PlayerMask, EnemyMask | ProjectileMask, 0};

    static constexpr Engine::QueryFilter ProjectileQueryFilter{ProjectileMask, EnemyMask};
    static constexpr Engine::QueryFilter EnemyProjectileQueryFilter{ProjectileMask, PlayerMask};
    static constexpr Engine::QueryFilter AreaEffectQueryFilter{AreaEffectMask, EnemyMask};

    CollisionConfig() = delete;
};

} // namespace Quellmark
