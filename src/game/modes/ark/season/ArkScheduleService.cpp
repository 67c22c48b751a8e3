/*
 * Answers timing questions by comparing the stored season dates with the time service's current
 * UTC time. Start and end are parsed separately and either may be missing: the countdown needs
 * only the start, the remaining time only the end, and an active season both.
 */
#include "game/modes/ark/season/ArkScheduleService.h"

#include "framework/services/ITimeService.h"
#include "game/modes/ark/ArkProgressStore.h"
#include "game/server/wire/ArkRecords.h"

#include <algorithm>

namespace Quellmark::Modes {
namespace {

constexpr int FridayFromSundayPlusAWeek = 12;

} // namespace

ArkScheduleService::ArkScheduleService(const Tavrik::Services::ITimeService* timeService)
    : _time(ArkRequired(timeService, "timeService"))
{}

std::optional<Engine::DateTime> ArkScheduleService::ParseIsoUtc(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    const auto parsed = Engine::DateTime::TryParseIso(text);
    if (!parsed)
        return std::nullopt;
    return parsed->ToUniversalTime().WithKind(Engine::DateTimeKind::Utc);
}

Engine::DateTime ArkScheduleService::Now() const
{
    return _time.DateTimeUtcNow();
}

bool ArkScheduleService::HasSchedule() const
{
    return _start && _end;
}

bool ArkScheduleService::IsActive() const
{
    // Both bounds are inclusive, and HasSchedule must come first because it guards the two
    // dereferences.
    const auto now = Now();
    return HasSchedule() && *_start <= now && now <= *_end;
}

Engine::TimeSpan ArkScheduleService::GetTimeUntilStart() const
{
    const auto now = Now();
    if (_start)
        return now >= *_start ? Engine::TimeSpan::Zero() : *_start - now;
    const auto weekday = static_cast<int>(now.DayOfWeek());
    // The added week keeps the difference positive on a Saturday: 12 - 6 gives 6 days, where 5 - 6
    // would give -1. A Friday gives 7 % 7 = 0.
    const auto days = (FridayFromSundayPlusAWeek - weekday) % 7;
    const auto next = now.Date().AddDays(days);
    // On a Friday the target is that day's midnight, already reached, so the clamp returns zero.
    return std::max(Engine::TimeSpan::Zero(), next - now);
}

Engine::TimeSpan ArkScheduleService::GetTimeRemaining() const
{
    const auto now = Now();
    return _end && now < *_end ? *_end - now : Engine::TimeSpan::Zero();
}

bool ArkScheduleService::HasSeasonEnded(Engine::DateTime seasonStartUtc) const
{
    const auto now = Now();
    // The stored end applies only to the season that starts at the same instant; another season is
    // judged by the default length.
    if (_start && _end && *_start == seasonStartUtc)
        return now > *_end;
    return now > seasonStartUtc.AddDays(DefaultSeasonLengthDays);
}

bool ArkScheduleService::IsWithinWeeklyWindow() const
{
    const auto day = Now().DayOfWeek();
    return day == Engine::DayOfWeek::Friday || day == Engine::DayOfWeek::Saturday || day == Engine::DayOfWeek::Sunday;
}

void ArkScheduleService::SetSchedule(const Server::ArkSeasonData* seasonData)
{
    if (!seasonData)
    {
        ClearSchedule();
        return;
    }
    // Both dates are overwritten, so an unreadable one becomes none instead of keeping the earlier
    // season's value.
    _start = ParseIsoUtc(seasonData->RankingStartDate);
    _end = ParseIsoUtc(seasonData->RankingEndDate);
}

void ArkScheduleService::ClearSchedule()
{
    _start.reset();
    _end.reset();
}

} // namespace Quellmark::Modes
