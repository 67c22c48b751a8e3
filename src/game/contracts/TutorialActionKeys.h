#pragma once

#include "game/data/types/CombatTypes.h"

#include <cstdint>
#include <string>

namespace Quellmark::Contracts {

// The keys of the player actions that the tutorial guard is asked about.
namespace TutorialActionKeys {
// The battle's skill draw.
inline constexpr const char* GachaDraw = "gacha.draw";
inline constexpr const char* UpgradeUnit = "upgrade.unit";
inline constexpr const char* UpgradeSummon = "upgrade.summon";
inline constexpr const char* PanelUnitToggle = "panel.unit.toggle";
inline constexpr const char* PanelUpgradeToggle = "panel.upgrade.toggle";
inline constexpr const char* PanelCraftToggle = "panel.craft.toggle";
inline constexpr const char* PanelBountyToggle = "panel.bounty.toggle";
inline constexpr const char* SkillGachaOpen = "skillgacha.open";
inline constexpr const char* SkillGachaDrawSingle = "skillgacha.draw.single";
inline constexpr const char* SkillGachaClose = "skillgacha.close";
inline constexpr const char* UnitDetailClose = "unitdetail.close";
inline constexpr const char* LobbyTabUnit = "lobbytab.unit";
inline constexpr const char* LobbyTabMain = "lobbytab.main";
inline constexpr const char* LobbyBattleStart = "lobby.battle";
// "gacha.merge:" and the merged skill's config id.
std::string GachaMerge(std::int32_t skillConfigId);
// "craft:" and the grade.
std::string CraftGrade(std::int32_t grade);
// "unit.summon:" and the id in decimal.
std::string UnitSummon(std::int32_t unitConfigId);
// "bounty.summon:" and the bounty's id.
std::string BountySummon(std::int32_t bountyId);
// "upgrade.element:" and the element's name.
std::string UpgradeElement(ElementType element);
// "unit.pool:" and the unit's id.
std::string UnitPoolSelect(std::int32_t unitId);
} // namespace TutorialActionKeys

} // namespace Quellmark::Contracts
