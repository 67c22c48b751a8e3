/*
 * Fetches the notice board and the lobby alerts from the same server endpoint and tracks which the
 * player has read or silenced. A board fetch sorts the notices, caches them and recounts the
 * unread ones for the red dot; marking a notice read repeats that recount over the cache. Alerts
 * are fetched afresh on each call, stripped of those silenced for today and shown one popup at a
 * time. Each popup reports its closing through a callback, which wakes the coroutine waiting to
 * show the next alert.
 */
#include "game/meta/notices/NoticeService.h"

#include "engine/async/CompletionSource.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IRedDotService.h"
#include "game/meta/notices/ui/NoticePopupPresenter.h"
#include "game/server/IServerService.h"
#include "game/server/wire/ServerEndpoints.h"

#include <algorithm>

namespace Quellmark {

namespace {

// The instant a notice starts, in UTC ticks; the earliest possible one when it does not read.
std::int64_t StartTicksOf(const Server::NoticeData& notice)
{
    const auto parsed = Engine::DateTime::TryParseIso(notice.StartDate);
    if (!parsed)
        return 0;
    // Only a local time is converted; a date of another kind is taken to be UTC already, so its
    // ticks are used as they stand.
    return parsed->Kind() == Engine::DateTimeKind::Local ? parsed->ToUniversalTime().Ticks() : parsed->Ticks();
}

} // namespace

NoticeService::NoticeService(Server::IServerService& server, Contracts::IRedDotService* redDots,
                             NoticeReadPrefs readPrefs, NoticeAlertStopTodayPrefs stopTodayPrefs,
                             NoticeLinkOpener links)
    : _server(server)
    , _redDots(redDots)
    , _readPrefs(readPrefs)
    , _stopTodayPrefs(stopTodayPrefs)
    , _links(links)
{}

// Sorts light pairs of start and position, so each date is parsed once and the notices themselves
// move only at the end. Starts of 5, 9 and 5 give the pairs (5,0), (9,1), (5,2), which sort to
// positions 1, 0, 2.
void NoticeService::SortByStartDateDescending(std::vector<Server::NoticeData>& notices)
{
    // Ties keep the server's order.
    std::vector<std::pair<std::int64_t, std::size_t>> order;
    order.reserve(notices.size());
    for (std::size_t i = 0; i < notices.size(); ++i)
        order.emplace_back(StartTicksOf(notices[i]), i);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        // std::sort is not stable, so the position has to break ties here.
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<Server::NoticeData> sorted;
    sorted.reserve(notices.size());
    // Each position occurs once in the pairs, so no notice is moved from twice.
    for (const auto& [ticks, index] : order)
        sorted.push_back(std::move(notices[index]));
    notices = std::move(sorted);
}

Engine::Task<Server::ServerResponse<Server::NoticeListResponse>>
NoticeService::GetNoticeListAsync(bool forceRefresh, Engine::CancellationToken cancellation)
{
    // The cache has no expiry: once a board has been fetched, only forceRefresh reaches the server
    // again. A hit also leaves the red dot as it was.
    if (!forceRefresh && _cachedNotices)
    {
        Server::ServerResponse<Server::NoticeListResponse> cached;
        cached.Data = _cachedNotices;
        co_return cached;
    }
    auto answer = co_await _server.PostAsync<Server::NoticeListResponse>(Server::ServerEndpoints::NoticeList,
                                                                         Server::NoBody{}, cancellation);
    // A failed or empty answer leaves the previous board and its dot in place, while the caller
    // still receives that answer.
    if (answer.IsSuccess() && answer.Data)
    {
        // Sorting comes before the copy into the cache, so this answer and later cached ones share
        // one order.
        if (answer.Data->Notices)
            SortByStartDateDescending(*answer.Data->Notices);
        // The cache must be replaced before the recount, which reads the cache and not the answer.
        _cachedNotices = answer.Data;
        UpdateRedDot();
    }
    co_return answer;
}

Engine::Task<Server::ServerResponse<Server::AlertListResponse>>
NoticeService::GetAlertListAsync(Engine::CancellationToken cancellation)
{
    Server::NoticeListRequest request;
    request.Type = std::string(AlertType);
    co_return co_await _server.PostAsync<Server::AlertListResponse>(Server::ServerEndpoints::NoticeList, request,
                                                                    cancellation);
}

Engine::Task<> NoticeService::ShowLobbyAlertsAsync(Engine::CancellationToken cancellation)
{
    const auto answer = co_await GetAlertListAsync(cancellation);
    if (!answer.IsSuccess() || !answer.Data || !answer.Data->Alerts)
        co_return;
    std::vector<Server::NoticeData> alerts;
    // Silencing is checked once, before the first popup opens; a mark made while the alerts are
    // showing does not shorten this round.
    for (const auto& alert : *answer.Data->Alerts)
        if (!_stopTodayPrefs.IsStoppedToday(alert.Id))
            alerts.push_back(alert);
    if (alerts.empty() || !Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        co_return;
    for (auto& alert : alerts)
    {
        // Cancellation takes effect between alerts; ShowAlertAsync is not given the token, so a
        // popup already open stays until it is closed.
        cancellation.ThrowIfCancellationRequested();
        co_await ShowAlertAsync(std::move(alert));
    }
}

Engine::Task<> NoticeService::ShowAlertAsync(Server::NoticeData alert)
{
    auto ui = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui)
        co_return;
    // Shared with the callback, so the source stays alive for as long as either side holds it.
    auto closed = std::make_shared<Engine::CompletionSource<>>();
    Ui::NoticePopupData data{
        .Title = alert.Title,
        .Content = alert.Content,
        .UrlLink = alert.UrlLink,
        .UrlText = alert.UrlText,
        .ShowTodayClose = true,
        .NoticeId = alert.Id,
        .OnClosed = {_lifetime, [closed] { closed->TrySetResult(); }},
    };
    co_await ui->OpenUiAsync<Ui::NoticePopupPresenter>(std::move(data));
    // Opening and closing are awaited separately; without this second wait the next alert would
    // open while this one is still up.
    co_await closed->Task();
}

bool NoticeService::IsNoticeUnread(const std::string& noticeId) const
{
    return !_readPrefs.IsRead(noticeId);
}

void NoticeService::MarkNoticeRead(const std::string& noticeId)
{
    _readPrefs.MarkRead(noticeId);
    UpdateRedDot();
}

void NoticeService::StopToday(const std::string& noticeId)
{
    _stopTodayPrefs.StopToday(noticeId);
}

bool NoticeService::IsStoppedToday(const std::string& noticeId) const
{
    return _stopTodayPrefs.IsStoppedToday(noticeId);
}

bool NoticeService::OpenLink(std::string_view link)
{
    return _links.Open(link);
}

void NoticeService::UpdateRedDot()
{
    if (!_cachedNotices || !_redDots)
        return;
    // Counts from scratch rather than subtracting, so marking the same notice read twice cannot
    // skew the number. Five notices with two read give 3; a board without a list gives 0.
    std::int32_t unread = 0;
    if (_cachedNotices->Notices)
        for (const auto& notice : *_cachedNotices->Notices)
            if (!_readPrefs.IsRead(notice.Id))
                ++unread;
    _redDots->SetLeafValue(std::string(Contracts::RedDotPaths::Settings_Notice), unread);
}

} // namespace Quellmark
