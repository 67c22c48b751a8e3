/*
 * Reads JSON text into a tree of JsonValue, writes such a tree back compact or indented, and
 * checks kind and range when a value is read. Parse runs a Parser over the text; its methods share
 * one cursor, _position, recurse through ParseValue and leave through Fail on bad text. Writer
 * walks a tree by the same kind of recursion and appends to a string it does not own. JsonObject
 * keeps its members in a vector in insertion order and, once it is large, an index from name to
 * position that has to stay in step with that vector.
 */
#include "engine/core/JsonValue.h"

#include "engine/core/Error.h"
#include "engine/core/Utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

// Objects with more members than this are looked up through the name index.
constexpr std::size_t IndexThreshold = 16;

std::string_view KindOf(const JsonValue& value)
{
    return JsonValue::TypeName(value.Type());
}

[[noreturn]] void ThrowWrongKind(std::string_view expected, const JsonValue& value)
{
    throw FormatError(fmt::format("Expected {} but found {}.", expected, KindOf(value)));
}

// Recursive descent over the whole text. The depth bound keeps the recursion, and so the stack, small
// whatever the input.
class Parser final
{
public:
    // The text is viewed, not copied, so it must outlive the parser. A maxDepth of 0 admits a bare
    // scalar but no array or object.
    Parser(std::string_view text, int maxDepth)
        : _text(text)
        , _maxDepth(maxDepth)
    {}

    JsonValue ParseDocument()
    {
        SkipWhiteSpace();
        JsonValue value = ParseValue(0);
        SkipWhiteSpace();
        if (_position != _text.size())
            Fail("unexpected text after the value");
        return value;
    }

private:
    [[noreturn]] void Fail(std::string_view what) const
    {
        std::size_t line = 1;
        std::size_t column = 1;
        for (std::size_t i = 0; i < _position && i < _text.size(); ++i)
        {
            if (_text[i] == '\n')
            {
                ++line;
                column = 1;
            }
            else
                ++column;
        }
        throw FormatError(
            fmt::format("Invalid JSON at line {}, column {} (offset {}): {}.", line, column, _position, what));
    }

    bool AtEnd() const { return _position >= _text.size(); }
    // The '\0' at the end lets callers compare without a bounds check. A NUL byte in the text
    // looks the same, so code that must tell the two apart asks AtEnd.
    char Peek() const { return AtEnd() ? '\0' : _text[_position]; }

    void SkipWhiteSpace()
    {
        while (!AtEnd())
        {
            char c = _text[_position];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                return;
            ++_position;
        }
    }

    void Expect(char c)
    {
        if (Peek() != c)
            Fail(AtEnd() ? fmt::format("expected '{}' but the text ended", c) : fmt::format("expected '{}'", c));
        ++_position;
    }

    void ExpectWord(std::string_view word)
    {
        // Matches a prefix and does not look at what follows: "trueish" passes here as true, and
        // the caller then rejects the leftover "ish".
        if (_text.substr(_position, word.size()) != word)
            Fail("unknown literal");
        _position += word.size();
    }

    // The cursor must already stand on the value's first character, as white space is skipped by
    // the callers. depth is the number of arrays and objects around this value.
    JsonValue ParseValue(int depth)
    {
        if (AtEnd())
            Fail("expected a value but the text ended");
        switch (Peek())
        {
        case '{': return ParseObject(depth + 1);
        case '[': return ParseArray(depth + 1);
        case '"': return JsonValue(ParseString());
        case 't': ExpectWord("true"); return JsonValue(true);
        case 'f': ExpectWord("false"); return JsonValue(false);
        case 'n': ExpectWord("null"); return JsonValue();
        default:
            if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9'))
                return ParseNumber();
            Fail("expected a value");
        }
    }

    void CheckDepth(int depth) const
    {
        // Runs before the bracket is consumed, so the error points at the bracket that goes too
        // deep. With a limit of 1, "[1]" is accepted and "[[1]]" fails at its second bracket.
        if (depth > _maxDepth)
            Fail(fmt::format("nesting deeper than {} levels", _maxDepth));
    }

