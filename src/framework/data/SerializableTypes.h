#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

namespace Tavrik::DataExtensions {

// Plain vectors stored as records of public fields, member by member ("x", "y", ...), so that assets and
// JSON write them the same way. Each converts to and from its engine vector by copying the components.

struct Vector2Serializable
{
    static constexpr std::string_view TypeName = "Vector2Serializable";

    float x = 0.0f;
    float y = 0.0f;

    Vector2Serializable() = default;
    Vector2Serializable(float x_, float y_)
        : x(x_)
        , y(y_)
    {}
    Vector2Serializable(Engine::Vector2 v)
        : x(v.X)
        , y(v.Y)
    {}
    operator Engine::Vector2() const { return {x, y}; }

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("x", x);
        v("y", y);
    }
    friend bool operator==(const Vector2Serializable&, const Vector2Serializable&) = default;
};

struct Vector3Serializable
{
    static constexpr std::string_view TypeName = "Vector3Serializable";

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector3Serializable() = default;
    Vector3Serializable(float x_, float y_, float z_)
        : x(x_)
        , y(y_)
        , z(z_)
    {}
    Vector3Serializable(Engine::Vector3 v)
        : x(v.X)
        , y(v.Y)
        , z(v.Z)
    {}
    operator Engine::Vector3() const { return {x, y, z}; }

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("x", x);
        v("y", y);
        v("z", z);
    }
    friend bool operator==(const Vector3Serializable&, const Vector3Serializable&) = default;
};

struct Vector4Serializable
{
    static constexpr std::string_view TypeName = "Vector4Serializable";

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    Vector4Serializable() = default;
    Vector4Serializable(float x_, float y_, float z_, float w_)
        : x(x_)
        , y(y_)
        , z(z_)
        , w(w_)
    {}
    Vector4Serializable(Engine::Vector4 v)
        : x(v.X)
        , y(v.Y)
        , z(v.Z)
        , w(v.W)
    {}
    Vector4Serializable(Engine::Quaternion q)
        : x(q.X)
        , y(q.Y)
        , z(q.Z)
        , w(q.W)
    {}
    operator Engine::Vector4() const { return {x, y, z, w}; }
    operator Engine::Quaternion() const { return {x, y, z, w}; }

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("x", x);
        v("y", y);
        v("z", z);
        v("w", w);
    }
    friend bool operator==(const Vector4Serializable&, const Vector4Serializable&) = default;
};

struct Vector2IntSerializable
{
    static constexpr std::string_view TypeName = "Vector2IntSerializable";

    std::int32_t x = 0;
    std::int32_t y = 0;

    Vector2IntSerializable() = default;
    Vector2IntSerializable(std::int32_t x_, std::int32_t y_)
        : x(x_)
        , y(y_)
    {}
    Vector2IntSerializable(Engine::Vector2Int v)
        : x(v.X)
        , y(v.Y)
    {}
    operator Engine::Vector2Int() const { return {x, y}; }

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("x", x);
        v("y", y);
    }
    friend bool operator==(const Vector2IntSerializable&, const Vector2IntSerializable&) = default;
};

struct Vector3IntSerializable
{
    static constexpr std::string_view TypeName = "Vector3IntSerializable";

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    Vector3IntSerializable() = default;
    Vector3IntSerializable(std::int32_t x_, std::int32_t y_, std::int32_t z_)
        : x(x_)
        , y(y_)
        , z(z_)
    {}
    Vector3IntSerializable(Engine::Vector3Int v)
        : x(v.X)
        , y(v.Y)
        , z(v.Z)
    {}
    operator Engine::Vector3Int() const { return {x, y, z}; }

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("x", x);
        v("y", y);
        v("z", z);
    }
    friend bool operator==(const Vector3IntSerializable&, const Vector3IntSerializable&) = default;
};

struct Vector4Int
{
    static constexpr std::string_view TypeName = "Vector4Int";

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    std::int32_t w = 0;

    Vector4Int() = default;
    Vector4Int(std::int32_t x_, std::int32_t y_, std::int32_t z_, std::int32_t w_)
        : x(x_)
        , y(y_)
        , z(z_)
        , w(w_)
    {}

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("x", x);
        v("y", y);
        v("z", z);
        v("w", w);
    }
    friend bool operator==(const Vector4Int&, const Vector4Int&) = default;
};

// A key with its value, both plain values: the row of struct-pair config containers.
template <typename TKey, typename TValue>
struct StructPair
{
    static_assert(std::is_trivially_copyable_v<TKey> && std::is_trivially_copyable_v<TValue>,
                  "A struct pair holds plain values.");

    TKey Key{};
    TValue Value{};

    StructPair() = default;
    StructPair(TKey key, TValue value)
        : Key(key)
        , Value(value)
    {}

    // "[key,value]", without spaces.
    std::string ToString() const { return fmt::format("[{},{}]", Key, Value); }

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Key", Key);
        v("Value", Value);
    }
    friend bool operator==(const StructPair&, const StructPair&) = default;
};

} // namespace Tavrik::DataExtensions
