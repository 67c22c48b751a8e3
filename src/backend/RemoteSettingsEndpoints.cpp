/*
 * Answers the fetch route with the content's remote settings, the same for every caller.
 */
#include "backend/RemoteSettingsEndpoints.h"

#include "backend/ServerContent.h"

namespace Backend {

RemoteSettingsEndpoints::RemoteSettingsEndpoints(const ServerContent& content)
    : _content(content)
{}

void RemoteSettingsEndpoints::Register(IRoutes& routes)
{
    routes.Add(Path, false, [this](const Request& request) { return Fetch(request); });
}

Reply RemoteSettingsEndpoints::Fetch(const Request&)
{
    Engine::JsonObject settings;
    // Members of other kinds, such as numbers or nested objects, are left out, so their keys look
    // absent to the game.
    for (const Engine::JsonMember& member : _content.RemoteSettings())
        if (member.Value.IsString() || member.Value.IsBool())
            settings.Set(member.Name, member.Value);
    return Reply::Success(Engine::JsonValue(std::move(settings)));
}

} // namespace Backend
