#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/models/ArkCurrencyType.h"

#include <cstdint>

namespace Quellmark::Modes {

// The four Ark upgrade tracks, tech and hit points, each normal and premium: what the next upgrade
// costs, what it gives and its purchase. Every upgrade raises the one shared level.
class IArkUpgradeService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkUpgradeService> Declared{"Quellmark.Ark",
                                                                                    "IArkUpgradeService"};

    virtual ~IArkUpgradeService() = default;

    // The stat table has no row past the current level; false without a table.
    virtual bool IsMaxLevel() const = 0;
    virtual ArkCurrencyType GetUpgradeCurrency(bool isHp, bool premium) const = 0;
    // 0 without the track's cost row.
    virtual std::int32_t GetUpgradeCost(bool isHp, bool premium) const = 0;
    virtual std::int32_t GetNextTechPower() const = 0;
    virtual std::int32_t GetNextBunkerHp() const = 0;
    // Buys one upgrade on the track; false, after a toast, when it cannot.
    virtual bool TryUpgrade(bool isHp, bool premium) = 0;
};

} // namespace Quellmark::Modes
