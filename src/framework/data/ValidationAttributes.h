#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Tavrik::DataExtensions {

// A field's value as a validation rule sees it: absent, a text, a number, a collection of some length,
// or anything else.
class ValidatedValue final
{
public:
    enum class Kind
    {
        None,
        Text,
        Number,
        Collection,
        Other,
    };

    static ValidatedValue None() { return ValidatedValue(Kind::None); }
    static ValidatedValue Text(std::string text);
    static ValidatedValue Number(double number);
    static ValidatedValue Collection(std::size_t count);
    static ValidatedValue Other() { return ValidatedValue(Kind::Other); }

    // Texts, numbers (a bool is 1 or 0), optionals (empty is none), pointers (null is none) and
    // anything with a size.
    template <typename T>
    static ValidatedValue Of(const T& value);

    Kind ValueKind() const { return _kind; }
    // Characters of a text, elements of a collection, 0 for anything else.
    std::size_t Length() const;
    // The value as a double by the general number conversion: a number as it is, a text that reads as
    // a number; nothing for anything else.
    std::optional<double> ToDouble() const;
    const std::string& TextValue() const { return _text; }

private:
    explicit ValidatedValue(Kind kind)
        : _kind(kind)
    {}

    Kind _kind;
    std::string _text;
    double _number = 0;
    std::size_t _count = 0;
};

// A rule on what a field of a config row may hold; rules report through their answer and never throw.
class ValidationAttribute
{
public:
    virtual ~ValidationAttribute() = default;

    // True when the value passes; otherwise false, with the reason in `message` when one is given.
    virtual bool IsValid(const ValidatedValue& value, std::string* message) const = 0;

protected:
    ValidationAttribute() = default;
};

// The least number of characters of a text or elements of a collection; other values have length 0.
class MinLengthAttribute final : public ValidationAttribute
{
public:
    explicit MinLengthAttribute(std::int32_t minLength)
        : _minLength(minLength)
    {}

    bool IsValid(const ValidatedValue& value, std::string* message) const override;

private:
    std::int32_t _minLength;
};

// Inclusive bounds of a number, or of a text that reads as one. An absent value passes.
class RangeAttribute final : public ValidationAttribute
{
public:
    RangeAttribute(double min, double max)
        : _min(min)
        , _max(max)
    {}

    bool IsValid(const ValidatedValue& value, std::string* message) const override;

private:
    double _min;
    double _max;
};

// A value must be present, and a text must not be empty; blanks count.
class RequiredAttribute final : public ValidationAttribute
{
public:
    bool IsValid(const ValidatedValue& value, std::string* message) const override;
};

template <typename T>
ValidatedValue ValidatedValue::Of(const T& value)
{
    if constexpr (std::is_same_v<T, std::nullptr_t>)
        return None();
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return Text(std::string(std::string_view(value)));
    else if constexpr (std::is_arithmetic_v<T>)
        return Number(static_cast<double>(value));
    else if constexpr (requires {
                           value.has_value();
                           *value;
                       })
        return value.has_value() ? Of(*value) : None();
    else if constexpr (std::is_pointer_v<T> || requires { value.get(); })
        return value ? Of(*value) : None();
    else if constexpr (requires { value.size(); })
        return Collection(static_cast<std::size_t>(value.size()));
    else
        return Other();
}

} // namespace Tavrik::DataExtensions
