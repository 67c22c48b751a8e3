#pragma once

#include "engine/core/Bytes.h"

#include <cstddef>

namespace Engine {

// gzip streams (RFC 1952) over zlib. Decompression takes a hard limit on what it may produce, since
// a few hundred bytes of outside input can otherwise expand into gigabytes.
namespace Gzip {

inline constexpr std::uint8_t Magic[2] = {0x1F, 0x8B};

bool HasMagic(ByteView data);

Bytes Compress(ByteView data);

// Inflates every member of the stream. Throws FormatError when the stream is damaged, truncated or
// followed by anything that is not another member, and when the output would exceed maxOutputSize.
Bytes Decompress(ByteView data, std::size_t maxOutputSize);

} // namespace Gzip
} // namespace Engine
