#pragma once

#include "engine/scene/Handle.h"
#include "game/data/types/CombatTypes.h"

namespace Quellmark {

class EnemyFacade;
struct DamagePayload;
struct SkillConfig;

// Whether a skill's bonus against a debuff holds for one enemy; it decides the emphasised number, while
// the damage pipeline computes the extra damage itself.
class BonusDamageHelper final
{
public:
    BonusDamageHelper() = delete;

    static bool IsBonusActive(bool bonusVsDebuff, DebuffType bonusDebuffTarget,
                              const Engine::Handle<EnemyFacade>& target);
    static bool IsBonusActive(const SkillConfig& config, const Engine::Handle<EnemyFacade>& target);
    static bool IsBonusActive(const DamagePayload& payload, const Engine::Handle<EnemyFacade>& target);
};

} // namespace Quellmark
