/*
 * Keeps the login in one shared record and writes it back through the data service on each
 * SetSession; Clear is a SetSession of two empty texts. The term counter rises when the token or
 * the account changes.
 */
#include "game/server/ServerSession.h"

#include "framework/services/IDataService.h"

namespace Quellmark::Server {

ServerSession::ServerSession(Tavrik::Services::IDataService& dataService)
    : _dataService(dataService)
    , _data(dataService.LoadData<ServerSessionData>())
{}

bool ServerSession::IsAuthenticated() const
{
    return !_data->AccessToken.empty();
}

std::string ServerSession::GamerId() const
{
    return _data->GamerId;
}

void ServerSession::SetSession(std::string accessToken, std::string gamerId)
{
    // Compared before the moves below take both arguments; setting the same pair again leaves the
    // term as it was.
    if (accessToken != _data->AccessToken || gamerId != _data->GamerId)
        ++_term;
    _data->AccessToken = std::move(accessToken);
    _data->GamerId = std::move(gamerId);
    Persist();
}

void ServerSession::Clear()
{
    SetSession({}, {});
}

std::string ServerSession::GetAccessToken() const
{
    return _data->AccessToken;
}

void ServerSession::Persist()
{
    _dataService.AddOrReplaceData(_data);
    _dataService.SaveData<ServerSessionData>();
}

} // namespace Quellmark::Server
