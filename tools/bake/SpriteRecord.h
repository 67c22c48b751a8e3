#pragma once

#include <array>
#include <optional>
#include <string>

namespace Bake {

// What the game needs to know of one baked picture. Sizes and borders are in pixels of the baked file;
// `Scale` is how many pixels one canvas unit became, so the game divides by it to lay the sprite out.
struct SpriteRecord
{
    std::string Name;
    // The PNG, relative to the output folder, with forward slashes.
    std::string File;
    int Width = 0;
    int Height = 0;
    float Scale = 1.0f;
    // Fractions of width and height, measured from the bottom left as the engine's y axis runs.
    float PivotX = 0.5f;
    float PivotY = 0.5f;
    // 9-slice borders: left, top, right, bottom.
    std::optional<std::array<float, 4>> Slice;
    // A second address the game also finds the sprite by, such as a config row's key; empty for none.
    std::string Address;
    // The copy of the picture at half its width and height, relative to the output folder, that a
    // screen reading it halved reads instead; empty for none.
    std::string HalfFile;
};

} // namespace Bake
