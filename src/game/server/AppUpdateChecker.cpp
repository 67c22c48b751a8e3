/*
 * Posts one connection request to the server and folds the reply into a single update status.
 */
#include "game/server/AppUpdateChecker.h"

#include "game/server/IServerService.h"
#include "game/server/wire/BalanceRecords.h"
#include "game/server/wire/ServerEndpoints.h"

namespace Quellmark::Server {

AppUpdateChecker::AppUpdateChecker(IServerService& server)
    : _server(server)
{}

Engine::Task<AppUpdateStatus> AppUpdateChecker::CheckAsync(Engine::CancellationToken cancellation)
{
    const auto response =
        co_await _server.PostAsync<ServerConnInfoData>(ServerEndpoints::ConnInfo, NoBody{}, std::move(cancellation));
    // A failed call and a success without data both end here, before the data is read.
    if (!response.IsSuccess() || !response.Data)
        co_return AppUpdateStatus::None;
    // Tested first, so a reply with both flags set counts as Required.
    if (response.Data->IsRequiredUpdate)
        co_return AppUpdateStatus::Required;
    co_return response.Data->ExistsOptionUpdate ? AppUpdateStatus::Optional : AppUpdateStatus::None;
}

} // namespace Quellmark::Server
