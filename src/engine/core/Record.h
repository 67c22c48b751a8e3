#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/JsonValue.h"

#include <concepts>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Declared here so that records without maps do not pay for the map's header; a record with a map
// includes <tsl/ordered_map.h> itself.
namespace tsl {
template <class Key, class T, class Hash, class KeyEqual, class Allocator, class ValueTypeContainer, class IndexType>
class ordered_map;
} // namespace tsl

namespace Engine {

struct Color;
class DateTime;
struct Vector2;
struct Vector3;

// Records: plain structs that list their fields once, in a Describe member, from which every JSON form
// is made.
//
//     struct WalletData
//     {
//         static constexpr std::string_view TypeName = "WalletData";
//         std::int64_t Gold = 0;
//         std::vector<int> OwnedIds;
//         std::optional<std::string> Note; // absent differs from empty
//         template <typename Visitor>
//         void Describe(Visitor& v) { v("Gold", Gold); v("OwnedIds", OwnedIds); v("Note", Note); }
//     };
//
// Members come out in the order of the list. Reading leaves a field that the JSON lacks at its default
// and ignores members the record does not know; a member of the wrong kind is a FormatError that names
// the field. A field may take a third argument, a FieldForm, that says how it and its elements are
// written. Fields may be integers of any width, float, double, bool, std::string, enumerations, Color,
// Vector2, Vector3, DateTime, JsonValue, nested records, std::vector, tsl::ordered_map with string,
// integer or enumeration keys, std::optional (left out when empty) and std::shared_ptr to any of these
// (left out when null).

// How declared names become member names.
enum class JsonNaming
{
    // As the record declares them.
    AsDeclared,
    // The first letter lowered: "HighestWaveReached" is written highestWaveReached.
    CamelCase,
    // The leading capitals lowered up to the last one before a lower-case letter ("ClearedStageIds" is
    // written clearedStageIds, "UIScale" uiScale, "ID" id), and read without regard to case. Map keys
    // are kept as they are.
    CamelCaseAnyCaseRead,
};

// How a field's value is written, where the default does not fit.
enum class FieldForm
{
    // Enumerations as numbers, dates as ISO 8601 text with seven fraction digits.
    Default,
    // Enumerations by their declared name (a value without a name still goes as its number).
    Name,
    // A DateTime as its packed 64-bit form.
    Binary,
    // A DateTime as its calendar date, "yyyy-MM-dd".
    Date,
    // A DateTime as its month, "yyyy-MM".
    Month,
};

namespace Detail {

struct RecordProbe
{
    template <typename T>
    void operator()(std::string_view, T&, FieldForm = FieldForm::Default)
    {}
};

} // namespace Detail

template <typename T>
concept Record = std::is_class_v<T> && requires(T& record, Detail::RecordProbe& probe) { record.Describe(probe); };

// The stored name of a record type. It is declared by the record, never derived from the compiler's
// type information, so that stored keys survive renames and builds.
template <typename T>
constexpr std::string_view RecordTypeName()
{
    static_assert(requires { std::string_view(T::TypeName); }, "The record declares no TypeName.");
    return T::TypeName;
}

namespace Detail {

template <typename T>
struct IsVector : std::false_type
{};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type
{};
template <typename T>
struct IsOptional : std::false_type
{};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type
{};
template <typename T>
struct IsSharedPtr : std::false_type
{};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type
{};
template <typename T>
struct IsOrderedMap : std::false_type
{};
template <typename K, typename V, typename H, typename E, typename A, typename C, typename I>
struct IsOrderedMap<tsl::ordered_map<K, V, H, E, A, C, I>> : std::true_type
{};

struct WriteContext
{
    JsonNaming Naming = JsonNaming::AsDeclared;
};

struct ReadContext
{
    JsonNaming Naming = JsonNaming::AsDeclared;
};

// The type-erased core: everything that does not depend on the field's type lives in the .cpp.
JsonValue WriteFloat(float value);
JsonValue WriteDouble(double value);
JsonValue WriteEnum(std::int64_t value, const EnumNameTable* names, FieldForm form);
JsonValue WriteColor(const Color& value);
JsonValue WriteVector2(const Vector2& value);
JsonValue WriteVector3(const Vector3& value);
JsonValue WriteDateTime(const DateTime& value, FieldForm form);
std::string WriteIntegerKey(std::int64_t key);
std::string WriteUnsignedKey(std::uint64_t key);

bool ReadBool(const JsonValue& json);
std::int64_t ReadSigned(const JsonValue& json, std::int64_t min, std::int64_t max);
std::uint64_t ReadUnsigned(const JsonValue& json, std::uint64_t max);
float ReadFloat(const JsonValue& json);
double ReadDouble(const JsonValue& json);
const std::string& ReadString(const JsonValue& json);
std::int64_t ReadEnum(const JsonValue& json, const EnumNameTable* names, std::int64_t min, std::int64_t max);
void ReadColor(const JsonValue& json, Color& value);
void ReadVector2(const JsonValue& json, Vector2& value);
void ReadVector3(const JsonValue& json, Vector3& value);
void ReadDateTime(const JsonValue& json, DateTime& value);
std::int64_t ReadIntegerKey(std::string_view key, std::int64_t min, std::int64_t max);
std::uint64_t ReadUnsignedKey(std::string_view key, std::uint64_t max);
std::int64_t ReadEnumKey(std::string_view key, const EnumNameTable* names, std::int64_t min, std::int64_t max);
const JsonArray& ReadArray(const JsonValue& json);
const JsonObject& ReadObject(const JsonValue& json);

void AddMember(JsonObject& object, std::string_view name, JsonValue value, const WriteContext& context);
const JsonValue* FindMember(const JsonObject& object, std::string_view name, const ReadContext& context);
// Rethrows a failure inside a field or an element with its place prepended.
[[noreturn]] void RethrowAt(std::string_view place);
[[noreturn]] void RethrowAt(std::size_t index);

template <typename E>
const EnumNameTable* NamesOf()
{
    if constexpr (HasEnumNames<E>)
        return &EnumNamesOf(E{});
    else
        return nullptr;
}

template <typename T>
JsonValue WriteValue(const T& value, FieldForm form, const WriteContext& context);
template <typename T>
void ReadValue(const JsonValue& json, T& value, FieldForm form, const ReadContext& context);

struct RecordWriter
{
    JsonObject& Object;
    const WriteContext& Context;

