/*
 * Turns card and module rows into the texts and picture addresses that the deck shows, keeping no
 * state of its own. The text functions pass keys through the localization and return the key
 * itself when there is none. The address functions only build strings; they neither load a picture
 * nor check that it exists.
 */
#include "game/modes/ark/ui/deck/ArkDeckTexts.h"

#include "engine/core/Format.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/platform/localization/ILocalizationService.h"

#include <vector>

namespace Quellmark::Ui::ArkDeckTexts {

std::string Localize(const ILocalizationService* localization, std::string_view key)
{
    if (key.empty())
        return {};
    if (!localization)
        return std::string(key);
    return localization->Get(key);
}

std::string ModuleDescription(const ILocalizationService* localization, const ArkModuleConfig& module)
{
    if (module.DescriptionKey.empty())
        return {};
    if (!localization)
        return module.DescriptionKey;
    if (module.EffectValues.empty())
        return localization->Get(module.DescriptionKey);
    // Each part as written, empty ones kept, so that "{1}" always takes the second value.
    std::vector<std::string> parts;
    std::string_view rest = module.EffectValues;
    while (true)
    {
        // At the last part nothing is found, and substr then takes all that is left. "10||5" gives
        // "10", "" and "5", and a trailing '|' adds one more empty part.
        const auto separator = rest.find(EffectValueSeparator);
        parts.emplace_back(rest.substr(0, separator));
        if (separator == std::string_view::npos)
            break;
        rest.remove_prefix(separator + 1);
    }
    std::vector<Engine::FormatArg> args;
    args.reserve(parts.size());
    for (const auto& part : parts)
        args.emplace_back(part);
    return localization->Get(module.DescriptionKey, args);
}

std::string UnitIconAddress(std::int32_t targetId)
{
    // Zero passes and gives "Sprites/Units/0", so a caller for whom 0 means no unit has to test
    // for it first.
    if (targetId < 0)
        return {};
    return std::string(UnitIconAddressPrefix) + std::to_string(targetId);
}

std::string CardIconAddress(const ArkCardConfig& card)
{
    if (!card.IconAddressable.empty())
        return card.IconAddressable;
    return std::string(UnitIconAddressPrefix) + std::to_string(card.TargetUnitId);
}

} // namespace Quellmark::Ui::ArkDeckTexts
