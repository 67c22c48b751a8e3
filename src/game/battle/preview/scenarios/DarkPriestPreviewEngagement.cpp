/*
 * Decides, one enemy and one step at a time, whom a preview enemy goes for and when its blow
 * lands. Movement is only ordered here, by writing Motion, TargetPoint and StopDistance on the
 * handle, while damage goes through the combat or voidling service. Both fight functions
 * dereference enemy.Facade, so the caller must pass a handle that has one. The aggro ids on the
 * enemy models carry the choice of target from one step to the next, and a controlled enemy's hit
 * also writes one on its victim.
 */
#include "game/battle/preview/scenarios/DarkPriestPreviewEngagement.h"

#include "game/battle/damage/ICombatService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/EnemySpawnerDetail.h"
#include "game/battle/enemies/EnemySpawnerService.h"
#include "game/battle/preview/PreviewEnemyController.h"
#include "game/battle/units/VoidlingFacade.h"
#include "game/battle/voidlings/IVoidSpawnService.h"
#include "game/data/models/EnemyModel.h"

#include <algorithm>

namespace Quellmark {
namespace {

using EnemySpawnerDetail::IsControlled;

// Walks to within `range` of the target and, once there, faces it and strikes when its timer fires.
bool CloseInAndSwing(PreviewEnemyHandle& enemy, Engine::Vector2 target, float range, float deltaTime)
{
    enemy.TargetPoint = target;
    enemy.StopDistance = range;
    auto& view = *enemy.Facade;
    // Out of range the function returns before TryAttack, so deltaTime is passed on only while the
    // enemy stands within range. True comes back just on the step a blow is struck, which is the
    // caller's cue to deal damage.
    if (Engine::Vector2::Distance(view.Position(), target) > range)
        return false;
    view.InitializeDirection(target);
    if (!view.TryAttack(deltaTime))
        return false;
    view.PlayAttackAnimation();
    return true;
}

Engine::Handle<EnemyFacade> FindControlledAlly(const EnemyModel& model, Engine::Vector2 from,
                                               const std::vector<Engine::Handle<EnemyFacade>>& enemies)
{
    const auto controlledAlive = [](const Engine::Handle<EnemyFacade>& other) {
        return other && other->IsAlive() && IsControlled(*other->Model());
    };
    // The ally already being fought is kept whatever its distance, as long as it lives and is
    // still controlled.
    for (const auto& other : enemies)
        if (other && other->InstanceId() == model.AggroAllyInstanceId && controlledAlive(other))
            return other;
    Engine::Handle<EnemyFacade> nearest;
    // Starting from the limit joins the range test and the search for the minimum in one
    // comparison: an ally at exactly 2.2 is left out, and of two equally near the earlier one
    // wins.
    float best = DarkPriestPreviewEngagement::AllyAggroRange;
    for (const auto& other : enemies)
    {
        if (!controlledAlive(other))
            continue;
        const float distance = Engine::Vector2::Distance(from, other->Position());
        if (distance < best)
        {
            best = distance;
            nearest = other;
        }
    }
    return nearest;
}

} // namespace

float DarkPriestPreviewEngagement::PointTargetRange(float attackRange)
{
    // An attack range of 3.0 gives 2.0, while 1.2 would give 0.2 and is raised to 0.5.
    return std::max(attackRange - PointTargetRangeReduction, PointTargetMinRange);
}

void DarkPriestPreviewEngagement::FightAsControlledAlly(PreviewEnemyHandle& enemy, float range,
                                                        const std::vector<Engine::Handle<EnemyFacade>>& enemies,
                                                        ICombatService& combat, float deltaTime)
{
    enemy.Motion = PreviewEnemyMotion::Hold;
    auto& view = *enemy.Facade;
    const auto target = EnemySpawnerService::FindNearestHostileEnemyInRange(view.Position(), range, enemies);
    if (!target)
        return;
    view.InitializeDirection(target->Position());
    if (!view.TryAttack(deltaTime))
        return;
    view.PlayAttackAnimation();
    // The hit may release the target: its model is held for the call.
    const auto victim = target->Model();
    combat.ApplyEnemyVsEnemyAttack(victim, view.Model()->AttackDamage, 0);
    // FindControlledAlly looks this id up first, so a victim with no voidling to fight turns on
    // its attacker. A boss keeps the target it had.
    if (!victim->IsBoss)
        victim->AggroAllyInstanceId = view.InstanceId();
}

void DarkPriestPreviewEngagement::FightAsHostile(PreviewEnemyHandle& enemy, float range, IVoidSpawnService* voidlings,
                                                 bool mayEngageAllies,
                                                 const std::vector<Engine::Handle<EnemyFacade>>& enemies,
                                                 ICombatService& combat, Engine::Vector2 bunker, float deltaTime)
{
    enemy.Motion = PreviewEnemyMotion::Approach;
    auto& view = *enemy.Facade;
    const auto model = view.Model();
    if (voidlings)
    {
        auto voidling = voidlings->TryGetVoidlingById(model->AggroVoidlingInstanceId);
        if (!voidling || !voidling->IsAlive())
            voidling = voidlings->TryGetNearestVoidling(view.Position(), AllyAggroRange);
        if (voidling)
        {
            if (CloseInAndSwing(enemy, voidling->Position(), range, deltaTime))
            {
                model->AggroVoidlingInstanceId = voidling->InstanceId();
                voidlings->ApplyDamageToVoidling(voidling, model->AttackDamage);
            }
            // Returning even without a blow keeps the enemy walking to this voidling; falling
            // through would overwrite TargetPoint with an ally or the bunker.
            return;
        }
    }
    if (mayEngageAllies)
    {
        if (const auto ally = FindControlledAlly(*model, view.Position(), enemies))
        {
            if (CloseInAndSwing(enemy, ally->Position(), range, deltaTime))
            {
                model->AggroAllyInstanceId = ally->InstanceId();
                combat.ApplyEnemyVsEnemyAttack(ally->Model(), model->AttackDamage, 0);
            }
            return;
        }
    }
    // With nobody to fight, both ids are cleared, so the next target is picked by distance and not
    // from memory.
    model->AggroAllyInstanceId = 0;
    model->AggroVoidlingInstanceId = 0;
    CloseInAndSwing(enemy, bunker, BunkerStopDistance, deltaTime);
}

} // namespace Quellmark
