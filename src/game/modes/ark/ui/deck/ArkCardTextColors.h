#pragma once

#include "engine/core/Color.h"

namespace Quellmark::Ui {

// The text colours of the Ark card kinds, on the deck's card cells and the gacha's candidates.
struct ArkCardTextColors final
{
    static constexpr Engine::Color Promotion{0.882f, 0.718f, 1.0f, 1.0f};
    static constexpr Engine::Color Module{0.596f, 0.925f, 0.706f, 1.0f};
    static constexpr Engine::Color Normal{0.624f, 0.98f, 1.0f, 1.0f};
};

} // namespace Quellmark::Ui
