#include "game/battle/stats/text/SubSkillDetailFormatter.h"

#include "engine/core/Format.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/platform/localization/TextTokens.h"

namespace Quellmark {

namespace {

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
    TextTokens::Fill(result, "{duration}", Decimal(effective.Duration, culture));
    TextTokens::Fill(result, "{period}", Decimal(effective.Period, culture));
    TextTokens::Fill(result, "{radius}", Decimal(effective.Radius, culture));
    TextTokens::Fill(result, "{probability}", Decimal(effective.Probability, culture));
    TextTokens::Fill(result, "{damage_mult}", Decimal(effective.DamageMultiplier, culture));
    TextTokens::Fill(result, "{float1}", Decimal(effective.FloatParam1, culture));
    TextTokens::Fill(result, "{float2}", Decimal(effective.FloatParam2, culture));
    TextTokens::Fill(result, "{int1}", std::to_string(effective.IntParam1));
    TextTokens::Fill(result, "{heal_percent}", Decimal(effective.HealPercent, culture));
    TextTokens::Fill(result, "{formula}", std::string(formulaText));
    TextTokens::Fill(result, "{skill_damage}", std::string(skillDamageText));
    return result;
}

} // namespace Quellmark
