/*
 * Posts to one endpoint, turns the answer's top-level members into pairs of key and text, and
 * hands them to the base class in one step.
 */
#include "game/server/ServerRemoteSettings.h"

#include "engine/core/Error.h"
#include "game/server/IServerHttpClient.h"

namespace Quellmark::Server {

ServerRemoteSettings::ServerRemoteSettings(IServerHttpClient& client)
    : _client(client)
{}

Engine::Task<> ServerRemoteSettings::FetchAsync(Engine::CancellationToken cancellation)
{
    cancellation.ThrowIfCancellationRequested();
    UntypedServerResponse answer = co_await _client.PostJsonAsync(std::string(Endpoint), {}, cancellation);
    // Throwing here keeps Fetched from running on a partial or malformed answer.
    if (!answer.IsSuccess() || !answer.Data || !answer.Data->IsObject())
        throw Engine::Error("The remote settings could not be fetched: " + answer.Message);

    Engine::RemoteValues values;
    for (const Engine::JsonMember& member : answer.Data->AsObject())
    {
        // A switch becomes text, so true is passed on as "true"; numbers, nulls, arrays and nested
        // objects are left out.
        if (member.Value.IsString())
            values.emplace_back(member.Name, member.Value.AsString());
        else if (member.Value.IsBool())
            values.emplace_back(member.Name, member.Value.AsBool() ? "true" : "false");
    }
    Fetched(std::move(values));
}

} // namespace Quellmark::Server
