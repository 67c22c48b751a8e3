#pragma once

#include <cstdint>

namespace Engine {

// Four float components, as shaders and packed parameters take them.
struct Vector4
{
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    float W = 0.0f;

    friend constexpr bool operator==(const Vector4&, const Vector4&) = default;
};

// A rotation as its four components; the world turns in the plane, so nothing composes these yet.
struct Quaternion
{
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    float W = 1.0f;

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    friend constexpr bool operator==(const Quaternion&, const Quaternion&) = default;
};

// A cell or size on an integer grid.
struct Vector2Int
{
    std::int32_t X = 0;
    std::int32_t Y = 0;

    friend constexpr bool operator==(const Vector2Int&, const Vector2Int&) = default;
};

struct Vector3Int
{
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Z = 0;

    friend constexpr bool operator==(const Vector3Int&, const Vector3Int&) = default;
};

} // namespace Engine
