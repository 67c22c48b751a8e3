#pragma once

#include "engine/core/Numbers.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// The number that an enumeration value holds, widened.
template <typename E>
    requires std::is_enum_v<E>
constexpr std::int64_t EnumNumber(E value)
{
    return static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value));
}

// The names of one enumeration's values, declared once beside the enumeration:
//
//     enum class ElementType { None = 0, Fire = 1, Ice = 2 };
//     ENGINE_ENUM_NAMES(ElementType, None, Fire, Ice)
//
// The macro goes in the enumeration's own namespace, after it. An enumeration holds any number of its
// underlying type; a value without a name prints as its number, and a number parses whether or not it
// has a name, so stored values with gaps survive.
class EnumNameTable final
{
public:
    struct Entry
    {
        std::int64_t Value;
        std::string_view Name;
    };

    // `names` is the stringised list of enumerators, "None, Fire, Ice"; `values` the same list.
    EnumNameTable(std::string_view names, const std::vector<std::int64_t>& values);

    template <typename E>
    static std::vector<std::int64_t> Numbers(std::initializer_list<E> values)
    {
        std::vector<std::int64_t> numbers;
        for (E value : values)
            numbers.push_back(EnumNumber(value));
        return numbers;
    }

    const std::vector<Entry>& Entries() const { return _entries; }
    // The first name declared for the value, or none.
    std::optional<std::string_view> NameOf(std::int64_t value) const;
    // The value of a name, matched exactly or ignoring ASCII case.
    std::optional<std::int64_t> ValueOf(std::string_view name, bool ignoreCase) const;

private:
    std::string _names;
    std::vector<Entry> _entries;
};

template <typename E>
concept HasEnumNames = std::is_enum_v<E> && requires(E value) {
    { EnumNamesOf(value) } -> std::same_as<const EnumNameTable&>;
};

// The declared name of the value, or none when it has no name.
template <HasEnumNames E>
std::optional<std::string_view> EnumName(E value)
{
    return EnumNamesOf(value).NameOf(EnumNumber(value));
}

// The name of the value, or its number when it has none or the enumeration declares no names.
template <typename E>
    requires std::is_enum_v<E>
std::string EnumToString(E value)
{
    if constexpr (HasEnumNames<E>)
        if (auto name = EnumName(value))
            return std::string(*name);
    return std::to_string(EnumNumber(value));
}

// A declared name (exact unless ignoreCase) or a decimal number in the underlying type's range, as
// TryParseInt64 reads it; anything else gives none.
template <typename E>
    requires std::is_enum_v<E>
std::optional<E> TryParseEnum(std::string_view text, bool ignoreCase = false)
{
    using Underlying = std::underlying_type_t<E>;
    std::optional<std::int64_t> number;
    if constexpr (HasEnumNames<E>)
        number = EnumNamesOf(E{}).ValueOf(text, ignoreCase);
    if (!number)
        number = TryParseInt64(text);
    if (!number || !std::in_range<Underlying>(*number))
        return std::nullopt;
    return static_cast<E>(static_cast<Underlying>(*number));
}

} // namespace Engine

#define ENGINE_ENUM_NAMES(EnumType, ...)                                                                               \
    [[maybe_unused]] inline const ::Engine::EnumNameTable& EnumNamesOf(EnumType)                                       \
    {                                                                                                                  \
        using enum EnumType;                                                                                           \
        static const ::Engine::EnumNameTable table(#__VA_ARGS__,                                                       \
                                                   ::Engine::EnumNameTable::Numbers<EnumType>({__VA_ARGS__}));         \
        return table;                                                                                                  \
    }
