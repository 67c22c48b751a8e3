/*
 * Fills a template by one replacement for each known token on a working copy, in a fixed order.
 * The two ready-made texts come last, so what they bring in is not searched for the numeric
 * tokens.
 */
#include "game/battle/stats/text/SubSkillDetailFormatter.h"

#include "engine/core/Format.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/platform/localization/TextTokens.h"

namespace Quellmark {

namespace {

std::string Decimal(float value)
{
    // The invariant culture fixes the decimal point whatever the player's language: 2.5 reads
    // "2.5" and 3 reads "3".
    return Engine::FormatValue(value, "0.#", Engine::InvariantCulture);
}

} // namespace

std::string SubSkillDetailFormatter::Format(std::string_view text, const UnitSubSkillConfig& effective,
                                            std::string_view formulaText, std::string_view skillDamageText)
{
    if (text.empty())
        return {};
    std::string result(text);
    TextTokens::Fill(result, "{duration}", Decimal(effective.Duration));
    TextTokens::Fill(result, "{period}", Decimal(effective.Period));
    TextTokens::Fill(result, "{radius}", Decimal(effective.Radius));
    TextTokens::Fill(result, "{probability}", Decimal(effective.Probability));
    TextTokens::Fill(result, "{damage_mult}", Decimal(effective.DamageMultiplier));
    TextTokens::Fill(result, "{float1}", Decimal(effective.FloatParam1));
    TextTokens::Fill(result, "{float2}", Decimal(effective.FloatParam2));
    TextTokens::Fill(result, "{int1}", std::to_string(effective.IntParam1));
    TextTokens::Fill(result, "{heal_percent}", Decimal(effective.HealPercent));
    // An empty text is handed over like any other, so a caller without a formula value clears the
    // token instead of leaving it visible.
    TextTokens::Fill(result, "{formula}", std::string(formulaText));
    TextTokens::Fill(result, "{skill_damage}", std::string(skillDamageText));
    return result;
}

} // namespace Quellmark
