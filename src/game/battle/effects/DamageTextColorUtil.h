#pragma once

#include "engine/core/Color.h"

#include <optional>
#include <string_view>

namespace Quellmark {

// Reads a unit's configured damage-text colour: "#" and 3, 4, 6 or 8 hex digits (RGB, RGBA, RRGGBB,
// RRGGBBAA; without alpha the colour is opaque).
class DamageTextColorUtil final
{
public:
    DamageTextColorUtil() = delete;

    // None for empty text or text that is not such a colour.
    static std::optional<Engine::Color> Parse(std::string_view hex);
};

} // namespace Quellmark
