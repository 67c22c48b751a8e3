#pragma once

#include "game/data/types/CombatTypes.h"
#include "game/data/types/UnitTypes.h"

#include <cstdint>

namespace Quellmark {

// The in-battle upgrade of one skill element: every level adds half of the base damage to the
// element's skills.
class ISkillElementUpgradeService
{
public:
    virtual ~ISkillElementUpgradeService() = default;

    virtual ElementType Element() const = 0;
    virtual std::int32_t CurrentLevel() const = 0;
    virtual std::int32_t MaxLevel() const = 0;
    virtual std::int32_t NextGasCost() const = 0;
    virtual UpgradeCurrencyType NextCostCurrency() const = 0;
    // 1.0 at level 1, 1.5 at level 2, 2.0 at level 3, bonus levels included.
    virtual float IngameUpgradeModifier() const = 0;
    // Negative values count as 0.
    virtual void SetExternalBonus(std::int32_t bonusLevels) = 0;
    virtual bool CanUpgrade() const = 0;
    virtual bool TryUpgrade() = 0;
    virtual void ResetToBaseline() = 0;
};

} // namespace Quellmark
