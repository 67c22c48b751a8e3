#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/SkillGachaConfigs.h"
#include "game/meta/skills/gacha/ui/SkillGachaProbabilityData.h"

#include <vector>

namespace Quellmark {
namespace Contracts {
class ISkillGachaService;
}
} // namespace Quellmark

namespace Quellmark::Ui {

// Builds the skill gacha's rates from the rows that its draw uses, so that the list always tells the
// draw's truth: for each grade in grade order, the chances of 5 down to 1 skills of it (never of none)
// beside the grade's fire, ice and thunder skills; then the bonus items' chances with their amounts.
class SkillGachaProbabilityGroupBuilder final
{
public:
    SkillGachaProbabilityGroupBuilder(const Contracts::ISkillGachaService& gacha,
                                      const Tavrik::DataExtensions::IConfigsProvider& configs,
                                      const ILocalizationService& localization);

    std::vector<SkillGachaProbabilitySlotData> Build() const;

private:
    void AppendGradeGroups(std::vector<SkillGachaProbabilitySlotData>& groups) const;
    void AppendItemGroup(std::vector<SkillGachaProbabilitySlotData>& groups) const;
    std::vector<std::string> BuildGradeProbabilityTexts(const SkillGachaGradeCountConfig& row,
                                                        std::int32_t total) const;
    std::vector<SkillGachaItemSlotData> BuildGradeElementItems(std::int32_t grade) const;

    const Contracts::ISkillGachaService& _gacha;
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    const ILocalizationService& _localization;
};

} // namespace Quellmark::Ui
