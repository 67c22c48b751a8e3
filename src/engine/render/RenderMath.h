#pragma once

#include <cstdint>

// The few value types that drawing needs: points, rectangles, colours and the 2D affine transform that
// places a sprite. Rectangles are half-open and grow up and right from their corner (X, Y).
namespace Engine::RenderMath {

struct Vector2
{
    float X = 0;
    float Y = 0;

    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.X + b.X, a.Y + b.Y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.X - b.X, a.Y - b.Y}; }
    friend Vector2 operator*(Vector2 a, float s) { return {a.X * s, a.Y * s}; }
    friend bool operator==(Vector2, Vector2) = default;
};

struct Rect
{
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;

    float XMax() const { return X + Width; }
    float YMax() const { return Y + Height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Straight (not premultiplied) alpha, each channel 0 to 1.
struct Color
{
    float R = 1;
    float G = 1;
    float B = 1;
    float A = 1;

    friend bool operator==(const Color&, const Color&) = default;
};

} // namespace Engine::RenderMath
