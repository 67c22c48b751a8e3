#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/types/UnitTypes.h"

#include <cstdint>

namespace Quellmark {

// The in-battle unit upgrade: one level for every unit on the board, bought with gas or minerals; unit
// sub-skills may add bonus levels on top.
class IInGameUnitUpgradeService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IInGameUnitUpgradeService> Declared{"Quellmark",
                                                                                           "IInGameUnitUpgradeService"};

    virtual ~IInGameUnitUpgradeService() = default;

    virtual std::int32_t CurrentLevel() const = 0;
    // The bought level plus the bonus levels.
    virtual std::int32_t EffectiveLevel() const = 0;
    virtual std::int32_t MaxLevel() const = 0;
    virtual std::int32_t NextGasCost() const = 0;
    virtual UpgradeCurrencyType NextCostCurrency() const = 0;
    virtual bool CanUpgrade() const = 0;
    virtual bool TryUpgrade() = 0;
    virtual bool TryGrantFreeLevel() = 0;
    virtual void ResetToBaseline() = 0;
    // Negative values count as 0.
    virtual void SetExternalBonus(std::int32_t bonusLevels) = 0;
};

} // namespace Quellmark
