/*
 * Formats Ark countdowns through the kit's formatter and adds a season countdown that is empty
 * when there is nothing to count.
 */
#include "game/modes/ark/ui/lobby/ArkCountdownFormatter.h"

#include "game/contracts/modes/IArkScheduleService.h"
#include "game/ui/kit/time/ArkCountdownFormatter.h"

namespace Quellmark::Ui {

// One countdown for every screen that shows one: the kit's.
std::string ArkCountdownFormatter::Format(const ILocalizationService* localization, Engine::TimeSpan remaining)
{
    // The qualifier is needed: in this namespace the bare name means this struct, and the call
    // would recurse.
    return Quellmark::ArkCountdownFormatter::Format(localization, remaining);
}

std::string ArkCountdownFormatter::FormatSeasonRemaining(const ILocalizationService* localization,
                                                         const Contracts::IArkScheduleService* schedule)
{
    if (!schedule || !schedule->IsActive())
        return {};
    const auto remaining = schedule->GetTimeRemaining();
    // Stops a zero or negative time from reaching the formatter.
    if (remaining.Ticks() <= 0)
        return {};
    return Format(localization, remaining);
}

} // namespace Quellmark::Ui