    JsonValue ParseArray(int depth)
    {
        CheckDepth(depth);
        Expect('[');
        JsonArray items;
        SkipWhiteSpace();
        if (Peek() == ']')
        {
            ++_position;
            return JsonValue(std::move(items));
        }
        while (true)
        {
            SkipWhiteSpace();
            // A comma leads back here without a check for ']', so "[1,]" fails with "expected a
            // value".
            items.push_back(ParseValue(depth));
            SkipWhiteSpace();
            if (Peek() == ',')
            {
                ++_position;
                continue;
            }
            if (Peek() == ']')
            {
                ++_position;
                return JsonValue(std::move(items));
            }
            Fail(AtEnd() ? "the array is not closed" : "expected ',' or ']'");
        }
    }

    JsonValue ParseObject(int depth)
    {
        CheckDepth(depth);
        Expect('{');
        JsonObject members;
        SkipWhiteSpace();
        if (Peek() == '}')
        {
            ++_position;
            return JsonValue(std::move(members));
        }
        while (true)
        {
            SkipWhiteSpace();
            if (Peek() != '"')
                Fail(AtEnd() ? "the object is not closed" : "expected a member name");
            std::string name = ParseString();
            SkipWhiteSpace();
            Expect(':');
            SkipWhiteSpace();
            // Set replaces a repeated name in place: {"a":1,"b":2,"a":3} becomes a = 3, b = 2,
            // with a still first.
            members.Set(std::move(name), ParseValue(depth));
            SkipWhiteSpace();
            if (Peek() == ',')
            {
                ++_position;
                continue;
            }
            if (Peek() == '}')
            {
                ++_position;
                return JsonValue(std::move(members));
            }
            Fail(AtEnd() ? "the object is not closed" : "expected ',' or '}'");
        }
    }

    unsigned ParseHex4()
    {
        // Checked once up front so that the loop can index four characters without testing for the
        // end.
        if (_text.size() - _position < 4)
            Fail("incomplete \\u escape");
        unsigned value = 0;
        for (int i = 0; i < 4; ++i)
        {
            char c = _text[_position++];
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                value |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                value |= static_cast<unsigned>(c - 'A' + 10);
            else
                Fail("bad digit in \\u escape");
        }
        return value;
    }

