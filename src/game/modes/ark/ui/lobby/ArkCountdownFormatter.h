#pragma once

#include "engine/core/DateTime.h"
#include "game/contracts/GameForward.h"

#include "game/platform/localization/LocalizationKeys.h"
#include <string>

namespace Quellmark::Contracts {
class IArkScheduleService;
}

namespace Quellmark::Ui {

// Writes a time left as the Ark screens show it: days, hours and minutes from a day on, hours, minutes
// and seconds from an hour on, else minutes and seconds. Without texts the bare key comes back.
struct ArkCountdownFormatter final
{
    static constexpr std::string_view DaysKey = LocalizationKeys::UiArkCountdownDhm;
    static constexpr std::string_view HoursKey = LocalizationKeys::UiArkCountdownHms;
    static constexpr std::string_view MinutesKey = LocalizationKeys::UiArkCountdownMs;

    static std::string Format(const ILocalizationService* localization, Engine::TimeSpan remaining);
    // The running season's time left; empty while no season runs or none of it is left.
    static std::string FormatSeasonRemaining(const ILocalizationService* localization,
                                             const Contracts::IArkScheduleService* schedule);
};

} // namespace Quellmark::Ui
