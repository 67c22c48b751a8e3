#pragma once

#include "game/data/types/CombatTypes.h"

#include <cstdint>
#include <string>

namespace Quellmark::Contracts {

// The keys of the player actions that the tutorial guard is asked about.
namespace TutorialActionKeys {
// The battle's skill draw.
inline constexpr const char* GachaDraw = "gacha.draw";
// "gacha.merge:" and the merged skill's config id.
std::string GachaMerge(std::int32_t skillConfigId);
// "craft:" and the grade.
std::string CraftGrade(std::int32_t grade);
// "unit.summon:" and the id in decimal.
std::string UnitSummon(std::int32_t unitConfigId);
// "upgrade.element:" and the element's name.
std::string UpgradeElement(ElementType element);
} // namespace TutorialActionKeys

} // namespace Quellmark::Contracts
