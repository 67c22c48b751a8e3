#pragma once

#include "engine/core/Bytes.h"

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Base64 with the standard alphabet and "=" padding (RFC 4648, section 4).
namespace Base64 {

std::string Encode(ByteView data);

// Strict: empty unless the text is whole groups of four from the alphabet, with padding only at the
// end and unused bits zero. White space and line breaks are not accepted.
std::optional<Bytes> Decode(std::string_view text);

} // namespace Base64
} // namespace Engine
