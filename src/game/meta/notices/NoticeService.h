#pragma once

#include "engine/core/Lifetime.h"
#include "game/contracts/GameForward.h"
#include "game/meta/notices/INoticeService.h"
#include "game/meta/notices/NoticePrefs.h"

#include <optional>
#include <string_view>

namespace Quellmark {

// Fetches the notice board and the lobby alerts from the server, keeps the last board, and holds the
// settings screen's notice dot at the number of notices on it not yet read. The notice popup reaches
// it for the day's silencing and for links.
class NoticeService final : public INoticeService, public INoticePopupActions
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<NoticeService> Declared{"Quellmark", "NoticeService"};
    static constexpr std::string_view LogTag = "[Notice]";
    static constexpr std::string_view AlertType = "alert";

    NoticeService(Server::IServerService& server, Contracts::IRedDotService* redDots, NoticeReadPrefs readPrefs,
                  NoticeAlertStopTodayPrefs stopTodayPrefs, NoticeLinkOpener links);

    Engine::Task<Server::ServerResponse<Server::NoticeListResponse>>
    GetNoticeListAsync(bool forceRefresh, Engine::CancellationToken cancellation) override;
    Engine::Task<Server::ServerResponse<Server::AlertListResponse>>
    GetAlertListAsync(Engine::CancellationToken cancellation) override;
    Engine::Task<> ShowLobbyAlertsAsync(Engine::CancellationToken cancellation) override;
    bool IsNoticeUnread(const std::string& noticeId) const override;
    void MarkNoticeRead(const std::string& noticeId) override;
    void StopToday(const std::string& noticeId) override;
    bool OpenLink(std::string_view link) override;
    bool IsStoppedToday(const std::string& noticeId) const;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

    // Newest start first; a start that does not read counts as the earliest.
    static void SortByStartDateDescending(std::vector<Server::NoticeData>& notices);

private:
    Engine::Task<> ShowAlertAsync(Server::NoticeData alert);
    void UpdateRedDot();

    Server::IServerService& _server;
    Contracts::IRedDotService* _redDots;
    NoticeReadPrefs _readPrefs;
    NoticeAlertStopTodayPrefs _stopTodayPrefs;
    NoticeLinkOpener _links;
    std::optional<Server::NoticeListResponse> _cachedNotices;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark
