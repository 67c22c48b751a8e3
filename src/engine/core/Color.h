#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// An RGBA colour with float channels, nominally 0 to 1, not premultiplied. Its text forms are
// "#RRGGBB" and "#RRGGBBAA" (either case) and a small set of names; stored forms use "#RRGGBBAA".
struct Color
{
    float R = 0.0f;
    float G = 0.0f;
    float B = 0.0f;
    float A = 1.0f;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    static Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);

    // "#" and exactly 6 or 8 hexadecimal digits, or one of the colour names matched ignoring case
    // ("red", "cyan", "blue", "darkblue", "lightblue", "purple", "yellow", "lime", "fuchsia", "white",
    // "silver", "grey", "black", "orange", "brown", "maroon", "green", "olive", "navy", "teal", "aqua",
    // "magenta", "transparent"). Anything else gives none.
    static std::optional<Color> TryParse(std::string_view text);

    // "#RRGGBBAA" in upper case: each channel times 255, rounded half to even and clamped to 0..255.
    std::string ToHex() const;
    // "#RRGGBB", the form that text tags take.
    std::string ToHexRgb() const;

    Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }
    // The channels multiplied by alpha, the form in which the renderer blends.
    Color Premultiplied() const { return {R * A, G * A, B * A, A}; }

    static Color Lerp(Color a, Color b, float t);
    static Color LerpUnclamped(Color a, Color b, float t);

    friend Color operator*(Color a, Color b) { return {a.R * b.R, a.G * b.G, a.B * b.B, a.A * b.A}; }
    friend constexpr bool operator==(const Color& a, const Color& b) = default;
};

} // namespace Engine
