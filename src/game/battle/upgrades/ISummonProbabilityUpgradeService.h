#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/types/UnitTypes.h"

#include <cstdint>
#include <vector>

namespace Quellmark {

// The in-battle draw-probability upgrade: its level sets the weights of the six grades in the skill
// draw.
class ISummonProbabilityUpgradeService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISummonProbabilityUpgradeService> Declared{
        "Quellmark", "ISummonProbabilityUpgradeService"};

    virtual ~ISummonProbabilityUpgradeService() = default;

    virtual std::int32_t CurrentLevel() const = 0;
    virtual std::int32_t MaxLevel() const = 0;
    virtual std::int32_t NextGasCost() const = 0;
    virtual UpgradeCurrencyType NextCostCurrency() const = 0;
    // Grades 1 to 6; the same list every time, refilled when the level changes.
    virtual const std::vector<float>& GetGradeWeights() const = 0;
    virtual bool CanUpgrade() const = 0;
    virtual bool TryUpgrade() = 0;
    virtual bool TryGrantFreeLevel() = 0;
    virtual void ResetToBaseline() = 0;
};

} // namespace Quellmark
