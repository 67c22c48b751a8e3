#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <string>

namespace Quellmark {

struct UnitLevelEffectConfig;

// The complete detail texts of a unit's sub-skill and main skill, alike on the lobby's and the
// battle's unit screens: the localized template with the sub-skill's numbers and the level's
// expressions filled, and for the main skill the unit's damage line.
class UnitSkillDetailTextBuilder final
{
public:
    UnitSkillDetailTextBuilder() = delete;

    // Without the sub-skill's row the template is returned as it stands.
    static std::string BuildSubSkillDetail(const UnitLevelEffectConfig& effect,
                                           const ILocalizationService& localization,
                                           const Tavrik::DataExtensions::IConfigsProvider& configs,
                                           const IUnitSubSkillStatsResolver* subSkillResolver,
                                           IUnitStatsResolver* statsResolver, std::int32_t upgradeLevel);
    // In battle the damage is taken at the live levels, in the lobby at the given upgrade level.
    static std::string BuildMainSkillDetail(std::int32_t unitConfigId, const UnitLevelEffectConfig& effect,
                                            const ILocalizationService& localization, IUnitStatsResolver* statsResolver,
                                            std::int32_t upgradeLevel, bool inGame);
};

} // namespace Quellmark
