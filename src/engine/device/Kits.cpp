/*
 * Turns calls on the analytics, crash and attribution kits into KitCall records and hands them to
 * the sink that the kit was built with. Constructing a kit already records its "open" call, so the
 * sink must be ready by then and must outlive the kit. The JSON lines sink converts the nested
 * argument values recursively, moves a full file out of the way and then appends the record as one
 * line.
 */
#include "engine/device/Kits.h"

#include "engine/device/DataFolder.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <system_error>

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

// Declared ahead because fields contain values and values can contain fields, so the two overloads
// call each other.
Json ToJson(const KitValue& value);

Json ToJson(const KitFields& fields)
{
    // Starting from an explicit object makes empty fields come out as {} rather than null. A name
    // that occurs twice keeps its first position and takes the last value.
    Json object = Json::object();
    for (const auto& [name, value] : fields)
        object[name] = ToJson(value);
    return object;
}

Json ToJson(const KitValue& value)
{
    // One overload per alternative of the variant; a new alternative in KitValue needs one here
    // too, or the visit does not compile.
    struct Visitor
    {
        Json operator()(std::monostate) const { return nullptr; }
        Json operator()(bool held) const { return held; }
        Json operator()(std::int64_t held) const { return held; }
        Json operator()(double held) const { return held; }
        Json operator()(const std::string& held) const { return held; }
        Json operator()(const KitFields& held) const { return ToJson(held); }
        Json operator()(const KitList& held) const
        {
            Json array = Json::array();
            for (const auto& item : held)
                array.push_back(ToJson(item));
            return array;
        }
    };
    return std::visit(Visitor{}, value.Value);
}

// An absent value becomes the empty KitValue, which is written as null. That keeps it distinct
// from an empty text, which is written as "".
KitValue OptionalText(std::optional<std::string_view> value)
{
    return value ? KitValue(std::string(*value)) : KitValue();
}

KitCall Opened(std::string kit, std::string kitId)
{
    return {std::move(kit), "open", {{"kitId", std::move(kitId)}}};
}

} // namespace

JsonLinesKitSink::JsonLinesKitSink(DataFolder& folder, std::string fileName, std::size_t sizeLimit)
    : _folder(folder)
    , _fileName(std::move(fileName))
    , _sizeLimit(sizeLimit)
{}

void JsonLinesKitSink::Record(const KitCall& call)
{
    Json line = Json::object();
    line["kit"] = call.Kit;
    line["call"] = call.Call;
    // Calls without arguments, such as "enable" and "start", leave the key out altogether.
    if (!call.Arguments.empty())
        line["arguments"] = ToJson(call.Arguments);

    std::filesystem::path path = _folder.Resolve(_fileName);
    std::error_code error;
    // The size is taken before the append, so a file can end up over the limit by part of its last
    // line. With a limit of 100, a file of 99 bytes still takes a line, and the next call moves
    // it. A file that does not exist yet sets the error code and skips the move.
    auto size = std::filesystem::file_size(path, error);
    if (!error && size >= _sizeLimit)
    {
        std::filesystem::path older = path;
        older += ".1";
        // The error code overload does not throw: if the move fails, the line is still appended to
        // the current file.
        std::filesystem::rename(path, older, error);
    }
    // Text that is not UTF-8 is written with replacement characters rather than lost whole.
    _folder.Append(_fileName, line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n");
}

AnalyticsKit::AnalyticsKit(IKitSink& sink, std::string kitId)
    : _sink(sink)
{
    _sink.Record(Opened("analytics", std::move(kitId)));
}

void AnalyticsKit::LogEvent(std::string_view name, const KitFields& parameters)
{
    KitFields arguments = {{"name", std::string(name)}};
    // Empty parameters are left out of the record, unlike the attribute sets in TrackEvent, which
    // are recorded even when empty.
    if (!parameters.empty())
        arguments.emplace_back("parameters", parameters);
    _sink.Record({"analytics", "logEvent", std::move(arguments)});
}

void AnalyticsKit::SetUserId(std::string_view userId)
{
    _sink.Record({"analytics", "setUserId", {{"userId", std::string(userId)}}});
}

void AnalyticsKit::SetUserProperty(std::string_view name, std::optional<std::string_view> value)
{
    _sink.Record({"analytics", "setUserProperty", {{"name", std::string(name)}, {"value", OptionalText(value)}}});
}

CrashKit::CrashKit(IKitSink& sink, std::string kitId)
    : _sink(sink)
{
    _sink.Record(Opened("crash", std::move(kitId)));
}

void CrashKit::Enable()
{
    _sink.Record({"crash", "enable", {}});
}

void CrashKit::SetUserId(std::string_view userId)
{
    _sink.Record({"crash", "setUserId", {{"userId", std::string(userId)}}});
}

AttributionKit::AttributionKit(IKitSink& sink, std::string kitId)
    : _sink(sink)
{
    _sink.Record(Opened("attribution", std::move(kitId)));
}

void AttributionKit::Start()
{
    _sink.Record({"attribution", "start", {}});
}

void AttributionKit::TrackEvent(std::string_view category, const KitFields& semanticAttributes,
                                const KitFields& customAttributes)
{
    _sink.Record({"attribution",
                  "trackEvent",
                  {{"category", std::string(category)},
                   {"semanticAttributes", semanticAttributes},
                   {"customAttributes", customAttributes}}});
}

void AttributionKit::SetUserId(std::string_view userId)
{
    _sink.Record({"attribution", "setUserId", {{"userId", std::string(userId)}}});
}

void AttributionKit::SetUserAttribute(std::string_view name, std::optional<std::string_view> value)
{
    _sink.Record({"attribution", "setUserAttribute", {{"name", std::string(name)}, {"value", OptionalText(value)}}});
}

} // namespace Engine
