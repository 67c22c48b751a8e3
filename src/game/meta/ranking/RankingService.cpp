/*
 * Loads a stage board or the season's dates with one server call each and keeps the results in
 * members that the getters hand out. The three calls share one path: the request is awaited,
 * cancellation is rethrown, any other std::exception leaves the answer empty, and only then is
 * success judged. Loaded values replace the old ones after that point, so a failed or cancelled
 * load leaves them as they were. A season end that parses also reschedules two local
 * notifications. Sending a run's record stores nothing here.
 */
#include "game/meta/ranking/RankingService.h"

#include "engine/core/Error.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/ISkinEquipService.h"
#include "game/contracts/IToastService.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/notifications/ILocalNotificationGateway.h"
#include "game/server/IServerService.h"
#include "game/server/wire/ServerEndpoints.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <random>

namespace Quellmark {
namespace {

// Turns a pointer that may be null into the reference a member is bound to, so the rest of the
// service needs no null checks.
template <typename T>
T& Required(T* collaborator, const char* name)
{
    if (collaborator == nullptr)
        throw Engine::ArgumentNullError(name);
    return *collaborator;
}

// A call that its token cut off ends the caller's task as cancelled, whatever the client answered.
template <typename T>
void PassOnCancellation(const std::optional<Server::ServerResponse<T>>& answer,
                        const Engine::CancellationToken& cancellation)
{
    // The token is asked first because the answer may be empty or even successful by then; the
    // second test catches a client that reports the cancellation in its answer instead of
    // throwing.
    cancellation.ThrowIfCancellationRequested();
    if (answer && answer->ErrorKind == Server::ServerErrorKind::Canceled)
        throw Engine::CancelledError();
}

// A call that raised anything else than its cancellation has no answer, and fails like a refused one.
template <typename T>
bool Succeeded(const std::optional<Server::ServerResponse<T>>& answer)
{
    return answer && answer->IsSuccess();
}

} // namespace

// The service keeps plain references and owns none of its collaborators, so each must outlive it.
RankingService::RankingService(Server::IServerService* serverService, Contracts::IToastService* toastService,
                               const ILocalizationService* localizationService,
                               ILocalNotificationGateway* notificationGateway,
                               const Contracts::IProfileCosmeticService* profileCosmeticService,
                               const Contracts::ISkinEquipService* skinEquipService,
                               const ISkillCollectionService* skillCollectionService)
    : _server(Required(serverService, "serverService"))
    , _toasts(Required(toastService, "toastService"))
    , _localization(Required(localizationService, "localizationService"))
    , _notifications(Required(notificationGateway, "notificationGateway"))
    , _cosmetics(Required(profileCosmeticService, "profileCosmeticService"))
    , _skins(Required(skinEquipService, "skinEquipService"))
    , _skills(Required(skillCollectionService, "skillCollectionService"))
{}

// Nothing is fetched at start; boards and season dates load when a caller asks for them.
void RankingService::Initialize()
{}

Engine::Task<bool> RankingService::LoadRankingAsync(RankType rankType, std::int32_t stageId,
                                                    Engine::CancellationToken cancellation)
{
    // Noted before the request, so the current type and stage name the board last asked for, even
    // if its load then fails.
    _currentRankType = rankType;
    _currentStageId = stageId;
    std::optional<Server::ServerResponse<Server::RankingResponseDto>> answer;
    try
    {
        answer = co_await _server.PostAsync<Server::RankingResponseDto>(
            Server::ServerEndpoints::GetStageRanking,
            Server::RankingGetStageRankingRequest{std::string(ToServerString(rankType)), stageId}, cancellation);
    }
    catch (const Engine::CancelledError&)
    {
        // Handled apart from the catch below, so that cancellation reaches the caller rather than
        // turning into a failed load.
        throw;
    }
    catch (const std::exception&)
    {}
    // Has to come before the success test: a cancelled load must neither show the failure toast
    // nor replace the board.
    PassOnCancellation(answer, cancellation);
    if (!Succeeded(answer) || !answer->Data)
    {
        ShowLoadFailToast();
        co_return false;
    }
    // A successful answer without a list means an empty board, not the old one. The player's own
    // row and rank are overwritten too, so an unranked player does not keep a rank from the board
    // before.
    _cachedRanking = answer->Data->RankingData.value_or(std::vector<Server::RankingItemDto>{});
    _myRankingInfo = answer->Data->MyRankingInfo;
    _myRanking = answer->Data->MyRanking;
    co_return true;
}

Engine::Task<bool> RankingService::LoadSeasonMetaAsync(Engine::CancellationToken cancellation)
{
    std::optional<Server::ServerResponse<Server::RankingSeasonMetaResponseDto>> answer;
    try
    {
        answer = co_await _server.PostAsync<Server::RankingSeasonMetaResponseDto>(
            Server::ServerEndpoints::GetStageRankingSeasonMeta, Server::NoBody{}, cancellation);
    }
    catch (const Engine::CancelledError&)
    {
        throw;
    }
    catch (const std::exception&)
    {}
    PassOnCancellation(answer, cancellation);
    if (!Succeeded(answer) || !answer->Data)
        co_return false;
    // A start that is missing or unreadable keeps the one known before. The end below is treated
    // alike, and its reminders then stay as they are. The method still returns true, since the
    // server did answer.
    if (auto start = ParseUtc(answer->Data->SeasonStartAt))
        _seasonStartUtc = start;
    if (auto end = ParseUtc(answer->Data->SeasonEndAt))
    {
        _seasonEndUtc = end;
        ScheduleSeasonDeadlineNotifications(*end);
    }
    co_return true;
}

Engine::Task<bool> RankingService::SubmitMyRecordAsync(std::int32_t stageId, std::int32_t wave,
                                                       Engine::CancellationToken cancellation)
{
    // Stage ids start at 1; anything lower is refused without a call to the server.
    if (stageId < 1)
        co_return false;
    Server::StageClearRequest record;
    record.ProfileBorder = _cosmetics.EquippedFrameId();
    record.ProfileIcon = _cosmetics.EquippedIconId();
    record.StageId = stageId;
    record.EquipWeapon = _skins.GetEquipped(Data::Skins::SkinSlotType::Weapon);
    record.EquipBody = _skins.GetEquipped(Data::Skins::SkinSlotType::Body);
    record.Atk = _skills.GetTotalSkillLevel();
    record.AppliedPassType = 0;
    record.WaveReached = wave;
    // Made afresh on each call, so sending the same run twice gives two different ids.
    record.RunId = NewRunId();
    std::optional<Server::ServerResponse<Engine::JsonValue>> answer;
    try
    {
        answer =
            co_await _server.PostAsync<Engine::JsonValue>(Server::ServerEndpoints::StageClear, record, cancellation);
    }
    catch (const Engine::CancelledError&)
    {
        throw;
    }
    catch (const std::exception&)
    {}
    PassOnCancellation(answer, cancellation);
    // Only success counts here; unlike the loads, this call does not need a body in the answer. A
    // failure shows no toast and is left to the caller.
    co_return Succeeded(answer);
}

std::optional<Engine::DateTime> RankingService::ParseUtc(std::string_view text)
{
    auto parsed = Engine::DateTime::TryParseIso(text);
    if (!parsed)
        return std::nullopt;
    // A time without a zone is only labelled UTC and keeps its clock reading, so 10:00 stays
    // 10:00. A local one is shifted, and one already in UTC passes through unchanged.
    switch (parsed->Kind())
    {
    case Engine::DateTimeKind::Unspecified: return parsed->WithKind(Engine::DateTimeKind::Utc);
    case Engine::DateTimeKind::Local: return parsed->ToUniversalTime();
    default: return parsed;
    }
}

std::string RankingService::NewRunId()
{
    // A run's id must only differ from every other's; it is no draw of the game's seeded chances.
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    std::string id;
    for (int half = 0; half < 2; ++half)
    {
        // Each half is one 64-bit value: 16 digits and the terminating zero. The zero padding in
        // the format keeps small values at full width, so the id is always 32 digits long.
        char digits[17];
        std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(generator()));
        id += digits;
    }
    return id;
}

