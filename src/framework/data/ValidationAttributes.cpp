#include "framework/data/ValidationAttributes.h"

#include "engine/core/Format.h"
#include "engine/core/Numbers.h"
#include "engine/core/Utf8.h"

namespace Tavrik::DataExtensions {

namespace {

// Returning false lets a rule reject in one statement. A passing rule does not come here, so text
// left in message by an earlier failure stays.
bool Fail(std::string* message, std::string text)
{
    if (message)
        *message = std::move(text);
    return false;
}

} // namespace

ValidatedValue ValidatedValue::Text(std::string text)
{
    ValidatedValue value(Kind::Text);
    value._text = std::move(text);
    return value;
}

ValidatedValue ValidatedValue::Number(double number)
{
    ValidatedValue value(Kind::Number);
    value._number = number;
    return value;
}

ValidatedValue ValidatedValue::Collection(std::size_t count)
{
    ValidatedValue value(Kind::Collection);
    value._count = count;
    return value;
}

std::size_t ValidatedValue::Length() const
{
    switch (_kind)
    {
    case Kind::Text: return Engine::Utf8::Length(_text);
    case Kind::Collection: return _count;
    default: return 0;
    }
}

std::optional<double> ValidatedValue::ToDouble() const
{
    switch (_kind)
    {
    case Kind::Number: return _number;
    case Kind::Text: return Engine::TryParseDouble(_text);
    default: return std::nullopt;
    }
}

bool MinLengthAttribute::IsValid(const ValidatedValue& value, std::string* message) const
{
    if (value.ValueKind() == ValidatedValue::Kind::None)
    {
        if (_minLength > 0)
            return Fail(message, Engine::Format("Value is null but minimum length {0} is required", _minLength));
        return true;
    }
    // The signed 64-bit form keeps a negative minimum from turning into a huge unsigned number in
    // the comparison.
    auto length = static_cast<std::int64_t>(value.Length());
    if (length < _minLength)
        return Fail(message, Engine::Format("Length {0} is less than minimum length {1}", length, _minLength));
    return true;
}

bool RangeAttribute::IsValid(const ValidatedValue& value, std::string* message) const
{
    // Demanding presence is left to RequiredAttribute.
    if (value.ValueKind() == ValidatedValue::Kind::None)
        return true;
    auto number = value.ToDouble();
    // Collections and other kinds give no number and are rejected, as is text that does not parse.
    if (!number)
        return Fail(message, "Value is not a number");
    if (*number < _min || *number > _max)
        return Fail(message, Engine::Format("Value {0} is out of range [{1}, {2}]", *number, _min, _max));
    return true;
}

bool RequiredAttribute::IsValid(const ValidatedValue& value, std::string* message) const
{
    if (value.ValueKind() == ValidatedValue::Kind::None)
        return Fail(message, "Value is required");
    // Only text is checked for emptiness, so the number 0 and an empty collection pass.
    if (value.ValueKind() == ValidatedValue::Kind::Text && value.TextValue().empty())
        return Fail(message, "String value is required");
    return true;
}

} // namespace Tavrik::DataExtensions
