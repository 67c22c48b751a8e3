#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

class DataFolder;
struct KitValue;

// Named values in order, and lists, as the analytics and attribution calls carry them.
using KitFields = std::vector<std::pair<std::string, KitValue>>;
using KitList = std::vector<KitValue>;

struct KitValue
{
    std::variant<std::monostate, bool, std::int64_t, double, std::string, KitFields, KitList> Value;

    KitValue() = default;
    KitValue(bool value)
        : Value(value)
    {}
    KitValue(std::int32_t value)
        : Value(std::int64_t{value})
    {}
    KitValue(std::int64_t value)
        : Value(value)
    {}
    KitValue(double value)
        : Value(value)
    {}
    KitValue(std::string value)
        : Value(std::move(value))
    {}
    KitValue(const char* value)
        : Value(std::string(value))
    {}
    KitValue(KitFields value)
        : Value(std::move(value))
    {}
    KitValue(KitList value)
        : Value(std::move(value))
    {}

    bool operator==(const KitValue&) const = default;
};

// One call made to a kit: which kit, which call, and what it was given.
struct KitCall
{
    std::string Kit;
    std::string Call;
    KitFields Arguments;

    bool operator==(const KitCall&) const = default;
};

// Where the kits put what they are told. Nothing that the kits record leaves this machine.
class IKitSink
{
public:
    virtual ~IKitSink() = default;
    virtual void Record(const KitCall& call) = 0;
};

// One JSON object a line, appended to a file of the data folder. When the file passes its size
// limit it moves to a ".1" file, replacing the one before, so two files at most are kept.
class JsonLinesKitSink final : public IKitSink
{
public:
    static constexpr std::size_t DefaultSizeLimit = 4 * 1024 * 1024;

    JsonLinesKitSink(DataFolder& folder, std::string fileName, std::size_t sizeLimit = DefaultSizeLimit);

    void Record(const KitCall& call) override;

private:
    DataFolder& _folder;
    std::string _fileName;
    std::size_t _sizeLimit;
};

// Keeps the calls for a test or a scripted run to look at.
class MemoryKitSink final : public IKitSink
{
public:
    void Record(const KitCall& call) override { _calls.push_back(call); }

    const std::vector<KitCall>& Calls() const { return _calls; }
    void Clear() { _calls.clear(); }

private:
    std::vector<KitCall> _calls;
};

// The app analytics kit: named events with parameters, a user id and user properties.
class IAnalyticsKit
{
public:
    virtual ~IAnalyticsKit() = default;
    virtual void LogEvent(std::string_view name, const KitFields& parameters) = 0;
    // An empty id clears it.
    virtual void SetUserId(std::string_view userId) = 0;
    // No value removes the property.
    virtual void SetUserProperty(std::string_view name, std::optional<std::string_view> value) = 0;
};

// Crash reporting: switched on once at start-up, told who the player is.
class ICrashKit
{
public:
    virtual ~ICrashKit() = default;
    virtual void Enable() = 0;
    virtual void SetUserId(std::string_view userId) = 0;
};

// The attribution kit: where players come from and what they spend. Events carry a category and
// two sets of attributes, those the kit understands and the game's own.
class IAttributionKit
{
public:
    virtual ~IAttributionKit() = default;
    virtual void Start() = 0;
    virtual void TrackEvent(std::string_view category, const KitFields& semanticAttributes,
                            const KitFields& customAttributes) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    virtual void SetUserAttribute(std::string_view name, std::optional<std::string_view> value) = 0;
};

// The three kits record into a sink; the first record of each names the kit's configured id.
class AnalyticsKit final : public IAnalyticsKit
{
public:
    AnalyticsKit(IKitSink& sink, std::string kitId);

    void LogEvent(std::string_view name, const KitFields& parameters) override;
    void SetUserId(std::string_view userId) override;
    void SetUserProperty(std::string_view name, std::optional<std::string_view> value) override;

private:
    IKitSink& _sink;
};

class CrashKit final : public ICrashKit
{
public:
    CrashKit(IKitSink& sink, std::string kitId);

    void Enable() override;
    void SetUserId(std::string_view userId) override;

private:
    IKitSink& _sink;
};

class AttributionKit final : public IAttributionKit
{
public:
    AttributionKit(IKitSink& sink, std::string kitId);

    void Start() override;
    void TrackEvent(std::string_view category, const KitFields& semanticAttributes,
                    const KitFields& customAttributes) override;
    void SetUserId(std::string_view userId) override;
    void SetUserAttribute(std::string_view name, std::optional<std::string_view> value) override;

private:
    IKitSink& _sink;
};

} // namespace Engine
