#include "game/contracts/TutorialActionKeys.h"

#include "engine/core/EnumNames.h"

#include <fmt/format.h>

namespace Quellmark::Contracts::TutorialActionKeys {

std::string UnitSummon(std::int32_t unitConfigId)
{
    return fmt::format("unit.summon:{}", unitConfigId);
}

std::string UpgradeElement(ElementType element)
{
    return fmt::format("upgrade.element:{}", Engine::EnumToString(element));
}

} // namespace Quellmark::Contracts::TutorialActionKeys
