#pragma once

#include "game/data/models/EnemyModel.h"

#include "engine/core/Vector2.h"

// The checks of an enemy's state and the direction helper that the spawner's files share.
namespace Quellmark::EnemySpawnerDetail {

inline bool IsControlled(const EnemyModel& model)
{
    return model.Debuffs.Has(DebuffType::MindControl);
}

inline bool IsKnockedBack(const EnemyModel& model)
{
    return model.Debuffs.Has(DebuffType::Knockback) && !model.KnockbackImmune;
}

inline Engine::Vector2 DirectionTo(Engine::Vector2 from, Engine::Vector2 to)
{
    return (to - from).Normalized();
}

} // namespace Quellmark::EnemySpawnerDetail