    void ParseEscape(std::string& out)
    {
        if (AtEnd())
            Fail("the string is not closed");
        char c = _text[_position++];
        switch (c)
        {
        case '"': out += '"'; return;
        case '\\': out += '\\'; return;
        case '/': out += '/'; return;
        case 'b': out += '\b'; return;
        case 'f': out += '\f'; return;
        case 'n': out += '\n'; return;
        case 'r': out += '\r'; return;
        case 't': out += '\t'; return;
        case 'u': break;
        default: --_position; Fail("unknown escape");
        }
        unsigned cp = ParseHex4();
        if (cp >= 0xD800 && cp <= 0xDBFF && _text.substr(_position, 2) == "\\u")
        {
            std::size_t mark = _position;
            _position += 2;
            unsigned low = ParseHex4();
            if (low >= 0xDC00 && low <= 0xDFFF)
            {
                Utf8::Append(out, 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00));
                return;
            }
            _position = mark;
        }
        // A lone surrogate has no UTF-8 form; Append writes the replacement character.
        Utf8::Append(out, cp);
    }

    std::string ParseString()
    {
        Expect('"');
        std::string out;
        while (true)
        {
            if (AtEnd())
                Fail("the string is not closed");
            // Unsigned, because a plain char may be signed, and bytes from 0x80 up would then be
            // negative and pass for control characters.
            unsigned char c = static_cast<unsigned char>(_text[_position]);
            if (c == '"')
            {
                ++_position;
                return out;
            }
            if (c == '\\')
            {
                ++_position;
                ParseEscape(out);
            }
            else if (c < 0x20)
                Fail("control character in a string");
            else if (c < 0x80)
            {
                out += static_cast<char>(c);
                ++_position;
            }
            else
            {
                Utf8::DecodedCharacter decoded = Utf8::Decode(_text, _position);
                if (!decoded.IsValid)
                    Fail("invalid UTF-8 in a string");
                out.append(_text.substr(_position, decoded.Length));
                _position += decoded.Length;
            }
        }
    }

    JsonValue ParseNumber()
    {
        std::size_t start = _position;
        bool negative = Peek() == '-';
        if (negative)
            ++_position;
        // After a leading 0 no more integer digits are taken, so "01" stops behind the 0 and the
        // caller rejects the 1.
        if (Peek() == '0')
            ++_position;
        else if (Peek() >= '1' && Peek() <= '9')
            SkipDigits();
        else
            Fail("expected a digit");
        bool integral = true;
        if (Peek() == '.')
        {
            integral = false;
            ++_position;
            if (!(Peek() >= '0' && Peek() <= '9'))
                Fail("expected a digit after the decimal point");
            SkipDigits();
        }
        if (Peek() == 'e' || Peek() == 'E')
        {
            integral = false;
            ++_position;
            if (Peek() == '+' || Peek() == '-')
                ++_position;
            if (!(Peek() >= '0' && Peek() <= '9'))
                Fail("expected a digit in the exponent");
            SkipDigits();
        }
        const char* first = _text.data() + start;
        const char* last = _text.data() + _position;
        // Integers stay exact where they fit: signed is tried first, then unsigned, and anything
        // larger falls through to double. So 9223372036854775807 is an Int, 9223372036854775808 a
        // UInt, and 18446744073709551616 a rounded double. A fraction or exponent makes a Double
        // even when the value is whole, as in 1.0 or 1e3.
        if (integral)
        {
            std::int64_t signedValue = 0;
            if (std::from_chars(first, last, signedValue).ec == std::errc())
                return JsonValue(signedValue);
            std::uint64_t unsignedValue = 0;
            if (!negative && std::from_chars(first, last, unsignedValue).ec == std::errc())
                return JsonValue(unsignedValue);
        }
        double value = 0.0;
        auto [end, error] = std::from_chars(first, last, value);
        // from_chars reports too large and too small with the same error. Too small becomes a zero
        // that keeps its sign; too large is refused below.
        if (error == std::errc::result_out_of_range && IsTiny(std::string_view(first, last - first)))
            return JsonValue(negative ? -0.0 : 0.0);
        if (error != std::errc() || end != last)
        {
            // Moves the cursor back so that the error points at the start of the number, not past
            // it.
            _position = start;
            Fail("number out of range");
        }
        return JsonValue(value);
    }

    // Whether a number too far from 1 for a double is near zero rather than huge: the place of its
    // first significant digit plus its exponent is negative.
    static bool IsTiny(std::string_view number)
    {
        std::size_t at = number.front() == '-' ? 1 : 0;
        // Digits before the point count up from the first nonzero one; if there is none, zeros
        // right after the point count down. "123e400" gives 3 + 400, which is huge; "0.001e-400"
        // gives -2 - 400, which is tiny. The syntax was checked by ParseNumber, so an 'e' is known
        // to have a digit after it.
        long long place = 0;
        bool significant = false;
        for (; at < number.size() && number[at] >= '0' && number[at] <= '9'; ++at)
            if (significant || number[at] != '0')
            {
                significant = true;
                ++place;
            }
        if (at < number.size() && number[at] == '.')
            for (++at; at < number.size() && number[at] >= '0' && number[at] <= '9'; ++at)
            {
                if (significant)
                    continue;
                if (number[at] != '0')
                    significant = true;
                else
                    --place;
            }
        long long exponent = 0;
        if (at < number.size() && (number[at] == 'e' || number[at] == 'E'))
        {
            ++at;
            bool negativeExponent = number[at] == '-';
            if (number[at] == '+' || number[at] == '-')
                ++at;
            // The exponent may have any number of digits, so it is capped in each step to keep the
            // multiplication from overflowing.
            for (; at < number.size(); ++at)
                exponent = std::min(exponent * 10 + (number[at] - '0'), 1'000'000'000LL);
            if (negativeExponent)
                exponent = -exponent;
        }
        return place + exponent < 0;
    }

    void SkipDigits()
    {
        while (Peek() >= '0' && Peek() <= '9')
            ++_position;
    }

    std::string_view _text;
    int _maxDepth;
    std::size_t _position = 0;
};

// Escapes just what JSON requires: quote, backslash and control characters. '/' and non-ASCII text
// go out as they are.
void WriteString(std::string& out, std::string_view text)
{
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c)
        {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20)
                out += fmt::format("\\u{:04x}", c);
            else if (c < 0x80)
                out += static_cast<char>(c);
            else
            {
                // Text that is not valid UTF-8 would make the written JSON unreadable; its bad bytes
                // become replacement characters.
                Utf8::DecodedCharacter decoded = Utf8::Decode(text, i);
                if (decoded.IsValid)
                    out.append(text.substr(i, decoded.Length));
                else
                    Utf8::Append(out, Utf8::ReplacementCharacter);
                // Stops on the character's last byte, since the loop's ++i takes the final step: a
                // 3-byte character at 4 moves i to 6, then to 7. This needs a Length of at least 1
                // for bad bytes too, or the loop would not advance.
                i += decoded.Length - 1;
            }
        }
    }
    out += '"';
}

