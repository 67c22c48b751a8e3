/*
 * Turns a time left into text by taking the first of three localized forms that fits, tested from
 * the longest down, and handing it the bare numbers so that the translation places them. It keeps
 * no state between calls.
 */
#include "game/ui/kit/time/ArkCountdownFormatter.h"

#include "engine/core/Format.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <algorithm>
#include <array>

namespace Quellmark::ArkCountdownFormatter {

std::string Format(const ILocalizationService* localization, Engine::TimeSpan remaining)
{
    // A negative span would fail both tests below and reach the last form with negative numbers.
    const auto left = std::max(remaining, Engine::TimeSpan::Zero());
    const auto whole = [](int value) { return Engine::FormatArg(value); };
    // From a day on the seconds are dropped: 1 day, 2 hours, 5 minutes and 40 seconds passes 1, 2
    // and 5.
    if (left.Days() >= 1)
        return localization
                   ? localization->Get(LocalizationKeys::UiArkCountdownDhm,
                                       std::array{whole(left.Days()), whole(left.Hours()), whole(left.Minutes())})
                   : std::string(LocalizationKeys::UiArkCountdownDhm);
    if (left.Hours() >= 1)
        return localization
                   ? localization->Get(LocalizationKeys::UiArkCountdownHms,
                                       std::array{whole(left.Hours()), whole(left.Minutes()), whole(left.Seconds())})
                   : std::string(LocalizationKeys::UiArkCountdownHms);
    return localization ? localization->Get(LocalizationKeys::UiArkCountdownMs,
                                            std::array{whole(left.Minutes()), whole(left.Seconds())})
                        : std::string(LocalizationKeys::UiArkCountdownMs);
}

} // namespace Quellmark::ArkCountdownFormatter
