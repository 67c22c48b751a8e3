#include "game/modes/ark/ui/lobby/ArkCountdownFormatter.h"

#include "engine/core/Format.h"
#include "game/contracts/modes/IArkScheduleService.h"
#include "game/platform/localization/ILocalizationService.h"

#include <array>

namespace Quellmark::Ui {

std::string ArkCountdownFormatter::Format(const ILocalizationService* localization, Engine::TimeSpan remaining)
{
    if (remaining.Ticks() < 0)
        remaining = Engine::TimeSpan();
    std::string_view key;
    std::array<Engine::FormatArg, 3> args{0, 0, 0};
    std::size_t count = 3;
    if (remaining.TotalDays() >= 1.0)
    {
        key = DaysKey;
        args = {remaining.Days(), remaining.Hours(), remaining.Minutes()};
    }
    else if (remaining.TotalHours() >= 1.0)
    {
        key = HoursKey;
        args = {static_cast<std::int32_t>(remaining.Ticks() / Engine::TimeSpan::TicksPerHour), remaining.Minutes(),
                remaining.Seconds()};
    }
    else
    {
        key = MinutesKey;
        args = {remaining.Minutes(), remaining.Seconds(), 0};
        count = 2;
    }
    if (!localization)
        return std::string(key);
    return localization->Get(key, std::span<const Engine::FormatArg>(args.data(), count));
}

std::string ArkCountdownFormatter::FormatSeasonRemaining(const ILocalizationService* localization,
                                                         const Contracts::IArkScheduleService* schedule)
{
    if (!schedule || !schedule->IsActive())
        return {};
    const auto remaining = schedule->GetTimeRemaining();
    if (remaining.Ticks() <= 0)
        return {};
    return Format(localization, remaining);
}

} // namespace Quellmark::Ui
