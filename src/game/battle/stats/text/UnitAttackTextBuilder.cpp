/*
 * Chooses by the preview's kind which of its fields become text and which label goes beside them.
 * Damage shows its base and its bonus apart, so the final value itself is never printed.
 */
#include "game/battle/stats/text/UnitAttackTextBuilder.h"

#include "engine/core/Format.h"
#include "game/battle/stats/UnitAttackPreviewService.h"
#include "game/platform/localization/LocalizationKeys.h"

namespace Quellmark {

std::string UnitAttackTextBuilder::BuildValue(const UnitAttackPreview& preview)
{
    switch (preview.Kind)
    {
    case UnitAttackDisplayKind::Duration:
        return Engine::FormatValue(preview.DurationSeconds, "0.#", Engine::InvariantCulture) + "s";
    case UnitAttackDisplayKind::Mining:
        return std::to_string(preview.MinValue) + "~" + std::to_string(preview.MaxValue);
    case UnitAttackDisplayKind::Damage:
        // A base of 1200 with a final value of 1500 reads "1,200" followed by a green "+300".
        return AppendBonus(Engine::FormatValue(preview.BaseValue, "N0", Engine::InvariantCulture),
                           preview.BonusValue());
    // A preview of kind None gives an empty text, though LabelKey still answers with the attack
    // label.
    default: return {};
    }
}

std::string UnitAttackTextBuilder::AppendBonus(std::string text, std::int32_t bonus)
{
    // A final value at or below the base shows the base alone, without a "+0" or a negative bonus.
    if (bonus < 1)
        return text;
    return text + " <color=" + std::string(BonusColorHex) + ">+" +
           Engine::FormatValue(bonus, "N0", Engine::InvariantCulture) + "</color>";
}

std::string_view UnitAttackTextBuilder::LabelKey(UnitAttackDisplayKind kind)
{
    switch (kind)
    {
    case UnitAttackDisplayKind::Mining: return LocalizationKeys::UiUnitMiningYield;
    case UnitAttackDisplayKind::Duration: return LocalizationKeys::UiUnitControlDuration;
    default: return LocalizationKeys::UiUnitAttack;
    }
}

} // namespace Quellmark
