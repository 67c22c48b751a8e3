/*
 * Builds request addresses from a base that the constructor has checked and stripped of trailing
 * slashes once, so BuildUrl only looks at how the endpoint begins.
 */
#include "game/server/ServerConfig.h"

#include "engine/core/Error.h"

namespace Quellmark::Server {

namespace {

// Empty text counts as blank too, since the search finds no character in it.
bool IsBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

} // namespace

ServerConfig::ServerConfig(std::string_view baseUrl, std::int32_t requestTimeoutSeconds)
    : _requestTimeoutSeconds(requestTimeoutSeconds < 1 ? DefaultRequestTimeoutSeconds : requestTimeoutSeconds)
{
    if (IsBlank(baseUrl))
        throw Engine::ArgumentError("baseUrl must not be empty (parameter 'baseUrl')");
    // A loop, not a single cut: a base ending in "//" loses both.
    while (!baseUrl.empty() && baseUrl.back() == '/')
        baseUrl.remove_suffix(1);
    _baseUrl = std::string(baseUrl);
}

std::string ServerConfig::BuildUrl(std::string_view endpoint) const
{
    if (endpoint.empty())
        return _baseUrl;
    if (endpoint.front() == '/')
        return _baseUrl + std::string(endpoint);
    // "save" and "/save" thus give the same address.
    return _baseUrl + "/" + std::string(endpoint);
}

namespace ServerEnvironments {

std::string_view GetBaseUrl(ServerEnvironmentType environment)
{
    switch (environment)
    {
    case ServerEnvironmentType::Dev: return DevBaseUrl;
    case ServerEnvironmentType::Local: return LocalBaseUrl;
    // Live and any value outside the enum both end here.
    default: return LiveBaseUrl;
    }
}

ServerConfig CreateDefault(std::string_view baseUrlOverride)
{
    if (!IsBlank(baseUrlOverride))
        return ServerConfig(baseUrlOverride);
    return ServerConfig(LiveBaseUrl);
}

} // namespace ServerEnvironments
} // namespace Quellmark::Server
