#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/types/UnitTypes.h"

#include <cstdint>
#include <optional>

namespace Quellmark::Contracts {

// The price of an upgrade's next level.
struct HordeUpgradeCost
{
    std::int32_t Cost = 0;
    UpgradeCurrencyType Currency = UpgradeCurrencyType::Gas;
};

// The upgrades bought in the Horde run in progress: a level per kind, and the summed effect in percent
// that the Horde battle reads.
class IHordeUpgradeService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IHordeUpgradeService> Declared{"Quellmark.Contracts",
                                                                                      "IHordeUpgradeService"};

    virtual ~IHordeUpgradeService() = default;

    // 0 for a kind never bought.
    virtual std::int32_t GetLevel(HordeUpgradeType type) const = 0;
    // 0 for a kind without levels.
    virtual std::int32_t GetMaxLevel(HordeUpgradeType type) const = 0;
    // The summed effect, in percent, of the bought upgrades of the type.
    virtual float GetCumulativeEffectPercent(HordeUpgradeType type) const = 0;
    // None at the top level.
    virtual std::optional<HordeUpgradeCost> TryGetNextCost(HordeUpgradeType type) const = 0;
    // Buys the next level with gas or minerals; a toast tells why it could not.
    virtual bool TryUpgrade(HordeUpgradeType type) = 0;
    // Forgets every level and percentage, at the start of each run.
    virtual void ResetAll() = 0;
};

} // namespace Quellmark::Contracts
