/*
 * Builds the fixed-shape arena that a preview's battle runs in, from a bunker position and the
 * visible rectangle.
 */
#include "game/battle/preview/PreviewCombatContext.h"

#include "game/data/configs/BattleSettingsConfigs.h"

#include <algorithm>

namespace Quellmark {

BoardBounds PreviewCombatContext::CreateBounds(Engine::Vector2 playerPosition, const Engine::Rect& viewRect)
{
    // A view of 10 by 20 gives a spawn radius of 0.6 * 20 = 12, against 10 from its centre to the
    // far edge.
    return BoardBounds(BoardConfig{.PlayerPositionX = playerPosition.X,
                                   .PlayerPositionY = playerPosition.Y,
                                   .EnemySpawnRadius = 0.6f * std::max(viewRect.Width, viewRect.Height),
                                   .ProjectileDirectionX = 0.0f,
                                   .ProjectileDirectionY = 1.0f,
                                   .DespawnDistance = 30.0f});
}

} // namespace Quellmark
