#pragma once

#include "engine/core/JsonValue.h"

namespace Engine {
struct Color;
struct Vector2;
struct Vector3;
struct Vector4;
struct Quaternion;
} // namespace Engine

namespace Tavrik::DataExtensions {

// The fixed JSON forms of the engine's colour, vector and quaternion values, as the config serializer
// writes and reads them. None holds state.

// "#RRGGBBAA" in upper case. Reads a colour text ("#" and 6 or 8 hexadecimal digits, or a colour name)
// or a flat object of "r", "g", "b", "a" channels taken as they are; anything else reads as opaque white.
class ColorJsonConverter final
{
public:
    Engine::JsonValue WriteJson(const Engine::Color& value) const;
    Engine::Color ReadJson(const Engine::JsonValue& json) const;
};

// The vectors are objects of "x", "y"(, "z", "w") in component order. Reading matches members by name,
// leaves absent ones at 0 and ignores others; a value that is no object is a FormatError.
class Vector2JsonConverter final
{
public:
    Engine::JsonValue WriteJson(const Engine::Vector2& value) const;
    Engine::Vector2 ReadJson(const Engine::JsonValue& json) const;
};

class Vector3JsonConverter final
{
public:
    Engine::JsonValue WriteJson(const Engine::Vector3& value) const;
    Engine::Vector3 ReadJson(const Engine::JsonValue& json) const;
};

class Vector4JsonConverter final
{
public:
    Engine::JsonValue WriteJson(const Engine::Vector4& value) const;
    Engine::Vector4 ReadJson(const Engine::JsonValue& json) const;
};

// The quaternion's x, y, z, w, with "w" last.
class QuaternionJsonConverter final
{
public:
    Engine::JsonValue WriteJson(const Engine::Quaternion& value) const;
    Engine::Quaternion ReadJson(const Engine::JsonValue& json) const;
};

} // namespace Tavrik::DataExtensions
