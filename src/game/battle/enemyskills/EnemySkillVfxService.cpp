/*
 * Spawns pooled effect views parented to an enemy and gives them back, keeping no record of which
 * are out, so the caller has to hold the handle from Attach and hand it to Detach.
 */
#include "game/battle/enemyskills/EnemySkillVfxService.h"

#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/skills/views/CircleAreaVfxFacade.h"
#include "game/data/spawn/EffectSpawnRecords.h"
#include "game/platform/pools/IPrefabPool.h"

namespace Quellmark {

EnemySkillVfxService::EnemySkillVfxService(IPrefabPool<AttachedSkillVfxFacade>* pool)
    : _pool(pool)
{}

Engine::Handle<AttachedSkillVfxFacade> EnemySkillVfxService::Attach(const Engine::Handle<EnemyFacade>& owner,
                                                                    const std::string& effectKey,
                                                                    Engine::Vector2 localOffset, float localScale)
{
    if (!owner || effectKey.empty() || !_pool)
        return {};
    Engine::Handle<AttachedSkillVfxFacade> effect;
    // The handle starts empty, so a spawn that writes nothing into it gives the caller the same
    // answer as a missing owner or key.
    _pool->TrySpawn(
        effectKey,
        AttachedSkillVfxSpawnData{.Parent = owner->OwnerHandle(), .LocalOffset = localOffset, .LocalScale = localScale},
        effect);
    return effect;
}

void EnemySkillVfxService::Detach(const Engine::Handle<AttachedSkillVfxFacade>& effect)
{
    if (effect && _pool)
        _pool->Despawn(effect);
}

} // namespace Quellmark
