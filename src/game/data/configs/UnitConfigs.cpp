/*
 * Evaluates the up to four skill requirements in a unit's row. Pairs gathers the eight flat fields
 * into one array, and the functions walk it while skipping empty pairs. What the player holds is
 * asked through the caller's callbacks, so no player state is kept here.
 */
#include "game/data/configs/UnitConfigs.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Quellmark {

namespace {

// Builds the array by value in field order, which is also the order in which callers see the
// requirements.
std::array<std::pair<std::int32_t, std::int32_t>, 4> Pairs(const UnitConfig& unit)
{
    return {{{unit.RequiredSkillId0, unit.RequiredCount0},
             {unit.RequiredSkillId1, unit.RequiredCount1},
             {unit.RequiredSkillId2, unit.RequiredCount2},
             {unit.RequiredSkillId3, unit.RequiredCount3}}};
}

bool IsEmpty(const std::pair<std::int32_t, std::int32_t>& pair)
{
    return pair.first <= 0 || pair.second <= 0;
}

// The copies held toward one pair, capped at its count; a pair with no skill or no count adds none.
std::int32_t ClampOwned(const std::pair<std::int32_t, std::int32_t>& pair,
                        const std::function<std::int32_t(SkillId)>& getCount)
{
    // Returning early keeps ids below 1 away from FromConfigId and getCount.
    if (pair.first < 1 || pair.second < 1)
        return 0;
    return std::min(getCount(SkillId::FromConfigId(pair.first)), pair.second);
}

} // namespace

bool UnitRequirements::CheckAllRequirementsMet(const UnitConfig& unit,
                                               const std::function<bool(SkillId, std::int32_t)>& hasEnough)
{
    for (const auto& pair : Pairs(unit))
        if (!IsEmpty(pair) && !hasEnough(SkillId::FromConfigId(pair.first), pair.second))
            return false;
    return true;
}

void UnitRequirements::ForEachRequirement(const UnitConfig& unit,
                                          const std::function<void(SkillId, std::int32_t)>& action)
{
    for (const auto& pair : Pairs(unit))
        if (!IsEmpty(pair))
            action(SkillId::FromConfigId(pair.first), pair.second);
}

std::int32_t UnitRequirements::GetTotalRequiredCount(const UnitConfig& unit)
{
    std::int32_t total = 0;
    // Skips the same pairs as the owned count, so the two can be compared: (5, 2), (0, 3), (7,
    // -1), (0, 0) total 2.
    for (const auto& [skillId, count] : Pairs(unit))
        if (skillId > 0)
            total += std::max(count, 0);
    return total;
}

std::int32_t UnitRequirements::GetOwnedRequirementCount(const UnitConfig& unit,
                                                        const std::function<std::int32_t(SkillId)>& getCount)
{
    std::int32_t owned = 0;
    // The cap per pair stops a surplus from covering another skill: for (5, 2) and (6, 3) with 9
    // and 1 copies held, the result is 2 + 1 = 3 of 5.
    for (const auto& pair : Pairs(unit))
        owned += ClampOwned(pair, getCount);
    return owned;
}

} // namespace Quellmark