void WriteDouble(std::string& out, double value)
{
    // JSON has no form for these; null keeps the text valid.
    if (!std::isfinite(value))
    {
        out += "null";
        return;
    }
    // fmt's default form is the shortest text that reads back as the same double. 5.0 comes out as
    // "5", which would be parsed as an Int, hence the suffix below.
    std::string text = fmt::format("{}", value);
    out += text;
    // A double with no fraction still reads back as a double.
    if (text.find_first_of(".eEn") == std::string::npos)
        out += ".0";
}

class Writer final
{
public:
    Writer(std::string& out, bool pretty)
        : _out(out)
        , _pretty(pretty)
    {}

    // indent is the nesting level of the value itself. The caller has already placed the value on
    // its line, so no indentation is written here.
    void Write(const JsonValue& value, int indent)
    {
        switch (value.Type())
        {
        case JsonType::Null: _out += "null"; break;
        case JsonType::Bool: _out += value.AsBool() ? "true" : "false"; break;
        case JsonType::Int: _out += fmt::format("{}", value.AsInt64()); break;
        case JsonType::UInt: _out += fmt::format("{}", value.AsUInt64()); break;
        case JsonType::Double: WriteDouble(_out, value.AsDouble()); break;
        case JsonType::String: WriteString(_out, value.AsString()); break;
        case JsonType::Array: WriteArray(value.AsArray(), indent); break;
        case JsonType::Object: WriteObject(value.AsObject(), indent); break;
        }
    }

private:
    void NewLine(int indent)
    {
        // In compact form this writes nothing, so WriteArray and WriteObject can call it without
        // asking which form is wanted.
        if (!_pretty)
            return;
        _out += '\n';
        _out.append(static_cast<std::size_t>(indent) * 2, ' ');
    }

    void WriteArray(const JsonArray& items, int indent)
    {
        _out += '[';
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            if (i > 0)
                _out += ',';
            NewLine(indent + 1);
            Write(items[i], indent + 1);
        }
        // An empty array stays "[]" on one line in the indented form too.
        if (!items.empty())
            NewLine(indent);
        _out += ']';
    }

    void WriteObject(const JsonObject& members, int indent)
    {
        _out += '{';
        bool first = true;
        for (const JsonMember& member : members)
        {
            if (!first)
                _out += ',';
            first = false;
            NewLine(indent + 1);
            WriteString(_out, member.Name);
            _out += _pretty ? ": " : ":";
            Write(member.Value, indent + 1);
        }
        if (!members.Empty())
            NewLine(indent);
        _out += '}';
    }

    std::string& _out;
    bool _pretty;
};

} // namespace

// Defaulted here and not in the header, where JsonMember is still incomplete when JsonObject is
// defined. Copying the index along with the members is correct because it holds positions, not
// pointers.
JsonObject::JsonObject() = default;
JsonObject::JsonObject(const JsonObject& other) = default;
JsonObject::JsonObject(JsonObject&& other) noexcept = default;
JsonObject& JsonObject::operator=(const JsonObject& other) = default;
JsonObject& JsonObject::operator=(JsonObject&& other) noexcept = default;
JsonObject::~JsonObject() = default;

std::size_t JsonObject::Size() const
{
    return _members.size();
}

bool JsonObject::Empty() const
{
    return _members.empty();
}

const JsonValue* JsonObject::Find(std::string_view name) const
{
    // The other overload changes nothing itself; it is non-const just for the pointer it returns.
    return const_cast<JsonObject*>(this)->Find(name);
}

JsonValue* JsonObject::Find(std::string_view name)
{
    // A filled index covers all members, so a miss in it is final. Objects of up to IndexThreshold
    // members have an empty index and are scanned. The pointer returned goes into _members, so
    // adding or removing members can invalidate it.
    if (!_index.empty())
    {
        auto found = _index.find(std::string(name));
        return found == _index.end() ? nullptr : &_members[found->second].Value;
    }
    for (JsonMember& member : _members)
        if (member.Name == name)
            return &member.Value;
    return nullptr;
}

