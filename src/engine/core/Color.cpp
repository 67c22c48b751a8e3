/*
 * Converts colours between float channels, bytes, hexadecimal text and names, and blends them.
 * Both text forms and names are parsed to bytes first and become floats in FromBytes; writing goes
 * the other way through ChannelByte. A colour that came from bytes therefore gives the same bytes
 * back.
 */
#include "engine/core/Color.h"

#include "engine/core/Numbers.h"
#include "engine/core/Utf8.h"

#include <array>

namespace Engine {
namespace {

struct NamedColor
{
    std::string_view Name;
    std::uint8_t R, G, B, A;
};

// Searched in order by TryParse. Some names share a value, such as "aqua" and "cyan", so a name
// cannot be recovered from its colour. "transparent" is the one entry whose alpha is not 255.
constexpr std::array<NamedColor, 23> NamedColors{{
    {"red", 255, 0, 0, 255},       {"cyan", 0, 255, 255, 255},        {"blue", 0, 0, 255, 255},
    {"darkblue", 0, 0, 139, 255},  {"lightblue", 173, 216, 230, 255}, {"purple", 128, 0, 128, 255},
    {"yellow", 255, 255, 0, 255},  {"lime", 0, 255, 0, 255},          {"fuchsia", 255, 0, 255, 255},
    {"white", 255, 255, 255, 255}, {"silver", 192, 192, 192, 255},    {"grey", 128, 128, 128, 255},
    {"black", 0, 0, 0, 255},       {"orange", 255, 165, 0, 255},      {"brown", 165, 42, 42, 255},
    {"maroon", 128, 0, 0, 255},    {"green", 0, 128, 0, 255},         {"olive", 128, 128, 0, 255},
    {"navy", 0, 0, 128, 255},      {"teal", 0, 128, 128, 255},        {"aqua", 0, 255, 255, 255},
    {"magenta", 255, 0, 255, 255}, {"transparent", 0, 0, 0, 0},
}};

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

// The clamp matters because channels may lie outside 0 to 1: 1.5 scales to about 382 and becomes
// 255. AppendHexByte depends on this range.
int ChannelByte(float channel)
{
    return Clamp(RoundToInt(channel * 255.0f), 0, 255);
}

// The value must be 0 to 255, since its upper part indexes the 16 digits directly. 165 splits into
// 10 and 5 and gives "A5".
void AppendHexByte(std::string& out, int value)
{
    constexpr std::string_view digits = "0123456789ABCDEF";
    out += digits[static_cast<std::size_t>(value >> 4)];
    out += digits[static_cast<std::size_t>(value & 15)];
}

} // namespace

Color Color::FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

std::optional<Color> Color::TryParse(std::string_view text)
{
    // A leading "#" settles the form: if the digits are wrong, the names are not tried.
    if (!text.empty() && text[0] == '#')
    {
        std::string_view digits = text.substr(1);
        if (digits.size() != 6 && digits.size() != 8)
            return std::nullopt;
        // Alpha starts at 255, so six digits give an opaque colour.
        std::array<std::uint8_t, 4> bytes{0, 0, 0, 255};
        // The size is 6 or 8 here, so a digit at i + 1 exists. "#FFA500" fills 255, 165 and 0.
        for (std::size_t i = 0; i < digits.size(); i += 2)
        {
            int high = HexDigit(digits[i]);
            int low = HexDigit(digits[i + 1]);
            if (high < 0 || low < 0)
                return std::nullopt;
            bytes[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
        }
        return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    for (const NamedColor& named : NamedColors)
        if (Utf8::EqualsIgnoreCase(named.Name, text))
            return FromBytes(named.R, named.G, named.B, named.A);
    return std::nullopt;
}

std::string Color::ToHex() const
{
    std::string out = ToHexRgb();
    AppendHexByte(out, ChannelByte(A));
    return out;
}

std::string Color::ToHexRgb() const
{
    std::string out = "#";
    AppendHexByte(out, ChannelByte(R));
    AppendHexByte(out, ChannelByte(G));
    AppendHexByte(out, ChannelByte(B));
    return out;
}

Color Color::Lerp(Color a, Color b, float t)
{
    return LerpUnclamped(a, b, Clamp01(t));
}

// A t outside 0 to 1 extrapolates: from 0.25 to 0.5 with t = 2 gives 0.75. Alpha is blended like
// the other channels, without weighting the colour by it.
Color Color::LerpUnclamped(Color a, Color b, float t)
{
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
}

} // namespace Engine
