#pragma once

namespace Engine {

// A colour as the text system hands it on: straight (not premultiplied) RGBA in 0..1.
struct TextColor
{
    float R = 1.0f;
    float G = 1.0f;
    float B = 1.0f;
    float A = 1.0f;

    friend bool operator==(const TextColor&, const TextColor&) = default;
};

// A rectangle in a text's local space: x to the right, y up, origin at the bottom-left of the text's box.
// Half-open, like every rectangle of the engine.
struct TextBox
{
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    float Right() const { return X + Width; }
    float Top() const { return Y + Height; }
    bool Contains(float x, float y) const { return x >= X && x < X + Width && y >= Y && y < Y + Height; }

    friend bool operator==(const TextBox&, const TextBox&) = default;
};

} // namespace Engine