// Taking the value by copy or move means a value from this same object may be passed in, even
// though push_back can reallocate the members. The returned reference holds until members are next
// added or removed.
JsonValue& JsonObject::Set(std::string name, JsonValue value)
{
    if (JsonValue* existing = Find(name))
    {
        *existing = std::move(value);
        return *existing;
    }
    // Must come before the push_back: it needs the name before it is moved away, and the size is
    // then the new member's position.
    if (!_index.empty())
        _index.emplace(name, _members.size());
    _members.push_back({std::move(name), std::move(value)});
    // The 17th member crosses the threshold and all 17 are indexed at once; later ones are added
    // singly above.
    if (_index.empty() && _members.size() > IndexThreshold)
        Reindex();
    return _members.back().Value;
}

// A missing name is inserted, so even a mere read through this can grow the object; Find leaves it
// unchanged.
JsonValue& JsonObject::operator[](std::string_view name)
{
    if (JsonValue* existing = Find(name))
        return *existing;
    return Set(std::string(name), JsonValue());
}

bool JsonObject::Remove(std::string_view name)
{
    for (std::size_t i = 0; i < _members.size(); ++i)
        if (_members[i].Name == name)
        {
            _members.erase(_members.begin() + static_cast<std::ptrdiff_t>(i));
            // Members behind the erased one have moved down by one, so their stored positions are
            // stale. The rebuild also drops the index when 16 or fewer members are left.
            Reindex();
            return true;
        }
    return false;
}

void JsonObject::Reindex()
{
    _index.clear();
    if (_members.size() <= IndexThreshold)
        return;
    for (std::size_t i = 0; i < _members.size(); ++i)
        _index.emplace(_members[i].Name, i);
}

const JsonMember& JsonObject::At(std::size_t index) const
{
    if (index >= _members.size())
        throw IndexOutOfRangeError(fmt::format("Member index {} is outside an object of {}.", index, _members.size()));
    return _members[index];
}

const JsonMember* JsonObject::begin() const
{
    // Iteration is over plain pointers into the vector, so members must not be added or removed
    // during a loop.
    return _members.data();
}

const JsonMember* JsonObject::end() const
{
    return _members.data() + _members.size();
}

bool operator==(const JsonObject& a, const JsonObject& b)
{
    // Order counts: {"a":1,"b":2} and {"b":2,"a":1} are not equal. The index is derived from the
    // members and is left out.
    return a._members == b._members;
}

JsonValue::JsonValue(float value)
{
    if (!std::isfinite(value))
    {
        _value = static_cast<double>(value);
        return;
    }
    char buffer[32];
    // format_to_n adds no terminator, so written.out marks the end for from_chars. For 3.3f the
    // text "3.3" is read back as the double 3.3, where a plain cast would show the float's
    // rounding error.
    auto written = fmt::format_to_n(buffer, sizeof buffer, "{}", value);
    double shortest = 0.0;
    std::from_chars(buffer, written.out, shortest);
    _value = shortest;
}

JsonValue::JsonValue(std::string value)
    : _value(std::move(value))
{}

JsonValue::JsonValue(std::string_view value)
    : _value(std::string(value))
{}

// The pointer must be non-null and zero-terminated; a literal nullptr picks the null constructor
// instead.
JsonValue::JsonValue(const char* value)
    : _value(std::string(value))
{}

JsonValue::JsonValue(JsonArray value)
    : _value(std::move(value))
{}

JsonValue::JsonValue(JsonObject value)
    : _value(std::move(value))
{}

JsonValue JsonValue::Parse(std::string_view text, int maxDepth)
{
    return Parser(text, maxDepth).ParseDocument();
}

bool JsonValue::AsBool() const
{
    if (const bool* value = std::get_if<bool>(&_value))
        return *value;
    ThrowWrongKind("a boolean", *this);
}

std::int64_t JsonValue::AsInt64() const
{
    switch (Type())
    {
    case JsonType::Int: return std::get<std::int64_t>(_value);
    // The constructors store a UInt just for values above INT64_MAX, so none of them can fit.
    case JsonType::UInt: break;
    case JsonType::Double:
    {
        double value = std::get<double>(_value);
        // The upper bound is exclusive because 2^63 is a double but one more than INT64_MAX;
        // casting it would be undefined. 3.0 gives 3, while 3.5 fails the trunc test, as NaN does,
        // and infinity fails the range test.
        if (value == std::trunc(value) && value >= -0x1p63 && value < 0x1p63)
            return static_cast<std::int64_t>(value);
        break;
    }
    default: ThrowWrongKind("an integer", *this);
    }
    throw FormatError(fmt::format("The number {} is not a 64-bit integer.", ToText()));
}

