#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/types/CombatTypes.h"
#include "game/data/types/UnitTypes.h"

#include <cstdint>
#include <optional>

namespace Quellmark::Contracts {

// The sums of the account-wide traits in the player's unlocked trait slots, in percent points, and the
// values of the unit traits by unit. Every sum is 0 when no trait gives it.
class ITraitEffectService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ITraitEffectService> Declared{"Quellmark.Contracts",
                                                                                     "ITraitEffectService"};

    virtual ~ITraitEffectService() = default;

    virtual float GetUnitDamagePercent() = 0;
    virtual float GetUnitMoveSpeedPercent() = 0;
    virtual float GetManaRecoveryPercent() = 0;
    virtual float GetCriticalRatePercent() = 0;
    virtual float GetCriticalDamagePercent() = 0;
    // Fire, ice and thunder; 0 for any other element.
    virtual float GetElementDamagePercent(ElementType element) = 0;
    virtual float GetBunkerMaxHpPercent() = 0;
    virtual float GetDamageTakenReductionPercent() = 0;
    virtual std::int32_t GetWaveMineralBonus() = 0;
    virtual std::int32_t GetWaveBunkerHeal() = 0;
    virtual float GetBossDamagePercent() = 0;
    virtual float GetDebuffedEnemyFinalDamagePercent() = 0;
    // The summed value of a unit trait when the player has it and the unit is unlocked; none for an id
    // of 0 or less, the type None, an absent trait or a locked unit.
    virtual std::optional<std::int32_t> TryGetUnitTraitValue(std::int32_t unitConfigId, TraitEffectType effectType) = 0;
    // The next read sums the traits again.
    virtual void Invalidate() = 0;
};

} // namespace Quellmark::Contracts
