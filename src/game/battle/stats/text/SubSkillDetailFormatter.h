#pragma once

#include <string>
#include <string_view>

namespace Quellmark {

struct UnitSubSkillConfig;

// Fills the named placeholders of a sub-skill text ("{duration}", "{radius}", "{int1}", "{formula}" and
// kin) from the sub-skill's effective row; other brace groups are left for the level effect formatter. The
// figures read the same in every language: one decimal at most, with a point.
class SubSkillDetailFormatter final
{
public:
    SubSkillDetailFormatter() = delete;

    static std::string Format(std::string_view text, const UnitSubSkillConfig& effective, std::string_view formulaText,
                              std::string_view skillDamageText);
};

} // namespace Quellmark
