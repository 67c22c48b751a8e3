#include "backend/NoticeEndpoints.h"

#include "backend/Clock.h"
#include "backend/ServerContent.h"
#include "game/server/wire/ServerEndpoints.h"

namespace Backend {
namespace {

namespace Wire = Quellmark::Server;

constexpr std::string_view AlertType = "alert";

// A time without an offset is taken as UTC, like every time of the server.
std::optional<Engine::DateTime> ReadInstant(std::string_view text)
{
    std::optional<Engine::DateTime> instant = Engine::DateTime::TryParseIso(text);
    if (instant && instant->Kind() == Engine::DateTimeKind::Local)
        return instant->ToUniversalTime();
    return instant;
}

// A date that is missing or does not read sets no bound.
bool IsInEffect(const Wire::NoticeData& notice, const Engine::DateTime& now)
{
    if (auto start = ReadInstant(notice.StartDate); start && now < *start)
        return false;
    if (auto end = ReadInstant(notice.EndDate); end && !(now < *end))
        return false;
    return true;
}

} // namespace

NoticeEndpoints::NoticeEndpoints(const ServerContent& content, const IClock& clock)
    : _content(content)
    , _clock(clock)
{}

void NoticeEndpoints::Register(IRoutes& routes)
{
    routes.Add(Wire::ServerEndpoints::NoticeList, true, [this](const Request& request) { return List(request); });
}

Reply NoticeEndpoints::List(const Request& request)
{
    auto body = ReadBody<Wire::NoticeListRequest>(request);
    bool alerts = body.Type.value_or("") == AlertType;
    Engine::DateTime now = _clock.UtcNow();

    std::vector<Wire::NoticeData> chosen;
    for (Wire::NoticeData& notice : _content.Notices())
        if ((notice.NoticeType == AlertType) == alerts && IsInEffect(notice, now))
            chosen.push_back(std::move(notice));

    if (alerts)
        return Reply::Of(Wire::AlertListResponse{std::move(chosen)});
    return Reply::Of(Wire::NoticeListResponse{std::move(chosen)});
}

} // namespace Backend
