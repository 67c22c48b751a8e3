/*
 * Writes effect values with "0.##", which drops trailing zeros: 7.50 becomes "7.5" and 120 stays
 * "120".
 */
#include "game/meta/skins/ui/SkinEffectFormat.h"

#include "engine/core/Format.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark::Ui::SkinEffectFormat {

std::string Value(float value, const ILocalizationService* localization)
{
    if (localization)
        return Engine::FormatValue(value, "0.##", localization->NumberFormat());
    return Engine::FormatValue(value, "0.##");
}

std::string Flat(float value, const ILocalizationService* localization)
{
    return "+" + Value(value, localization);
}

std::string Percent(float value, const ILocalizationService* localization)
{
    // The value is already in percent and is not scaled: 7.5 gives "+7.5%", not "+750%".
    return "+" + Value(value, localization) + "%";
}

} // namespace Quellmark::Ui::SkinEffectFormat
