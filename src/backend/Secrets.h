#pragma once

#include <string>
#include <string_view>

namespace Backend {

// The random values that the server hands out and the digests under which it keeps them. A session
// token or a device's identifier is never stored or logged as it is: only its SHA-256 digest, which
// is enough to find it again since both are long random values.
namespace Secrets {

// 32 random bytes as 64 lower-case hex digits.
std::string NewToken();

// 16 random bytes as 32 lower-case hex digits: the id of a new mail.
std::string NewMailUuid();

// 12 random upper-case letters and digits: the public id of a new account.
std::string NewGamerId();

// The SHA-256 digest of the text as 64 lower-case hex digits.
std::string Digest(std::string_view secret);

} // namespace Secrets
} // namespace Backend
