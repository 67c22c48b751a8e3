#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace Quellmark {

class EnemyFacade;
class ICombatService;
class IVoidSpawnService;
struct PreviewEnemyHandle;

// How the dark priest's preview enemies fight: the mind-controlled ones stand and strike the nearest
// hostile in reach; the hostile ones go for a voidling first, then for a controlled enemy, and
// otherwise walk to the bunker and swing at it without harm.
class DarkPriestPreviewEngagement final
{
public:
    static constexpr float PointTargetRangeReduction = 1.0f;
    static constexpr float PointTargetMinRange = 0.5f;
    static constexpr float AllyAggroRange = 2.2f;
    static constexpr float BunkerStopDistance = 3.0f;

    DarkPriestPreviewEngagement() = delete;

    // The reach of a point attack for an enemy of the given attack range.
    static float PointTargetRange(float attackRange);
    static void FightAsControlledAlly(PreviewEnemyHandle& enemy, float range,
                                      const std::vector<Engine::Handle<EnemyFacade>>& enemies, ICombatService& combat,
                                      float deltaTime);
    static void FightAsHostile(PreviewEnemyHandle& enemy, float range, IVoidSpawnService* voidlings,
                               bool mayEngageAllies, const std::vector<Engine::Handle<EnemyFacade>>& enemies,
                               ICombatService& combat, Engine::Vector2 bunker, float deltaTime);
};

} // namespace Quellmark
