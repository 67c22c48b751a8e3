#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"
#include "game/server/wire/NoticeRecords.h"
#include "game/server/wire/ServerResponse.h"

#include <string>
#include <string_view>

namespace Quellmark {

// The server's notices: the notice board of the settings screen and the alerts that pop up when the
// lobby opens, with what this device remembers of them (read, silenced for today).
class INoticeService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<INoticeService> Declared{"Quellmark", "INoticeService"};

    virtual ~INoticeService() = default;

    // The last board fetched, unless forced or none is held yet; newest first.
    virtual Engine::Task<Server::ServerResponse<Server::NoticeListResponse>>
    GetNoticeListAsync(bool forceRefresh, Engine::CancellationToken cancellation) = 0;
    virtual Engine::Task<Server::ServerResponse<Server::AlertListResponse>>
    GetAlertListAsync(Engine::CancellationToken cancellation) = 0;
    // Shows today's alerts one after another, each once its predecessor's popup has closed.
    virtual Engine::Task<> ShowLobbyAlertsAsync(Engine::CancellationToken cancellation) = 0;
    virtual bool IsNoticeUnread(const std::string& noticeId) const = 0;
    virtual void MarkNoticeRead(const std::string& noticeId) = 0;
};

} // namespace Quellmark

namespace Quellmark {

// What the notice popup does beyond closing: silence an alert for the rest of the day, and open a
// notice's link in the browser.
class INoticePopupActions
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<INoticePopupActions> Declared{"Quellmark",
                                                                                     "INoticePopupActions"};

    virtual ~INoticePopupActions() = default;

    virtual void StopToday(const std::string& noticeId) = 0;
    virtual bool OpenLink(std::string_view link) = 0;
};

} // namespace Quellmark
