#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/IDamageProviders.h"

#include <memory>

namespace Quellmark::Contracts {
class IOverdriveCombatState;
} // namespace Quellmark::Contracts

namespace Quellmark {

struct PlayerConfig;

// The critical roll outside the side modes: the bunker's base rate and damage, plus the critical
// relics, the Overdrive weapon and, for a unit's hit, the critical traits. It draws from a generator
// of its own, so that critical rolls never shift the shared one.
class GlobalCriticalProvider final : public Contracts::ICriticalProvider
{
public:
    // Without a generator it makes one with a seed of its own.
    GlobalCriticalProvider(const PlayerConfig& playerConfig, Contracts::IRelicService* relicService,
                           std::shared_ptr<Tavrik::Services::IRngService> rng,
                           Contracts::IOverdriveCombatState* overdrive, Contracts::ITraitEffectService* traitEffects);

    Contracts::CriticalRoll RollCritical(SkillId skillId, std::int32_t sourceUnitConfigId) override;

private:
    float _baseCriticalRate;
    float _baseCriticalDamageMultiplier;
    Contracts::IRelicService* _relicService;
    std::shared_ptr<Tavrik::Services::IRngService> _rng;
    Contracts::IOverdriveCombatState* _overdrive;
    Contracts::ITraitEffectService* _traitEffectService;
};

} // namespace Quellmark