std::uint64_t JsonValue::AsUInt64() const
{
    switch (Type())
    {
    case JsonType::Int:
        if (std::int64_t value = std::get<std::int64_t>(_value); value >= 0)
            return static_cast<std::uint64_t>(value);
        break;
    case JsonType::UInt: return std::get<std::uint64_t>(_value);
    case JsonType::Double:
    {
        double value = std::get<double>(_value);
        if (value == std::trunc(value) && value >= 0.0 && value < 0x1p64)
            return static_cast<std::uint64_t>(value);
        break;
    }
    default: ThrowWrongKind("an integer", *this);
    }
    throw FormatError(fmt::format("The number {} is not an unsigned 64-bit integer.", ToText()));
}

// Integers beyond 2^53 may be rounded: 9007199254740993 reads as 9007199254740992. Use the integer
// reads where exactness matters.
double JsonValue::AsDouble() const
{
    switch (Type())
    {
    case JsonType::Int: return static_cast<double>(std::get<std::int64_t>(_value));
    case JsonType::UInt: return static_cast<double>(std::get<std::uint64_t>(_value));
    case JsonType::Double: return std::get<double>(_value);
    default: ThrowWrongKind("a number", *this);
    }
}

const std::string& JsonValue::AsString() const
{
    if (const std::string* value = std::get_if<std::string>(&_value))
        return *value;
    ThrowWrongKind("a string", *this);
}

const JsonArray& JsonValue::AsArray() const
{
    if (const JsonArray* value = std::get_if<JsonArray>(&_value))
        return *value;
    ThrowWrongKind("an array", *this);
}

JsonArray& JsonValue::AsArray()
{
    if (JsonArray* value = std::get_if<JsonArray>(&_value))
        return *value;
    ThrowWrongKind("an array", *this);
}

const JsonObject& JsonValue::AsObject() const
{
    if (const JsonObject* value = std::get_if<JsonObject>(&_value))
        return *value;
    ThrowWrongKind("an object", *this);
}

JsonObject& JsonValue::AsObject()
{
    if (JsonObject* value = std::get_if<JsonObject>(&_value))
        return *value;
    ThrowWrongKind("an object", *this);
}

const JsonValue* JsonValue::Find(std::string_view name) const
{
    const JsonObject* object = std::get_if<JsonObject>(&_value);
    return object ? object->Find(name) : nullptr;
}

JsonValue& JsonValue::operator[](std::string_view name)
{
    // Lets nested objects be built by plain assignment, as in value["a"]["b"] = 1 on a null value:
    // the missing "a" is added as null and then becomes an object in turn. Kinds other than null
    // and object throw in AsObject.
    if (IsNull())
        _value = JsonObject();
    return AsObject()[name];
}

void JsonValue::Add(JsonValue value)
{
    if (IsNull())
        _value = JsonArray();
    AsArray().push_back(std::move(value));
}

std::size_t JsonValue::Size() const
{
    if (const JsonArray* items = std::get_if<JsonArray>(&_value))
        return items->size();
    if (const JsonObject* members = std::get_if<JsonObject>(&_value))
        return members->Size();
    return 0;
}

std::string JsonValue::ToText() const
{
    std::string out;
    Writer(out, false).Write(*this, 0);
    return out;
}

std::string JsonValue::ToPrettyText() const
{
    std::string out;
    Writer(out, true).Write(*this, 0);
    return out;
}

std::string_view JsonValue::TypeName(JsonType type)
{
    // The type is the variant's index cast to JsonType, so the enumerators must keep the order of
    // the variant's alternatives. Int and UInt share a name because the split is a matter of
    // storage.
    switch (type)
    {
    case JsonType::Null: return "null";
    case JsonType::Bool: return "a boolean";
    case JsonType::Int:
    case JsonType::UInt: return "an integer";
    case JsonType::Double: return "a number";
    case JsonType::String: return "a string";
    case JsonType::Array: return "an array";
    case JsonType::Object: return "an object";
    }
    return "an unknown value";
}

} // namespace Engine
