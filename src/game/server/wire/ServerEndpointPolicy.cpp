/*
 * Decides from an endpoint's path how its call is sent. The three questions are answered
 * independently: a "/gameData/" path travels unenciphered yet still needs authentication. Matching
 * on parts of the path makes the "/v1" prefix irrelevant.
 */
#include "game/server/wire/ServerEndpointPolicy.h"

#include <array>

namespace Quellmark::Server::ServerEndpointPolicy {
namespace {

bool Contains(std::string_view path, std::string_view part)
{
    return path.find(part) != std::string_view::npos;
}

// The calls made before there is a session: the logins and the update check.
constexpr std::array<std::string_view, 5> OpenPaths = {
    "/account/createAccountOrLogin", "/account/loginAccountByToken", "/account/loginByGamerId", "/server/connInfo",
    "/server-v2/connInfo",
};

} // namespace

bool ShouldEncrypt(std::optional<std::string_view> endpoint)
{
    if (!endpoint)
        return true;
    if (Contains(*endpoint, "/gameData/"))
        return false;
    if (Contains(*endpoint, "/ark/enter") || Contains(*endpoint, "/ark/getRank"))
        return false;
    return true;
}

std::string_view ContentType(std::optional<std::string_view> endpoint)
{
    // This part also matches "/gameData/saveBatch", so both saves declare JSON, while
    // "/gameData/loadAll" gets the form type.
    if (endpoint && Contains(*endpoint, "/gameData/save"))
        return JsonContentType;
    return FormContentType;
}

bool RequiresAuthentication(std::optional<std::string_view> endpoint)
{
    if (!endpoint)
        return true;
    // Tested before the open paths, so no entry there can lift authentication from game data.
    if (Contains(*endpoint, "/gameData/"))
        return true;
    for (std::string_view open : OpenPaths)
        if (Contains(*endpoint, open))
            return false;
    return true;
}

} // namespace Quellmark::Server::ServerEndpointPolicy
