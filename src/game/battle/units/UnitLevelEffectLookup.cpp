/*
 * Copies the rows into one list per unit at construction and hands out views of those lists, which
 * stay valid while the lookup lives.
 */
#include "game/battle/units/UnitLevelEffectLookup.h"

namespace Quellmark {

UnitLevelEffectLookup::UnitLevelEffectLookup(const std::vector<UnitLevelEffectConfig>& rows)
{
    for (const auto& row : rows)
        if (row.UnitId > 0)
            _byUnit[row.UnitId].push_back(row);
}

std::span<const UnitLevelEffectConfig> UnitLevelEffectLookup::GetForUnit(std::int32_t unitId) const
{
    auto found = _byUnit.find(unitId);
    if (found == _byUnit.end())
        return {};
    return found->second;
}

} // namespace Quellmark
