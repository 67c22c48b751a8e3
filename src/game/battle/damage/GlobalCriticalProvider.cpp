/*
 * Rolls whether a hit is critical and how much extra damage it then carries. Rate and damage start
 * from base values copied out of the player config and gather additive bonuses from whichever of
 * the relic, overdrive and trait services are present. The services are held as bare pointers and
 * asked at each roll, so they must outlive the provider.
 */
#include "game/battle/damage/GlobalCriticalProvider.h"

#include "framework/services/IRngService.h"
#include "game/battle/damage/PrivateRng.h"
#include "game/contracts/IRelicService.h"
#include "game/contracts/ITraitEffectService.h"
#include "game/contracts/IWeaponCombatStates.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/RelicConfigs.h"

#include <algorithm>

namespace Quellmark {

GlobalCriticalProvider::GlobalCriticalProvider(const PlayerConfig& playerConfig, Contracts::IRelicService* relicService,
                                               std::shared_ptr<Tavrik::Services::IRngService> rng,
                                               Contracts::IOverdriveCombatState* overdrive,
                                               Contracts::ITraitEffectService* traitEffects)
    : _baseCriticalRate(playerConfig.BaseCriticalRate)
    , _baseCriticalDamageMultiplier(playerConfig.BaseCriticalDamageMultiplier)
    , _relicService(relicService)
    , _rng(rng ? std::move(rng) : MakePrivateRng("GlobalCriticalProvider"))
    , _overdrive(overdrive)
    , _traitEffectService(traitEffects)
{}

Contracts::CriticalRoll GlobalCriticalProvider::RollCritical(SkillId, std::int32_t sourceUnitConfigId)
{
    float rate = _baseCriticalRate;
    float damage = _baseCriticalDamageMultiplier;
    if (_relicService)
    {
        // Relic and trait effects come in percent points, so 15 adds 0.15; the overdrive bonuses
        // are added as fractions, undivided.
        rate += _relicService->GetEffectValue(RelicIds::CriticalChance) / 100.0f;
        damage += _relicService->GetEffectValue(RelicIds::CriticalDamage) / 100.0f;
    }
    if (_overdrive)
    {
        rate += _overdrive->CritChanceBonus();
        damage += _overdrive->CritDamageBonus();
    }
    if (sourceUnitConfigId >= 1 && _traitEffectService)
    {
        rate += _traitEffectService->GetCriticalRatePercent() / 100.0f;
        damage += _traitEffectService->GetCriticalDamagePercent() / 100.0f;
    }

    // A base of 0.1 with 15 from the relics and 0.05 from overdrive gives 0.3. Only the rate is
    // clamped; the damage has no cap here.
    const float chance = std::clamp(rate, 0.0f, 1.0f);
    // The multiplier is filled in for an ordinary hit too, so IsCritical must be read before it is
    // used.
    Contracts::CriticalRoll roll{.IsCritical = false, .DamageMultiplier = damage};
    // A chance of 0 or 1 is settled without a draw, so the generator advances only for chances in
    // between.
    if (chance <= 0.0f)
        return roll;
    if (chance >= 1.0f)
    {
        roll.IsCritical = true;
        return roll;
    }
    const float draw = static_cast<float>(_rng->Range(0.0f, 1.0f, false));
    roll.IsCritical = draw < chance;
    return roll;
}

} // namespace Quellmark
