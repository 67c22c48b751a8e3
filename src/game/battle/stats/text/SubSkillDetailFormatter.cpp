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

std::string Decimal(float value, const Engine::NumberCulture& culture)
{
    return Engine::FormatValue(value, "0.#", culture);
}

} // namespace

std::string SubSkillDetailFormatter::Format(std::string_view text, const UnitSubSkillConfig& effective,
                                            std::string_view formulaText, std::string_view skillDamageText,
                                            const Engine::NumberCulture& culture)
{
    if (text.empty())
        return {};
    std::string result(text);
    ReplaceAll(result, "{duration}", Decimal(effective.Duration, culture));
    ReplaceAll(result, "{period}", Decimal(effective.Period, culture));
    ReplaceAll(result, "{radius}", Decimal(effective.Radius, culture));
    ReplaceAll(result, "{probability}", Decimal(effective.Probability, culture));
    ReplaceAll(result, "{damage_mult}", Decimal(effective.DamageMultiplier, culture));
    ReplaceAll(result, "{float1}", Decimal(effective.FloatParam1, culture));
    ReplaceAll(result, "{float2}", Decimal(effective.FloatParam2, culture));
    ReplaceAll(result, "{int1}", std::to_string(effective.IntParam1));
    ReplaceAll(result, "{heal_percent}", Decimal(effective.HealPercent, culture));
    ReplaceAll(result, "{formula}", std::string(formulaText));
    ReplaceAll(result, "{skill_damage}", std::string(skillDamageText));
    return result;
}

} // namespace Quellmark
