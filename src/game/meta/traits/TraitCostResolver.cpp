/*
 * Looks up what a trait reroll costs for a given number of locked slots. The rows are indexed
 * once, and both price getters go through the same lookup.
 */
#include "game/meta/traits/TraitCostResolver.h"

namespace Quellmark {

TraitCostResolver::TraitCostResolver(const std::vector<TraitRerollCostConfig>& rows)
{
    for (const auto& row : rows)
        _byLockedCount.insert_or_assign(row.LockedCount, row);
}

std::optional<TraitRerollCostConfig> TraitCostResolver::TryResolve(std::int32_t lockedCount) const
{
    if (_byLockedCount.empty())
        return std::nullopt;
    if (auto exact = _byLockedCount.find(lockedCount); exact != _byLockedCount.end())
        return exact->second;
    // With rows for 1, 2 and 4 locked slots, a count of 0 takes the row for 1, while 3 and 7 both
    // take the row for 4.
    if (lockedCount < _byLockedCount.begin()->first)
        return _byLockedCount.begin()->second;
    return _byLockedCount.rbegin()->second;
}

std::int32_t TraitCostResolver::GetNormalCost(std::int32_t lockedCount) const
{
    auto row = TryResolve(lockedCount);
    return row ? row->NormalCost : 0;
}

std::int32_t TraitCostResolver::GetPremiumCost(std::int32_t lockedCount) const
{
    auto row = TryResolve(lockedCount);
    return row ? row->PremiumCost : 0;
}

} // namespace Quellmark
