#pragma once

#include "game/battle/enemyskills/IEnemySkillVfxService.h"
#include "game/contracts/GameForward.h"

namespace Quellmark {

// Hands out the attached effect views of enemy skills from their pool and takes them back.
class EnemySkillVfxService final : public IEnemySkillVfxService
{
public:
    // Without a pool nothing is attached.
    explicit EnemySkillVfxService(IPrefabPool<AttachedSkillVfxFacade>* pool);

    Engine::Handle<AttachedSkillVfxFacade> Attach(const Engine::Handle<EnemyFacade>& owner,
                                                  const std::string& effectKey, Engine::Vector2 localOffset,
                                                  float localScale) override;
    void Detach(const Engine::Handle<AttachedSkillVfxFacade>& effect) override;

private:
    IPrefabPool<AttachedSkillVfxFacade>* _pool;
};

} // namespace Quellmark
