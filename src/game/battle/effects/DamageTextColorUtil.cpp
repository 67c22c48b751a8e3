/*
 * Checks the whole text first, then turns its digits into four channels from 0 to 255 and scales
 * them to 0 to 1.
 */
#include "game/battle/effects/DamageTextColorUtil.h"

#include <array>
#include <cstddef>

namespace Quellmark {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<Engine::Color> DamageTextColorUtil::Parse(std::string_view hex)
{
    if (hex.size() < 2 || hex.front() != '#')
        return std::nullopt;
    const std::string_view digits = hex.substr(1);
    const std::size_t length = digits.size();
    if (length != 3 && length != 4 && length != 6 && length != 8)
        return std::nullopt;
    // Every digit is checked up front, so the -1 of HexDigit cannot reach the arithmetic below.
    for (char c : digits)
        if (HexDigit(c) < 0)
            return std::nullopt;

    // Alpha starts at 255 and stays there when the text has only three channels.
    std::array<int, 4> channels{0, 0, 0, 255};
    const bool shortForm = length <= 4;
    const std::size_t count = shortForm ? length : length / 2;
    for (std::size_t index = 0; index < count; ++index)
    {
        // Times 17 equals writing the digit twice: "#f80" gives 255, 136 and 0, the same as
        // "#ff8800".
        if (shortForm)
            channels[index] = HexDigit(digits[index]) * 17;
        else
            channels[index] = HexDigit(digits[index * 2]) * 16 + HexDigit(digits[index * 2 + 1]);
    }
    return Engine::Color{channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
}

} // namespace Quellmark
