/*
 * Builds the tutorial action keys that carry an argument, each by putting an id, a grade or an
 * element name after a fixed prefix; the functions share no state.
 */
#include "game/contracts/TutorialActionKeys.h"

#include "engine/core/EnumNames.h"

#include <fmt/format.h>

namespace Quellmark::Contracts::TutorialActionKeys {

std::string GachaMerge(std::int32_t skillConfigId)
{
    return fmt::format("gacha.merge:{}", skillConfigId);
}

std::string CraftGrade(std::int32_t grade)
{
    return fmt::format("craft:{}", grade);
}

std::string UnitSummon(std::int32_t unitConfigId)
{
    return fmt::format("unit.summon:{}", unitConfigId);
}

std::string BountySummon(std::int32_t bountyId)
{
    return fmt::format("bounty.summon:{}", bountyId);
}

std::string UnitPoolSelect(std::int32_t unitId)
{
    return fmt::format("unit.pool:{}", unitId);
}

std::string UpgradeElement(ElementType element)
{
    // Unlike the numeric keys, this one follows the text EnumToString gives, so changing that text
    // changes the key.
    return fmt::format("upgrade.element:{}", Engine::EnumToString(element));
}

} // namespace Quellmark::Contracts::TutorialActionKeys
