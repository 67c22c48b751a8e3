/*
 * Converts single field values between C++ and JSON for records, and names, finds and reports on
 * the members that hold them. On writing, a Write function makes the value and AddMember stores it
 * under the name that the context's naming gives. On reading, FindMember looks up the same name
 * and a Read function checks and converts what it finds. A failure is thrown as a plain
 * FormatError or ArgumentError, and each enclosing level adds its own place by calling RethrowAt
 * from its catch block, so the final message carries the whole path.
 */
#include "engine/core/Record.h"

#include "engine/core/Color.h"
#include "engine/core/DateTime.h"
#include "engine/core/Error.h"
#include "engine/core/Utf8.h"
#include "engine/core/Vector3.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <exception>

namespace Engine::Detail {
namespace {

bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

char Lower(char c)
{
    return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

// CamelCase lowers only the first letter, so "HTTPServer" becomes "hTTPServer".
// CamelCaseAnyCaseRead lowers the leading run up to the capital that starts the next word, giving
// "httpServer", and turns "ID" into "id". Under any other naming the name is returned as declared.
std::string MemberName(std::string_view name, JsonNaming naming)
{
    std::string result(name);
    if (naming == JsonNaming::CamelCase && !result.empty())
        result[0] = Lower(result[0]);
    if (naming == JsonNaming::CamelCaseAnyCaseRead)
    {
        // The run of leading capitals is lowered, except a last one that begins a word.
        for (std::size_t i = 0; i < result.size() && IsUpper(result[i]); ++i)
        {
            // The first letter is exempt from this test, so "Name" still becomes "name"; in "XPos"
            // the loop stops at the "P", which a small letter follows, and gives "xPos".
            if (i > 0 && i + 1 < result.size() && result[i + 1] >= 'a' && result[i + 1] <= 'z')
                break;
            result[i] = Lower(result[i]);
        }
    }
    return result;
}

// A failure inside a record, with the path of fields and elements that leads to it.
class FieldError final : public FormatError
{
public:
    // The base is initialised before the members, so the message is formatted before path and
    // reason are moved from.
    FieldError(std::string path, std::string reason)
        : FormatError(fmt::format("Cannot read '{}': {}", path, reason))
        , _path(std::move(path))
        , _reason(std::move(reason))
    {}

    // Path and reason are kept apart from the message so that an outer level can lengthen the path
    // and build the message anew, instead of nesting one "Cannot read" in another.
    const std::string& Path() const { return _path; }
    const std::string& Reason() const { return _reason; }

private:
    std::string _path;
    std::string _reason;
};

// Must be called while an exception is being handled, since the bare throw below ends the program
// when there is none. For a bad "x" in element 2 of "points", the path grows from "x" to "[2].x"
// and then to "points[2].x". An exception of another type than those caught here passes through
// unchanged.
[[noreturn]] void RethrowWithPrefix(const std::string& prefix)
{
    try
    {
        throw;
    }
    catch (const FieldError& inner)
    {
        // FieldError derives from FormatError, so its handler has to stand first; otherwise the
        // inner path would end up inside the reason.
        std::string separator = inner.Path().starts_with('[') ? "" : ".";
        throw FieldError(prefix + separator + inner.Path(), inner.Reason());
    }
    catch (const FormatError& inner)
    {
        throw FieldError(prefix, inner.what());
    }
    catch (const ArgumentError& inner)
    {
        // A value that the field's type cannot take, such as ticks out of range.
        throw FieldError(prefix, inner.what());
    }
}

// Compared as doubles, because converting a double beyond the float range is undefined: 1e39 is
// refused here, before the cast. NaN is refused as well.
bool FitsFloat(double value)
{
    return std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Only these exact spellings, the ones NonFiniteText writes, are taken; for anything else the
// empty result sends the caller on to the ordinary number reading.
std::optional<double> NonFiniteFromText(const JsonValue& json)
{
    if (!json.IsString())
        return std::nullopt;
    const std::string& text = json.AsString();
    if (text == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity")
        return std::numeric_limits<double>::infinity();
    if (text == "-Infinity")
        return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

// Expects a value that is not finite: a finite one would come out as an infinity.
JsonValue NonFiniteText(double value)
{
    if (std::isnan(value))
        return JsonValue("NaN");
    return JsonValue(value > 0 ? "Infinity" : "-Infinity");
}

// An absent member gives current, which both vector readers pass as 0, so a missing component
// reads as zero. A bad one is rethrown with the component's name as its path.
float ReadVectorComponent(const JsonObject& object, std::string_view name, float current)
{
    const JsonValue* member = object.Find(name);
    if (!member)
        return current;
    try
    {
        return ReadFloat(*member);
    }
    catch (...)
    {
        RethrowAt(name);
    }
}

} // namespace

JsonValue WriteFloat(float value)
{
    // JSON has no NaN or infinity; their names keep them through a round trip.
    if (!std::isfinite(value))
        return NonFiniteText(value);
    return JsonValue(value);
}

JsonValue WriteDouble(double value)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    return JsonValue(value);
}

JsonValue WriteEnum(std::int64_t value, const EnumNameTable* names, FieldForm form)
{
    // Without a table, or for a value the table does not name, the number is written instead;
    // ReadEnum takes both forms.
    if (form == FieldForm::Name && names)
        if (auto name = names->NameOf(value))
            return JsonValue(*name);
    return JsonValue(value);
}

JsonValue WriteColor(const Color& value)
{
    return JsonValue(value.ToHex());
}

JsonValue WriteVector2(const Vector2& value)
{
    // The names are fixed small letters whatever the record's naming, and ReadVector2 looks up
    // exactly these.
    JsonObject members;
    members.Set("x", JsonValue(value.X));
    members.Set("y", JsonValue(value.Y));
    return JsonValue(std::move(members));
}

JsonValue WriteVector3(const Vector3& value)
{
    JsonObject members;
    members.Set("x", JsonValue(value.X));
    members.Set("y", JsonValue(value.Y));
    members.Set("z", JsonValue(value.Z));
    return JsonValue(std::move(members));
}

JsonValue WriteDateTime(const DateTime& value, FieldForm form)
{
    // The form is not stored with the value: ReadDateTime tells an integer from a text and tries
    // the text formats in turn.
    switch (form)
    {
    case FieldForm::Binary: return JsonValue(value.ToBinary());
    case FieldForm::Date: return JsonValue(value.ToString("yyyy-MM-dd"));
    case FieldForm::Month: return JsonValue(value.ToString("yyyy-MM"));
    default: return JsonValue(value.ToIsoString());
    }
}

std::string WriteIntegerKey(std::int64_t key)
{
    return fmt::format("{}", key);
}

std::string WriteUnsignedKey(std::uint64_t key)
{
    return fmt::format("{}", key);
}

bool ReadBool(const JsonValue& json)
{
    return json.AsBool();
}

std::int64_t ReadSigned(const JsonValue& json, std::int64_t min, std::int64_t max)
{
    std::int64_t value = json.AsInt64();
    // Both limits are inclusive, so a caller that passes its own type's limits can narrow the
    // result without loss: with 0 to 255, 255 passes and 256 throws.
    if (value < min || value > max)
        throw FormatError(fmt::format("The number {} is outside {} to {}.", value, min, max));
    return value;
}

std::uint64_t ReadUnsigned(const JsonValue& json, std::uint64_t max)
{
    std::uint64_t value = json.AsUInt64();
    if (value > max)
        throw FormatError(fmt::format("The number {} is outside 0 to {}.", value, max));
    return value;
}

float ReadFloat(const JsonValue& json)
{
    // Checked first, because the names are JSON strings and not numbers.
    if (auto special = NonFiniteFromText(json))
        return static_cast<float>(*special);
    double value = json.AsDouble();
    if (!FitsFloat(value))
        throw FormatError(fmt::format("The number {} is too large for a float.", json.ToText()));
    return static_cast<float>(value);
}

double ReadDouble(const JsonValue& json)
{
    if (auto special = NonFiniteFromText(json))
        return *special;
    return json.AsDouble();
}

const std::string& ReadString(const JsonValue& json)
{
    return json.AsString();
}

std::int64_t ReadEnum(const JsonValue& json, const EnumNameTable* names, std::int64_t min, std::int64_t max)
{
    if (json.IsString())
    {
        const std::string& text = json.AsString();
        // Names win over numbers. A text the table does not know, or any text when there is no
        // table, may still be a whole number, so "3" reads as 3. The range check below applies to
        // both.
        std::optional<std::int64_t> value = names ? names->ValueOf(text, false) : std::nullopt;
        if (!value)
            value = TryParseInt64(text);
        if (!value)
            throw FormatError(fmt::format("'{}' is not a name of the enumeration.", text));
        if (*value < min || *value > max)
            throw FormatError(fmt::format("The number {} is outside {} to {}.", *value, min, max));
        return *value;
    }
    return ReadSigned(json, min, max);
}

void ReadColor(const JsonValue& json, Color& value)
{
    // Never fails: a text that is no colour, or a value of another kind, reads as opaque white.
    if (json.IsString())
    {
        value = Color::TryParse(json.AsString()).value_or(Color::White());
        return;
    }
    if (!json.IsObject())
    {
        value = Color::White();
        return;
    }
    // Channels that the object does not mention keep the values of Color::Black().
    Color result = Color::Black();
    for (const JsonMember& member : json.AsObject())
    {
        // Channel names match in either case; if "r" and "R" are both present, the later one wins.
        std::string name = Utf8::ToLowerAscii(member.Name);
        float* channel = name == "r"   ? &result.R
                         : name == "g" ? &result.G
                         : name == "b" ? &result.B
                         : name == "a" ? &result.A
                                       : nullptr;
        if (!channel)
            continue;
        // With {"r": 1, "G": null}, red becomes 1 and green 0.
        if (member.Value.IsNull())
            *channel = 0.0f;
        else if (member.Value.IsNumber())
            *channel = static_cast<float>(member.Value.AsDouble());
        else if (member.Value.IsString())
        {
            const std::string& text = member.Value.AsString();
            // Unlike an unknown member or a nested value, a channel text that is not a number
            // makes the read throw.
            std::optional<float> parsed = TryParseFloat(text);
            if (!parsed)
                throw FormatError(fmt::format("'{}' is not a number for the colour channel {}.", text, name));
            *channel = *parsed;
        }
        // A nested value has no channel reading; it is passed over like an unknown member.
    }
    // Assigned only once every member has been read, so a throw leaves the caller's colour as it
    // was.
    value = result;
}

void ReadVector2(const JsonValue& json, Vector2& value)
{
    const JsonObject& members = ReadObject(json);
    // Filled apart from value, so a bad "y" does not leave the caller with a new X and an old Y.
    Vector2 result;
    result.X = ReadVectorComponent(members, "x", 0.0f);
    result.Y = ReadVectorComponent(members, "y", 0.0f);
    value = result;
}

void ReadVector3(const JsonValue& json, Vector3& value)
{
    const JsonObject& members = ReadObject(json);
    Vector3 result;
    result.X = ReadVectorComponent(members, "x", 0.0f);
    result.Y = ReadVectorComponent(members, "y", 0.0f);
    result.Z = ReadVectorComponent(members, "z", 0.0f);
    value = result;
}

void ReadDateTime(const JsonValue& json, DateTime& value)
{
    // An integer is taken as the form that FieldForm::Binary writes; everything else has to be
    // text.
    if (json.IsInteger())
    {
        value = DateTime::FromBinary(json.AsInt64());
        return;
    }
    const std::string& text = json.AsString();
    // An empty text is a moment that never happened.
    if (text.empty())
    {
        value = DateTime();
        return;
    }
    // The year-and-month format is tried only after the ISO parser has refused the text, and both
    // must fail before the read throws.
    if (auto parsed = DateTime::TryParseIso(text))
        value = *parsed;
    else if (auto month = DateTime::TryParseExact(text, "yyyy-MM"))
        value = *month;
    else
        throw FormatError(fmt::format("'{}' is not a date.", text));
}

std::int64_t ReadIntegerKey(std::string_view key, std::int64_t min, std::int64_t max)
{
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    // The whole key must be digits with an optional minus. from_chars skips no white space and
    // takes no plus, so " 12" and "+12" fail here, although TryParseInt64 accepts them. A number
    // beyond 64 bits is also reported by this message, not by the range one.
    if (error != std::errc() || end != key.data() + key.size() || key.empty())
        throw FormatError(fmt::format("The key '{}' is not an integer.", key));
    if (value < min || value > max)
        throw FormatError(fmt::format("The key {} is outside {} to {}.", value, min, max));
    return value;
}

std::uint64_t ReadUnsignedKey(std::string_view key, std::uint64_t max)
{
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    // For an unsigned type from_chars accepts no minus, so "-1" is refused instead of wrapping to
    // a huge number.
    if (error != std::errc() || end != key.data() + key.size() || key.empty())
        throw FormatError(fmt::format("The key '{}' is not an unsigned integer.", key));
    if (value > max)
        throw FormatError(fmt::format("The key {} is outside 0 to {}.", value, max));
    return value;
}

std::int64_t ReadEnumKey(std::string_view key, const EnumNameTable* names, std::int64_t min, std::int64_t max)
{
    // The same order as in ReadEnum: a name first, then a number.
    if (names)
        if (auto value = names->ValueOf(key, false))
            return *value;
    return ReadIntegerKey(key, min, max);
}

const JsonArray& ReadArray(const JsonValue& json)
{
    return json.AsArray();
}

const JsonObject& ReadObject(const JsonValue& json)
{
    return json.AsObject();
}

void AddMember(JsonObject& object, std::string_view name, JsonValue value, const WriteContext& context)
{
    // Null values are left out: an empty optional or pointer is written as an absent member.
    if (value.IsNull())
        return;
    // FindMember derives its name through MemberName too, so a record is found again under the
    // naming it was written with.
    object.Set(MemberName(name, context.Naming), std::move(value));
}

// Returns a pointer into object, valid only while that object lives unchanged, or null when the
// member is absent.
const JsonValue* FindMember(const JsonObject& object, std::string_view name, const ReadContext& context)
{
    if (context.Naming == JsonNaming::AsDeclared)
        return object.Find(name);
    const std::string expected = MemberName(name, context.Naming);
    // The exact name is tried before the loose search: for "UserName", an object with both
    // "USERNAME" and "userName" gives the latter, whatever their order.
    if (const JsonValue* exact = object.Find(expected))
        return exact;
    if (context.Naming == JsonNaming::CamelCaseAnyCaseRead)
        for (const JsonMember& member : object)
            if (Utf8::EqualsIgnoreCase(member.Name, name))
                return &member.Value;
    return nullptr;
}

void RethrowAt(std::string_view place)
{
    RethrowWithPrefix(std::string(place));
}

void RethrowAt(std::size_t index)
{
    // The opening bracket is what makes the next level out join this part without a dot, as in
    // "items[2]".
    RethrowWithPrefix(fmt::format("[{}]", index));
}

} // namespace Engine::Detail
