/*
 * Gathers the growth bonuses from four services and adds them into one fraction. Each call asks
 * the services again and nothing is cached, so a changed bonus counts from the next call. Skin,
 * frame and module values are passed on as they come, while the trait values are percent points
 * and are turned into a fraction here.
 */
#include "game/battle/damage/PlayerGrowthMultiplierSource.h"

#include "game/contracts/IModuleDamageProvider.h"
#include "game/contracts/IProfileFrameEffectService.h"
#include "game/contracts/ISkinEffectService.h"
#include "game/contracts/ITraitEffectService.h"

namespace Quellmark {

PlayerGrowthMultiplierSource::PlayerGrowthMultiplierSource(Contracts::ISkinEffectService* skinEffects,
                                                           Contracts::IProfileFrameEffectService* frameEffects,
                                                           Contracts::IModuleDamageProvider* moduleDamage,
                                                           Contracts::ITraitEffectService* traitEffects)
    : _skinEffects(skinEffects)
    , _frameEffects(frameEffects)
    , _moduleDamage(moduleDamage)
    , _traitEffects(traitEffects)
{}

float PlayerGrowthMultiplierSource::Skin() const
{
    return _skinEffects ? _skinEffects->GetSkinDamageMultiplier() : 0.0f;
}

float PlayerGrowthMultiplierSource::Frame() const
{
    return _frameEffects ? _frameEffects->GetDamageMultiplier() : 0.0f;
}

float PlayerGrowthMultiplierSource::Module(std::int32_t sourceUnitConfigId) const
{
    return _moduleDamage ? _moduleDamage->GetModuleMultiplier(sourceUnitConfigId) : 0.0f;
}

float PlayerGrowthMultiplierSource::Trait(std::int32_t sourceUnitConfigId, ElementType attackerElement) const
{
    if (!_traitEffects)
        return 0.0f;
    // Id 0 means that no unit made the hit: the unit percent drops out but the element percent
    // stays. With 20 unit and 10 element percent, a unit's hit gets 0.3 and a hit with id 0 gets
    // 0.1.
    const float unitPercent = sourceUnitConfigId != 0 ? _traitEffects->GetUnitDamagePercent() : 0.0f;
    return (unitPercent + _traitEffects->GetElementDamagePercent(attackerElement)) / 100.0f;
}

float PlayerGrowthMultiplierSource::Sum(std::int32_t sourceUnitConfigId, ElementType attackerElement) const
{
    return Skin() + Frame() + Module(sourceUnitConfigId) + Trait(sourceUnitConfigId, attackerElement);
}

} // namespace Quellmark
