#pragma once

#include "engine/core/EnumNames.h"

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

class DateTime;
class TimeSpan;

// How a language writes the separators of its numbers: "1,234.5" with the invariant culture, "1.234,5"
// in German. Dates and texts are not touched.
struct NumberCulture
{
    char DecimalSeparator = '.';
    char GroupSeparator = ',';
};
inline constexpr NumberCulture InvariantCulture{};

// One argument of a composite format, with its type erased so that the formatting code stays in one
// .cpp. Integers keep their width (for hexadecimal of negative numbers), enumerations their name.
class FormatArg final
{
public:
    enum class Kind : std::uint8_t
    {
        Signed,
        Unsigned,
        Float,
        Double,
        Bool,
        Text,
        Enum,
        Date,
        Span,
    };

    FormatArg(bool value)
        : _kind(Kind::Bool)
        , _signed(value ? 1 : 0)
    {}
    FormatArg(char value)
        : _kind(Kind::Text)
        , _owned(1, value)
    {}
    template <typename T>
        requires(std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, char> && !std::is_same_v<T, bool>)
    FormatArg(T value)
        : _kind(Kind::Signed)
        , _width(sizeof(T))
        , _signed(value)
    {}
    template <typename T>
        requires(std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool>)
    FormatArg(T value)
        : _kind(Kind::Unsigned)
        , _width(sizeof(T))
        , _unsigned(value)
    {}
    FormatArg(float value)
        : _kind(Kind::Float)
        , _double(value)
    {}
    FormatArg(double value)
        : _kind(Kind::Double)
        , _double(value)
    {}
    FormatArg(std::string_view value)
        : _kind(Kind::Text)
        , _text(value)
    {}
    FormatArg(const char* value)
        : _kind(Kind::Text)
        , _text(value ? value : "")
    {}
    FormatArg(const std::string& value)
        : _kind(Kind::Text)
        , _text(value)
    {}
    FormatArg(const DateTime& value);
    FormatArg(const TimeSpan& value);
    template <typename E>
        requires std::is_enum_v<E>
    FormatArg(E value)
        : _kind(Kind::Enum)
        , _width(sizeof(E))
        , _signed(EnumNumber(value))
    {
        if constexpr (HasEnumNames<E>)
            if (auto name = EnumName(value))
                _text = *name;
    }
    // Anything with a ToString() member, such as the vectors or a skill id, prints through it.
    template <typename T>
        requires(!std::is_arithmetic_v<T> && !std::is_enum_v<T> && !std::is_convertible_v<const T&, std::string_view> &&
                 requires(const T& value) {
                     { value.ToString() } -> std::convertible_to<std::string>;
                 })
    FormatArg(const T& value)
        : _kind(Kind::Text)
        , _owned(value.ToString())
    {}

    Kind ArgKind() const { return _kind; }
    // The argument formatted by one format string ("N0", "0.##", "yyyy-MM-dd" and so on).
    std::string ToString(std::string_view spec) const;
    // The same with the separators of `culture`.
    std::string ToString(std::string_view spec, const NumberCulture& culture) const;

private:
    std::string_view Text() const { return _owned.empty() ? _text : std::string_view(_owned); }

    Kind _kind;
    std::uint8_t _width = 8;
    std::int64_t _signed = 0;
    std::uint64_t _unsigned = 0;
    double _double = 0.0;
    std::string_view _text;
    std::string _owned;
};

// Composite formatting in the manner the game's texts are written: "{0}", "{1:N0}", "{0,5}" (right
// aligned in 5 characters), "{0,-5:F1}" and "{{" / "}}" for braces. A missing argument index, an
// unclosed brace or a stray "}" is a FormatError.
//
// Number formats: N, F (fraction digits, default 2; N groups thousands with ","), D (integers; minimum
// digits), X and x (hexadecimal; minimum digits), G (significant digits) and custom patterns of "0",
// "#", "." and "," ("0.#", "0.##", "0.0#", "#,##0", "0.####"), with "%" multiplying by 100 and other text
// kept. A float is first taken to 7 significant digits and a double to 15, then rounded half away from
// zero. A whole number prints without fraction or exponent. A result that rounds to zero has no sign.
// Booleans print True and False, enumerations their name (their number with D or X).
std::string FormatComposite(std::string_view format, std::span<const FormatArg> args);
// The same with the number separators of `culture`.
std::string FormatComposite(std::string_view format, std::span<const FormatArg> args, const NumberCulture& culture);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args)
{
    if constexpr (sizeof...(Args) == 0)
        return FormatComposite(format, {});
    else
    {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatComposite(format, list);
    }
}

// One value in one format string: FormatValue(1234.5f, "N1") is "1,234.5".
template <typename T>
std::string FormatValue(const T& value, std::string_view spec = {})
{
    return FormatArg(value).ToString(spec);
}

// One value in one format string, with the number separators of `culture`.
template <typename T>
std::string FormatValue(const T& value, std::string_view spec, const NumberCulture& culture)
{
    return FormatArg(value).ToString(spec, culture);
}

} // namespace Engine
