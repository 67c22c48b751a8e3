#pragma once

#include "game/data/types/CombatTypes.h"

#include <cstdint>
#include <string>

namespace Quellmark::Contracts {

// The keys of the player actions that the tutorial guard is asked about.
namespace TutorialActionKeys {
// "unit.summon:" and the id in decimal.
std::string UnitSummon(std::int32_t unitConfigId);
// "upgrade.element:" and the element's name.
std::string UpgradeElement(ElementType element);
} // namespace TutorialActionKeys

} // namespace Quellmark::Contracts
