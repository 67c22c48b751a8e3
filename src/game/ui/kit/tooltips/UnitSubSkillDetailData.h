#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Vector2.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Quellmark::Ui {

// Which side of its anchor the sub-skill bubble takes.
enum class ESubSkillPopupPlacement : std::int32_t
{
    Left = 0,
    Top = 1,
};
ENGINE_ENUM_NAMES(ESubSkillPopupPlacement, Left, Top)

// What the sub-skill bubble shows and where: a skill's name and its detail text, pointing at a point of
// the screen in pixels.
struct UnitSubSkillDetailData
{
    static constexpr std::string_view TypeName = "UnitSubSkillDetailData";

    std::string SkillName;
    std::string SkillDescription;
    Engine::Vector2 AnchorScreenPosition;
    ESubSkillPopupPlacement Placement = ESubSkillPopupPlacement::Left;
};

} // namespace Quellmark::Ui
