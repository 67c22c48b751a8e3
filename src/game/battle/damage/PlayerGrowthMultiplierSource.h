#pragma once

#include "game/contracts/GameForward.h"
#include "game/data/types/CombatTypes.h"

#include <cstdint>

namespace Quellmark::Contracts {
class IModuleDamageProvider;
class IProfileFrameEffectService;
class ISkinEffectService;
} // namespace Quellmark::Contracts

namespace Quellmark {

// The player's growth bonuses that join the damage formula's additive sum, each a fraction: skins,
// the profile frame, the Ark modules and the traits. A missing service adds nothing.
class PlayerGrowthMultiplierSource final
{
public:
    PlayerGrowthMultiplierSource(Contracts::ISkinEffectService* skinEffects,
                                 Contracts::IProfileFrameEffectService* frameEffects,
                                 Contracts::IModuleDamageProvider* moduleDamage,
                                 Contracts::ITraitEffectService* traitEffects);

    float Skin() const;
    float Frame() const;
    float Module(std::int32_t sourceUnitConfigId) const;
    // The unit damage trait counts only for a unit's hit.
    float Trait(std::int32_t sourceUnitConfigId, ElementType attackerElement) const;
    float Sum(std::int32_t sourceUnitConfigId, ElementType attackerElement) const;

private:
    Contracts::ISkinEffectService* _skinEffects;
    Contracts::IProfileFrameEffectService* _frameEffects;
    Contracts::IModuleDamageProvider* _moduleDamage;
    Contracts::ITraitEffectService* _traitEffects;
};

} // namespace Quellmark
