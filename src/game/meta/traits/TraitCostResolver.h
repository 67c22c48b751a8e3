#pragma once

#include "game/data/configs/TraitConfigs.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace Quellmark {

// The reroll price by the number of locked slots. A count below every row takes the smallest row's
// price; a count above every row, or between rows, the largest row's.
class TraitCostResolver final
{
public:
    explicit TraitCostResolver(const std::vector<TraitRerollCostConfig>& rows);

    std::optional<TraitRerollCostConfig> TryResolve(std::int32_t lockedCount) const;
    // 0 when no row resolves.
    std::int32_t GetNormalCost(std::int32_t lockedCount) const;
    std::int32_t GetPremiumCost(std::int32_t lockedCount) const;

private:
    // Ordered by locked count; a later row of the same count replaces an earlier one.
    std::map<std::int32_t, TraitRerollCostConfig> _byLockedCount;
};

} // namespace Quellmark
