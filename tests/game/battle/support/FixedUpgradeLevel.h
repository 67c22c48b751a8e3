/*
 * Lets a test choose the upgrade level that level-dependent code reads, with no purchase, free
 * level, reset or bonus able to move it.
 */
#pragma once

#include "game/battle/upgrades/IInGameUnitUpgradeService.h"

#include <cstdint>

namespace Testing {

// An in-battle upgrade standing at `Level`, which buys and grants nothing.
class FixedUpgradeLevel final : public Quellmark::IInGameUnitUpgradeService
{
public:
    explicit FixedUpgradeLevel(std::int32_t level = 1)
        : Level(level)
    {}

    // Public so that a test can change it midway. The current and the effective level both return
    // it, so they cannot differ.
    std::int32_t Level;

    std::int32_t CurrentLevel() const override { return Level; }
    std::int32_t EffectiveLevel() const override { return Level; }
    std::int32_t MaxLevel() const override { return 10; }
    std::int32_t NextGasCost() const override { return 0; }
    Quellmark::UpgradeCurrencyType NextCostCurrency() const override { return Quellmark::UpgradeCurrencyType::Gas; }
    bool CanUpgrade() const override { return false; }
    bool TryUpgrade() override { return false; }
    bool TryGrantFreeLevel() override { return false; }
    void ResetToBaseline() override {}
    // The bonus is dropped, so the effective level stays at `Level`.
    void SetExternalBonus(std::int32_t) override {}
};

} // namespace Testing