    template <typename T>
    void operator()(std::string_view name, const T& field, FieldForm form = FieldForm::Default)
    {
        AddMember(Object, name, WriteValue(field, form, Context), Context);
    }
};

struct RecordReader
{
    const JsonObject& Object;
    const ReadContext& Context;

    template <typename T>
    void operator()(std::string_view name, T& field, FieldForm form = FieldForm::Default)
    {
        const JsonValue* member = FindMember(Object, name, Context);
        if (!member)
            return;
        try
        {
            ReadValue(*member, field, form, Context);
        }
        catch (...)
        {
            RethrowAt(name);
        }
    }
};

template <typename K>
std::string WriteKey(const K& key, FieldForm form)
{
    if constexpr (std::is_convertible_v<const K&, std::string_view>)
        return std::string(std::string_view(key));
    else if constexpr (std::is_enum_v<K>)
    {
        JsonValue written = WriteEnum(EnumNumber(key), NamesOf<K>(), form);
        return written.IsString() ? written.AsString() : WriteIntegerKey(EnumNumber(key));
    }
    else if constexpr (std::is_integral_v<K> && std::is_signed_v<K>)
        return WriteIntegerKey(key);
    else if constexpr (std::is_integral_v<K> && std::is_unsigned_v<K>)
        return WriteUnsignedKey(key);
    else
        static_assert(sizeof(K) == 0, "Map keys are text, integers or enumerations.");
}

template <typename K>
K ReadKey(std::string_view key)
{
    if constexpr (std::is_same_v<K, std::string>)
        return std::string(key);
    else if constexpr (std::is_enum_v<K>)
    {
        using U = std::underlying_type_t<K>;
        return static_cast<K>(static_cast<U>(ReadEnumKey(key, NamesOf<K>(), std::numeric_limits<U>::min(),
                                                         static_cast<std::int64_t>(std::numeric_limits<U>::max()))));
    }
    else if constexpr (std::is_integral_v<K> && std::is_signed_v<K>)
        return static_cast<K>(ReadIntegerKey(key, std::numeric_limits<K>::min(), std::numeric_limits<K>::max()));
    else if constexpr (std::is_integral_v<K> && std::is_unsigned_v<K>)
        return static_cast<K>(ReadUnsignedKey(key, std::numeric_limits<K>::max()));
    else
        static_assert(sizeof(K) == 0, "Map keys are text, integers or enumerations.");
}

template <typename T>
JsonValue WriteValue(const T& value, FieldForm form, const WriteContext& context)
{
    if constexpr (std::is_same_v<T, bool>)
        return JsonValue(value);
    else if constexpr (std::is_integral_v<T>)
        return JsonValue(value);
    else if constexpr (std::is_same_v<T, float>)
        return WriteFloat(value);
    else if constexpr (std::is_same_v<T, double>)
        return WriteDouble(value);
    else if constexpr (std::is_same_v<T, std::string>)
        return JsonValue(value);
    else if constexpr (std::is_enum_v<T>)
        return WriteEnum(EnumNumber(value), NamesOf<T>(), form);
    else if constexpr (std::is_same_v<T, JsonValue>)
        return value;
    else if constexpr (std::is_same_v<T, Color>)
        return WriteColor(value);
    else if constexpr (std::is_same_v<T, Vector2>)
        return WriteVector2(value);
    else if constexpr (std::is_same_v<T, Vector3>)
        return WriteVector3(value);
    else if constexpr (std::is_same_v<T, DateTime>)
        return WriteDateTime(value, form);
    else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value)
        return value ? WriteValue(*value, form, context) : JsonValue();
    else if constexpr (IsVector<T>::value)
    {
        JsonArray items;
        items.reserve(value.size());
        for (const auto& item : value)
            items.push_back(WriteValue(static_cast<const typename T::value_type&>(item), form, context));
        return JsonValue(std::move(items));
    }
    else if constexpr (IsOrderedMap<T>::value)
    {
        JsonObject members;
        for (const auto& [key, item] : value)
            members.Set(WriteKey(key, form), WriteValue(item, form, context));
        return JsonValue(std::move(members));
    }
    else if constexpr (Record<T>)
    {
        JsonObject members;
        RecordWriter writer{members, context};
        // Describe serves reading and writing alike; the writer only reads the fields.
        const_cast<T&>(value).Describe(writer);
        return JsonValue(std::move(members));
    }
    else
        static_assert(sizeof(T) == 0, "This field type has no JSON form.");
}

template <typename T>
void ReadValue(const JsonValue& json, T& value, FieldForm form, const ReadContext& context)
{
    if constexpr (std::is_same_v<T, bool>)
        value = ReadBool(json);
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
        value = static_cast<T>(ReadSigned(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    else if constexpr (std::is_integral_v<T>)
        value = static_cast<T>(ReadUnsigned(json, std::numeric_limits<T>::max()));
    else if constexpr (std::is_same_v<T, float>)
        value = ReadFloat(json);
    else if constexpr (std::is_same_v<T, double>)
        value = ReadDouble(json);
    else if constexpr (std::is_same_v<T, std::string>)
    {
        if (!json.IsNull())
            value = ReadString(json);
    }
    else if constexpr (std::is_enum_v<T>)
    {
        using U = std::underlying_type_t<T>;
        value = static_cast<T>(static_cast<U>(ReadEnum(json, NamesOf<T>(), std::numeric_limits<U>::min(),
                                                       static_cast<std::int64_t>(std::numeric_limits<U>::max()))));
    }
    else if constexpr (std::is_same_v<T, JsonValue>)
        value = json;
    else if constexpr (std::is_same_v<T, Color>)
        ReadColor(json, value);
    else if constexpr (std::is_same_v<T, Vector2>)
        ReadVector2(json, value);
    else if constexpr (std::is_same_v<T, Vector3>)
        ReadVector3(json, value);
    else if constexpr (std::is_same_v<T, DateTime>)
        ReadDateTime(json, value);
    else if constexpr (IsOptional<T>::value)
    {
        if (json.IsNull())
            value.reset();
        else
        {
            typename T::value_type item{};
            ReadValue(json, item, form, context);
            value = std::move(item);
        }
    }
    else if constexpr (IsSharedPtr<T>::value)
    {
        if (json.IsNull())
            value.reset();
        else
        {
            // A fresh instance: the one held before may be shared with others.
            auto item = std::make_shared<typename T::element_type>();
            ReadValue(json, *item, form, context);
            value = std::move(item);
        }
    }
    else if constexpr (IsVector<T>::value)
    {
        if (json.IsNull())
            return;
        const JsonArray& items = ReadArray(json);
        T result;
        result.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            typename T::value_type item{};
            try
            {
                ReadValue(items[i], item, form, context);
            }
            catch (...)
            {
                RethrowAt(i);
            }
            result.push_back(std::move(item));
        }
        value = std::move(result);
    }
    else if constexpr (IsOrderedMap<T>::value)
    {
        if (json.IsNull())
            return;
        T result;
        for (const JsonMember& member : ReadObject(json))
        {
            try
            {
                typename T::mapped_type item{};
                ReadValue(member.Value, item, form, context);
                result.insert_or_assign(ReadKey<typename T::key_type>(member.Name), std::move(item));
            }
            catch (...)
            {
                RethrowAt(std::string_view(member.Name));
            }
        }
        value = std::move(result);
    }
    else if constexpr (Record<T>)
    {
        if (json.IsNull())
            return;
        RecordReader reader{ReadObject(json), context};
        value.Describe(reader);
    }
    else
        static_assert(sizeof(T) == 0, "This field type has no JSON form.");
}

} // namespace Detail

// The JSON form of a record or of any field value.
template <typename T>
JsonValue ToJson(const T& value, JsonNaming naming = JsonNaming::AsDeclared)
{
    return Detail::WriteValue(value, FieldForm::Default, Detail::WriteContext{naming});
}

// Fills `value` from JSON. A record keeps the fields that the JSON lacks; on a FormatError the record
// may be left partly filled, so read into a fresh one where that matters.
template <typename T>
void FromJson(const JsonValue& json, T& value, JsonNaming naming = JsonNaming::AsDeclared)
{
    Detail::ReadValue(json, value, FieldForm::Default, Detail::ReadContext{naming});
}

// The compact text of a record: the form that goes over the wire and into saves.
template <typename T>
std::string ToJsonText(const T& value, JsonNaming naming = JsonNaming::AsDeclared)
{
    return ToJson(value, naming).ToText();
}

// A fresh record of the type, with its defaults, filled from the text.
template <typename T>
T ParseRecord(std::string_view text, JsonNaming naming = JsonNaming::AsDeclared)
{
    T value{};
    FromJson(JsonValue::Parse(text), value, naming);
    return value;
}

} // namespace Engine
