#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quellmark::Ui {

// One item beside a group's chances: a skill of the grade, or a bonus currency with its amount.
struct SkillGachaItemSlotData
{
    // Empty hides the icon.
    std::string IconAddress;
    // Empty hides the name.
    std::string Name;
};

// One group of the skill gacha's rates: a grade's chances of 1 to 5 skills with the grade's three
// skills, or the bonus items' chances (grade 0) with the items.
struct SkillGachaProbabilitySlotData
{
    std::int32_t Grade = 0;
    std::string GroupLabel;
    std::string FrameIconAddress;
    std::vector<std::string> ProbabilityTexts;
    std::vector<SkillGachaItemSlotData> Items;
};

// The skill gacha's probability list opens without data of its own.
struct SkillGachaProbabilityListData
{
    static constexpr Tavrik::Services::TypeDeclaration<SkillGachaProbabilityListData> Declared{
        "Quellmark.Ui", "SkillGachaProbabilityListData"};
};

} // namespace Quellmark::Ui
