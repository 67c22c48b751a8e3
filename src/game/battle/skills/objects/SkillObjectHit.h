#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/CombatTypes.h"

#include <random>

namespace Quellmark {

class EnemyFacade;
class ICombatService;
struct DamagePayload;

// The debuff a skill object puts on what it hits: a chance from 0 to 1, where 1 or more always applies.
struct SkillObjectDebuff
{
    DebuffType Type = DebuffType::None;
    float Value = 0;
    float Duration = 0;
    float Chance = 0;
};

// The hit that mines and ground zones deal to each enemy they catch: the bonus decided first, the
// number when damage was dealt, then the debuff roll on the service's own generator, even at 0.
class SkillObjectHit final
{
public:
    SkillObjectHit() = delete;

    static void Apply(const Engine::Handle<EnemyFacade>& enemy, const DamagePayload& payload,
                      const SkillObjectDebuff& debuff, ICombatService& combat,
                      Contracts::IDamageTextService* damageTexts, Contracts::IDebuffService* debuffs,
                      std::mt19937& rng);
};

} // namespace Quellmark
