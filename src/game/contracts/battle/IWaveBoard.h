#pragma once

#include "engine/core/Vector2.h"
#include "game/data/types/EnemyTypes.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Quellmark {
struct EnemyScaleFactors;
struct ScaledEnemyData;
} // namespace Quellmark

namespace Quellmark::Contracts {

// Where one spawn stream's enemies enter, one after another, by its wave's pattern.
class ISpawnPositions
{
public:
    virtual ~ISpawnPositions() = default;

    virtual Engine::Vector2 NextPosition() = 0;
};

// The battle board as a mode's own wave runner uses it: enemies built from their rows and scaled as
// every wave scales them, placed on the spawn circle, and the circle and zoom of the run's stage.
class IWaveBoard
{
public:
    virtual ~IWaveBoard() = default;

    // The enemy's row with its hit points, speed and damage scaled by both factors; none without a row.
    virtual std::optional<ScaledEnemyData> ScaleEnemy(std::int32_t enemyId, const EnemyScaleFactors& stage,
                                                      const EnemyScaleFactors& wave) const = 0;
    // A fresh sequence of entry points, starting from the pattern's first.
    virtual std::unique_ptr<ISpawnPositions> SpawnPattern(SpawnPatternType pattern) = 0;
    virtual Engine::Vector2 RandomSpawnPosition() = 0;
    // A boss's entry point by its anchor; a random point for `Random` and any other value.
    virtual Engine::Vector2 AnchoredSpawnPosition(SpawnAnchor anchor) = 0;
    // Places the enemy with its spawn effect and answers its instance id.
    virtual std::int32_t SpawnEnemy(const ScaledEnemyData& data, Engine::Vector2 position, bool elite) = 0;
    // 0 or less gives the board's own spawn radius, or the default zoom, back.
    virtual void ApplySpawnRadius(float radius) = 0;
    virtual void ApplyZoom(float orthographicSize) = 0;
};

} // namespace Quellmark::Contracts
