/*
 * Converts between hex text and bytes, accepting both letter cases on the way in and writing lower
 * case on the way out.
 */
#include "support/Hex.h"

#include <stdexcept>

namespace Testing {

std::vector<std::uint8_t> FromHex(std::string_view hex)
{
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        throw std::invalid_argument("not a hex digit");
    };
    std::vector<std::uint8_t> bytes;
    // Reads whole pairs, so empty text gives no bytes.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(nibble(hex[i]) * 16 + nibble(hex[i + 1])));
    return bytes;
}

std::string ToHex(std::span<const std::uint8_t> bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (auto byte : bytes)
    {
        // High half first: 0xaf gives index 10, 'a', then 15, 'f'.
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

} // namespace Testing