// Both reminders follow the last season end that the server reported; one whose time has passed is
// only cancelled.
void RankingService::ScheduleSeasonDeadlineNotifications(Engine::DateTime seasonEndUtc)
{
    const Engine::DateTime now = Engine::DateTime::UtcNow();
    const Engine::DateTime sevenDays = seasonEndUtc.AddDays(-7);
    const Engine::DateTime oneDay = seasonEndUtc.AddDays(-1);
    // Both ids are fixed, so cancelling first removes what an earlier season end had scheduled.
    // With the end 10 days away, reminders are set for 3 and 9 days from now; with 3 days left,
    // only the second is set, for 2 days from now.
    _notifications.Cancel(SeasonDeadline7dNotificationId);
    _notifications.Cancel(SeasonDeadline1dNotificationId);
    if (sevenDays > now)
        _notifications.Schedule(SeasonDeadline7dNotificationId,
                                _localization.Get(LocalizationKeys::RankingSeasonDeadline7dTitle),
                                _localization.Get(LocalizationKeys::RankingSeasonDeadline7dBody), sevenDays);
    if (oneDay > now)
        _notifications.Schedule(SeasonDeadline1dNotificationId,
                                _localization.Get(LocalizationKeys::RankingSeasonDeadline1dTitle),
                                _localization.Get(LocalizationKeys::RankingSeasonDeadline1dBody), oneDay);
}

void RankingService::ShowLoadFailToast()
{
    _toasts.Show(_localization.Get(LocalizationKeys::RankingLoadFailToast), LoadFailToastSeconds);
}

} // namespace Quellmark
