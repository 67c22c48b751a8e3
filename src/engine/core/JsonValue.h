#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace Engine {

class JsonValue;
using JsonArray = std::vector<JsonValue>;

enum class JsonType
{
    Null,
    Bool,
    Int,
    UInt,
    Double,
    String,
    Array,
    Object,
};

struct JsonMember;

// A JSON object whose members keep the order in which they were added, so that written records and
// config tables come out in declaration order. Setting a name that is already there replaces its value
// in place.
class JsonObject final
{
public:
    JsonObject();
    JsonObject(const JsonObject& other);
    JsonObject(JsonObject&& other) noexcept;
    JsonObject& operator=(const JsonObject& other);
    JsonObject& operator=(JsonObject&& other) noexcept;
    ~JsonObject();

    std::size_t Size() const;
    bool Empty() const;
    const JsonValue* Find(std::string_view name) const;
    JsonValue* Find(std::string_view name);
    JsonValue& Set(std::string name, JsonValue value);
    // The member's value, added as null when the object does not have it.
    JsonValue& operator[](std::string_view name);
    bool Remove(std::string_view name);

    const JsonMember& At(std::size_t index) const;
    const JsonMember* begin() const;
    const JsonMember* end() const;

    friend bool operator==(const JsonObject& a, const JsonObject& b);

private:
    void Reindex();

    std::vector<JsonMember> _members;
    // Large objects (config tables keyed by id) are looked up through an index by name.
    std::unordered_map<std::string, std::size_t> _index;
};

// One JSON value: null, a boolean, an exact 64-bit integer (signed, or unsigned above the signed range),
// a double, a string, an array or an object with ordered members. Parsing bounds the nesting depth, and
// malformed text is a FormatError that tells where the text went wrong.
class JsonValue final
{
public:
    static constexpr int DefaultMaxDepth = 128;

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool value)
        : _value(value)
    {}
    template <typename T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_signed_v<T>)
    JsonValue(T value)
        : _value(static_cast<std::int64_t>(value))
    {}
    template <typename T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_unsigned_v<T>)
    JsonValue(T value)
    {
        if (static_cast<std::uint64_t>(value) <= static_cast<std::uint64_t>(INT64_MAX))
            _value = static_cast<std::int64_t>(value);
        else
            _value = static_cast<std::uint64_t>(value);
    }
    JsonValue(double value)
        : _value(value)
    {}
    // Kept as the double that prints like the float (0.1f is written 0.1, not 0.10000000149011612).
    JsonValue(float value);
    JsonValue(std::string value);
    JsonValue(std::string_view value);
    JsonValue(const char* value);
    JsonValue(JsonArray value);
    JsonValue(JsonObject value);

    static JsonValue MakeArray() { return JsonValue(JsonArray()); }
    static JsonValue MakeObject() { return JsonValue(JsonObject()); }

    // Parses the whole text; anything but white space after the value is an error.
    static JsonValue Parse(std::string_view text, int maxDepth = DefaultMaxDepth);

    JsonType Type() const { return static_cast<JsonType>(_value.index()); }
    bool IsNull() const { return Type() == JsonType::Null; }
    bool IsBool() const { return Type() == JsonType::Bool; }
    bool IsInteger() const { return Type() == JsonType::Int || Type() == JsonType::UInt; }
    bool IsNumber() const { return IsInteger() || Type() == JsonType::Double; }
    bool IsString() const { return Type() == JsonType::String; }
    bool IsArray() const { return Type() == JsonType::Array; }
    bool IsObject() const { return Type() == JsonType::Object; }

    // Each throws FormatError when the value is of another kind or out of the asked range. Integer
    // reads accept a double with no fraction; AsDouble accepts any number.
    bool AsBool() const;
    std::int64_t AsInt64() const;
    std::uint64_t AsUInt64() const;
    double AsDouble() const;
    const std::string& AsString() const;
    const JsonArray& AsArray() const;
    JsonArray& AsArray();
    const JsonObject& AsObject() const;
    JsonObject& AsObject();

    // The member of an object, or none for a missing member or a value that is not an object.
    const JsonValue* Find(std::string_view name) const;
    // The member of an object; a null value becomes an empty object first.
    JsonValue& operator[](std::string_view name);
    // Appends to an array; a null value becomes an empty array first.
    void Add(JsonValue value);
    // Elements of an array or members of an object; 0 for anything else.
    std::size_t Size() const;

    // No white space: the form that goes over the wire and into saves.
    std::string ToText() const;
    // Two-space indentation, one member or element a line.
    std::string ToPrettyText() const;

    static std::string_view TypeName(JsonType type);

    friend bool operator==(const JsonValue& a, const JsonValue& b) = default;

private:
    std::variant<std::nullptr_t, bool, std::int64_t, std::uint64_t, double, std::string, JsonArray, JsonObject> _value;
};

struct JsonMember
{
    std::string Name;
    JsonValue Value;

    friend bool operator==(const JsonMember& a, const JsonMember& b) = default;
};

} // namespace Engine
