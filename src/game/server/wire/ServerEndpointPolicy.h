#pragma once

#include <optional>
#include <string_view>

namespace Quellmark::Server {

// Per endpoint path: whether its bodies travel enciphered, which content type a request declares,
// and whether the session token goes with it. Every test is a case-sensitive substring test on the
// path; a missing path is treated as enciphered and authenticated.
namespace ServerEndpointPolicy {

inline constexpr std::string_view FormContentType = "application/x-www-form-urlencoded";
inline constexpr std::string_view JsonContentType = "application/json";

bool ShouldEncrypt(std::optional<std::string_view> endpoint);
std::string_view ContentType(std::optional<std::string_view> endpoint);
bool RequiresAuthentication(std::optional<std::string_view> endpoint);

} // namespace ServerEndpointPolicy
} // namespace Quellmark::Server
