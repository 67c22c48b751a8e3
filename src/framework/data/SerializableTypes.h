#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

namespace Tavrik::DataExtensions {

// Plain vectors stored as records of public fields, member by member ("x", "y", ...), so that assets and
// JSON write them the same way. Each converts to and from its engine vector by copying the components.

// A record's type name given as a template argument.
template <std::size_t N>
struct RecordName
{
    char Text[N]{};
    constexpr RecordName(const char (&text)[N]) { std::copy_n(text, N, Text); }
    constexpr std::string_view View() const { return {Text, N - 1}; }
};

// Two components of type T, converting to and from the engine vector V.
template <typename T, typename V, RecordName Name>
struct Serializable2
{
    static constexpr std::string_view TypeName = Name.View();

    T x = 0;
    T y = 0;

    Serializable2() = default;
    Serializable2(T x_, T y_)
        : x(x_)
        , y(y_)
    {}
    Serializable2(V v)
        : x(v.X)
        , y(v.Y)
    {}
    operator V() const { return {x, y}; }

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("x", x);
        v("y", y);
    }
    friend bool operator==(const Serializable2&, const Serializable2&) = default;
};

// Three components of type T, converting to and from the engine vector V.
template <typename T, typename V, RecordName Name>
struct Serializable3
{
    static constexpr std::string_view TypeName = Name.View();

    T x = 0;
    T y = 0;
    T z = 0;

    Serializable3() = default;
    Serializable3(T x_, T y_, T z_)
        : x(x_)
        , y(y_)
        , z(z_)
    {}
    Serializable3(V v)
        : x(v.X)
        , y(v.Y)
        , z(v.Z)
    {}
    operator V() const { return {x, y, z}; }

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("x", x);
        v("y", y);
        v("z", z);
    }
    friend bool operator==(const Serializable3&, const Serializable3&) = default;
};

using Vector2Serializable = Serializable2<float, Engine::Vector2, "Vector2Serializable">;
using Vector3Serializable = Serializable3<float, Engine::Vector3, "Vector3Serializable">;
using Vector2IntSerializable = Serializable2<std::int32_t, Engine::Vector2Int, "Vector2IntSerializable">;
using Vector3IntSerializable = Serializable3<std::int32_t, Engine::Vector3Int, "Vector3IntSerializable">;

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
