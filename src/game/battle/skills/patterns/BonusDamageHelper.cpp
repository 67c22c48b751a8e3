/*
 * Answers whether the bonus against a debuff applies to an enemy; the config and payload overloads
 * only pick their two fields and hand them to the first one.
 */
#include "game/battle/skills/patterns/BonusDamageHelper.h"

#include "game/battle/enemies/EnemyFacade.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/types/DamagePayload.h"

namespace Quellmark {

bool BonusDamageHelper::IsBonusActive(bool bonusVsDebuff, DebuffType bonusDebuffTarget,
                                      const Engine::Handle<EnemyFacade>& target)
{
    if (!bonusVsDebuff || !target)
        return false;
    const auto& model = target->Model();
    // The model can be absent while the handle still holds, and that counts as no bonus, just as
    // an empty handle does.
    return model && model->Debuffs.Has(bonusDebuffTarget);
}

bool BonusDamageHelper::IsBonusActive(const SkillConfig& config, const Engine::Handle<EnemyFacade>& target)
{
    return IsBonusActive(config.BonusVsDebuff, config.BonusDebuffTarget, target);
}

bool BonusDamageHelper::IsBonusActive(const DamagePayload& payload, const Engine::Handle<EnemyFacade>& target)
{
    return IsBonusActive(payload.BonusVsDebuff, payload.BonusDebuffTarget, target);
}

} // namespace Quellmark
