#include "game/battle/stats/text/SubSkillDetailFormatter.h"

#include "engine/core/Format.h"
#include "game/data/configs/UnitConfigs.h"

namespace Quellmark {

namespace {

void ReplaceAll(std::string& text, std::string_view placeholder, const std::string& value)
{
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

std::string Decimal(float value)
{
    return Engine::FormatValue(value, "0.#");
}

} // namespace

std::string SubSkillDetailFormatter::Format(std::string_view text, const UnitSubSkillConfig& effective,
                                            std::string_view formulaText, std::string_view skillDamageText)
{
    if (text.empty())
        return {};
    std::string result(text);
    ReplaceAll(result, "{duration}", Decimal(effective.Duration));
    ReplaceAll(result, "{period}", Decimal(effective.Period));
    ReplaceAll(result, "{radius}", Decimal(effective.Radius));
    ReplaceAll(result, "{probability}", Decimal(effective.Probability));
    ReplaceAll(result, "{damage_mult}", Decimal(effective.DamageMultiplier));
    ReplaceAll(result, "{float1}", Decimal(effective.FloatParam1));
    ReplaceAll(result, "{float2}", Decimal(effective.FloatParam2));
    ReplaceAll(result, "{int1}", std::to_string(effective.IntParam1));
    ReplaceAll(result, "{heal_percent}", Decimal(effective.HealPercent));
    ReplaceAll(result, "{formula}", std::string(formulaText));
    ReplaceAll(result, "{skill_damage}", std::string(skillDamageText));
    return result;
}

} // namespace Quellmark
