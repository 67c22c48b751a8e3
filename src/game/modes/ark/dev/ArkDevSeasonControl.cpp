/*
 * Moves the start of the Ark season for development, puts the server's start back, and describes
 * the current times. A new start has to reach the schedule's override, the start saved in the
 * progress, and the patrol and shop charge times, or they would disagree. The progress is saved
 * before the season message goes out, so listeners find the new state. Services are resolved on
 * every call, and when a required one is absent the call ends with a message before anything
 * changes.
 */
#include "game/modes/ark/dev/ArkDevSeasonControl.h"

#include "engine/core/DateTime.h"
#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/modes/IArkScheduleService.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/messages/EventMessages.h"
#include "game/data/records/ArkProgressData.h"
#include "game/modes/ark/patrol/IArkPatrolService.h"
#include "game/modes/ark/season/ArkScheduleService.h"
#include "game/modes/ark/season/IArkSeasonService.h"
#include "game/server/wire/ArkRecords.h"

#include <cmath>

namespace Quellmark::Modes {

using Data::Ark::ArkProgressData;
using Tavrik::Services::MainInstaller;

namespace {

constexpr const char* TimestampPattern = "yyyy-MM-dd HH:mm:ss";

// A time marked neither UTC nor local is read as local: 09:00 on a machine at UTC+9 becomes 00:00
// UTC.
Engine::DateTime AsUtc(Engine::DateTime instant)
{
    if (instant.Kind() == Engine::DateTimeKind::Utc)
        return instant;
    if (instant.Kind() == Engine::DateTimeKind::Local)
        return instant.ToUniversalTime();
    return instant.WithKind(Engine::DateTimeKind::Local).ToUniversalTime();
}

} // namespace

// The sign is taken off first and written once, or hours and minutes would each carry a minus. A
// span of -90 minutes gives a minus, 1 hour and 30 minutes. Days are not split off, so two days
// read as 48 hours.
std::string ArkDevSeasonControl::DescribeSpan(Engine::TimeSpan span)
{
    const bool negative = span.Ticks() < 0;
    const auto absolute = negative ? Engine::TimeSpan(-span.Ticks()) : span;
    const auto hours = static_cast<std::int64_t>(std::trunc(absolute.TotalHours()));
    return std::string(negative ? "-" : "") + std::to_string(hours) + "시간 " + std::to_string(absolute.Minutes()) +
           "분";
}

bool ArkDevSeasonControl::TryApplyStartUtc(Engine::DateTime startUtc, std::string& message)
{
    auto schedule = MainInstaller::ResolveOrNull<Contracts::IArkScheduleService>();
    auto data = MainInstaller::ResolveOrNull<Tavrik::Services::IDataService>();
    auto time = MainInstaller::ResolveOrNull<Tavrik::Services::ITimeService>();
    if (!schedule || !data || !time)
    {
        message = "IArkScheduleService / IDataService / ITimeService 미바인딩으로 시즌 시작 시각을 바꿀 수 없다";
        return false;
    }
    const auto start = AsUtc(startUtc);
    schedule->SetDevSeasonStartOverrideUtc(start);
    auto progress = DataServiceExtensions::GetOrLoadData<ArkProgressData>(*data);
    // The saved start moves together with the override; if the two differed, the next entry could
    // be judged a new season and reset the progress.
    progress->LastSeasonStartDate = start.ToString("O");
    ResetPatrolTimer(*progress, start);
    ResetShopChargeAnchors(*progress);
    data->SaveData<ArkProgressData>();
    PublishSeasonStateChanged();
    message = "시즌 시작 = " + start.ToString(TimestampPattern) + " UTC (경과 " +
              DescribeSpan(time->DateTimeUtcNow() - start) + "). 순찰·상점 광고 재고를 이 시각 기준으로 재정산했다";
    return true;
}

// Counts back from the present: 30 hours applied at noon give a start at 06:00 on the day before.
bool ArkDevSeasonControl::TryApplyElapsedHours(int elapsedHours, std::string& message)
{
    auto time = MainInstaller::ResolveOrNull<Tavrik::Services::ITimeService>();
    if (!time)
    {
        message = "ITimeService 미바인딩으로 경과 시간을 적용할 수 없다";
        return false;
    }
    const auto now = time->DateTimeUtcNow();
    // A start before the calendar's first hour is refused as a negative one is: no date holds it.
    if (elapsedHours < 0 || elapsedHours > now.Ticks() / Engine::TimeSpan::TicksPerHour)
    {
        message = "경과 시간은 음수일 수 없다 (시작 시각을 미래로 두려면 오픈 강제 OFF 를 쓴다)";
        return false;
    }
    return TryApplyStartUtc(now.AddHours(-static_cast<double>(elapsedHours)), message);
}

bool ArkDevSeasonControl::TryRestoreServerStart(std::string& message)
{
    auto schedule = MainInstaller::ResolveOrNull<Contracts::IArkScheduleService>();
    auto data = MainInstaller::ResolveOrNull<Tavrik::Services::IDataService>();
    if (!schedule || !data)
    {
        message = "IArkScheduleService / IDataService 미바인딩으로 서버 값 복귀를 할 수 없다";
        return false;
    }
    // The override is lifted before the server's start is looked up, so it goes even when no enter
    // response exists. The saved start then stays as it was, and the call still answers true with
    // a message that warns of a possible reset.
    schedule->SetDevSeasonStartOverrideUtc(std::nullopt);
    std::string serverStart;
    if (auto season = MainInstaller::ResolveOrNull<IArkSeasonService>())
        if (const auto* response = season->LastEnterResponse(); response && response->SeasonData)
            serverStart = response->SeasonData->RankingStartDate;
    if (serverStart.empty())
    {
        PublishSeasonStateChanged();
        message = "시작 강제만 해제했다. 입장 응답이 없어 저장 원문은 그대로다 — 다음 입장에서 새 시즌으로 판정되어 "
                  "진행도가 리셋될 수 있다";
        return true;
    }
    auto progress = DataServiceExtensions::GetOrLoadData<ArkProgressData>(*data);
    // The server's text is stored as received, not reformatted.
    progress->LastSeasonStartDate = serverStart;
    // When the text does not parse it stays saved, but the patrol and shop times are left alone,
    // as there is no instant to restart them from.
    if (const auto parsed = ArkScheduleService::ParseIsoUtc(serverStart))
    {
        ResetPatrolTimer(*progress, *parsed);
        ResetShopChargeAnchors(*progress);
    }
    data->SaveData<ArkProgressData>();
    PublishSeasonStateChanged();
    message =
        "서버 시즌 경계로 복귀했다 (시작 원문 " + serverStart + "). 저장값도 함께 되돌려 재입장 리셋은 나지 않는다";
    return true;
}

// Changes nothing. The start is labelled as forced while an override is set and as the server's
// otherwise, and a missing end shows as a dash.
std::string ArkDevSeasonControl::Describe()
{
    auto schedule = MainInstaller::ResolveOrNull<Contracts::IArkScheduleService>();
    auto time = MainInstaller::ResolveOrNull<Tavrik::Services::ITimeService>();
    if (!schedule || !time)
        return "시즌 시각: 서비스 미바인딩";
    const auto start = schedule->SeasonStartUtc();
    if (!start)
        return "시즌 시각: 경계 없음 (입장 응답 전이거나 파싱 실패)";
    const auto end = schedule->SeasonEndUtc();
    return "시즌 시작(" + std::string(schedule->DevSeasonStartOverrideUtc() ? "치트 강제" : "서버") +
           "): " + start->ToString(TimestampPattern) +
           " UTC / 종료: " + (end ? end->ToString(TimestampPattern) : std::string("-")) + " UTC\n경과 " +
           DescribeSpan(time->DateTimeUtcNow() - *start) + " / 잔여 " + DescribeSpan(schedule->GetTimeRemaining());
}

// The patrol service is called with the fields already cleared; without it they simply stay
// cleared. Saving is left to the caller.
void ArkDevSeasonControl::ResetPatrolTimer(ArkProgressData& data, Engine::DateTime startUtc)
{
    data.IsPatrolInitialized = false;
    data.LastPatrolCheckUtcBinary = 0;
    data.FastPatrolCharges = 0;
    data.LastFastPatrolChargeUtcBinary = 0;
    if (auto patrol = MainInstaller::ResolveOrNull<IArkPatrolService>())
        patrol->InitializeForSeason(startUtc);
}

// Only the time of the last charge goes back to 0; the other fields of each purchase keep their
// values. The caller saves.
void ArkDevSeasonControl::ResetShopChargeAnchors(ArkProgressData& data)
{
    for (auto& purchase : data.ShopPurchases)
        purchase.LastChargeUtcBinary = 0;
}

void ArkDevSeasonControl::PublishSeasonStateChanged()
{
    // Without a broker no one is told, but the saved change stands. ArkCardService listens for
    // this message and brings its new-card dots in line with the progress.
    if (auto broker = MainInstaller::ResolveOrNull<Tavrik::Services::IMessageBrokerService>())
    {
        ArkSeasonStateChangedMessage message;
        message.ShouldResetPass = false;
        broker->Publish(message);
    }
}

} // namespace Quellmark::Modes
