#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Quellmark::Server {

// Where the game server is and how long one request may take. Made once at start-up.
class ServerConfig final
{
public:
    static constexpr std::int32_t DefaultRequestTimeoutSeconds = 30;

    // Throws ArgumentError "baseUrl must not be empty" for an empty or blank address. Trailing "/"
    // are removed; a time-out below 1 second becomes the default.
    explicit ServerConfig(std::string_view baseUrl, std::int32_t requestTimeoutSeconds = DefaultRequestTimeoutSeconds);

    const std::string& BaseUrl() const { return _baseUrl; }
    std::int32_t RequestTimeoutSeconds() const { return _requestTimeoutSeconds; }

    // The base address joined to the endpoint with exactly one "/".
    std::string BuildUrl(std::string_view endpoint) const;

private:
    std::string _baseUrl;
    std::int32_t _requestTimeoutSeconds;
};

enum class ServerEnvironmentType : std::int32_t
{
    Live = 0,
    Dev = 1,
    Local = 2,
};

// The built-in server addresses. The passphrase of the payload cipher is not among them: it is a
// setting of the game, never compiled in.
namespace ServerEnvironments {

// This game's servers run beside it: the default port of quellmark-server on this machine.
inline constexpr std::string_view LiveBaseUrl = "http://127.0.0.1:7740";
inline constexpr std::string_view DevBaseUrl = "http://127.0.0.1:7740";
inline constexpr std::string_view LocalBaseUrl = "http://127.0.0.1:7740";
inline constexpr ServerEnvironmentType Current = ServerEnvironmentType::Live;
inline constexpr bool UseLocalServer = false;

std::string_view GetBaseUrl(ServerEnvironmentType environment);

// The override when it is not blank, else the live address; a time-out of 30 seconds.
ServerConfig CreateDefault(std::string_view baseUrlOverride);

} // namespace ServerEnvironments
} // namespace Quellmark::Server
