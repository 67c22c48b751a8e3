/*
 * Serves remote values in two steps: a fetch stages a complete set, and Activate makes that set
 * the one that lookups see, with defaults behind it. Until Activate is called, a finished fetch
 * changes no lookup. The local form fetches from a JSON file and returns tasks that are already
 * completed. The scripted form succeeds, fails or waits as told, and waiting fetches end by
 * cancellation or by an explicit complete or fail call.
 */
#include "engine/device/RemoteSettings.h"

#include "engine/async/CompletionSource.h"
#include "engine/core/Error.h"
#include "engine/device/DataFolder.h"

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

Task<> Failed(std::exception_ptr failure)
{
    CompletionSource<> source;
    source.TrySetException(std::move(failure));
    return source.Task();
}

Task<> Cancelled()
{
    CompletionSource<> source;
    source.TrySetCancelled();
    return source.Task();
}

Task<> Done()
{
    CompletionSource<> source;
    source.TrySetResult();
    return source.Task();
}

// Empty when the text is not an object of texts, switches and numbers.
std::optional<RemoteValues> ParseRemoteValues(const std::string& text)
{
    Json object = Json::parse(text, nullptr, false);
    if (!object.is_object())
        return std::nullopt;
    RemoteValues values;
    for (const auto& [key, value] : object.items())
    {
        // Values are all kept as text. Strings are taken without their quotes, and the rest in
        // JSON form, so true becomes "true" and 1.5 becomes "1.5".
        if (value.is_string())
            values.emplace_back(key, value.get<std::string>());
        else if (value.is_boolean() || value.is_number())
            values.emplace_back(key, value.dump());
        else
            return std::nullopt;
    }
    return values;
}

} // namespace

// Merges into the existing defaults: a repeated key is overwritten and the others stay.
void RemoteSettingsBase::SetDefaults(RemoteValues defaults)
{
    for (auto& [key, value] : defaults)
        _defaults[key] = std::move(value);
}

bool RemoteSettingsBase::Activate()
{
    if (!_fetched)
        return false;
    // Replaces the active set whole, so a key missing from the new set falls back to its default,
    // not to its former active value. The reset is needed because a moved-from optional still
    // holds a value, and a second Activate would then succeed with it.
    _active = std::move(*_fetched);
    _fetched.reset();
    return true;
}

std::string RemoteSettingsBase::GetString(std::string_view key) const
{
    std::string name(key);
    if (auto found = _active.find(name); found != _active.end())
        return found->second;
    if (auto found = _defaults.find(name); found != _defaults.end())
        return found->second;
    return {};
}

bool RemoteSettingsBase::GetBool(std::string_view key) const
{
    // The match is exact: "True", "yes" and a missing key all give false.
    std::string value = GetString(key);
    return value == "true" || value == "1";
}

void RemoteSettingsBase::Fetched(RemoteValues values)
{
    Values fetched;
    for (auto& [key, value] : values)
        fetched[key] = std::move(value);
    // Overwrites a staged set that was never activated.
    _fetched = std::move(fetched);
}

LocalRemoteSettings::LocalRemoteSettings(DataFolder& folder)
    : _folder(folder)
{}

Task<> LocalRemoteSettings::FetchAsync(CancellationToken cancellation)
{
    if (cancellation.IsCancellationRequested())
        return Cancelled();
    try
    {
        std::optional<std::string> text = _folder.Read(FileName);
        if (!text)
        {
            // A missing file counts as a successful fetch of nothing. Activating it empties the
            // active set and leaves the defaults showing.
            Fetched({});
            return Done();
        }
        std::optional<RemoteValues> values = ParseRemoteValues(*text);
        if (!values)
        {
            _folder.SetAside(FileName, "not an object of remote values");
            throw FormatError("The remote settings file is not an object of texts, switches and numbers");
        }
        Fetched(std::move(*values));
        return Done();
    }
    catch (const Error&)
    {
        // Hands the error to the caller through the task, with its thrown type kept.
        return Failed(std::current_exception());
    }
}

struct ScriptedRemoteSettings::Waiting
{
    CompletionSource<> Source;
    CancellationRegistration Registration;
};

Task<> ScriptedRemoteSettings::FetchAsync(CancellationToken cancellation)
{
    // Counts requests that arrive already cancelled, too.
    ++_fetchCount;
    if (cancellation.IsCancellationRequested())
        return Cancelled();
    switch (_behaviour)
    {
    case FetchBehaviour::Succeed: Fetched(_remote); return Done();
    case FetchBehaviour::Fail:
        return Failed(std::make_exception_ptr(Error("The remote settings could not be fetched")));
    case FetchBehaviour::Wait: break;
    }
    auto waiting = std::make_shared<Waiting>();
    // The registration is stored inside the fetch, so its callback holds a weak pointer to avoid
    // keeping that fetch alive. Once the fetch is gone, a cancellation does nothing.
    std::weak_ptr<Waiting> weak = waiting;
    waiting->Registration = cancellation.RegisterInternal([weak] {
        if (auto held = weak.lock())
            held->Source.TrySetCancelled();
    });
    _waiting.push_back(waiting);
    return waiting->Source.Task();
}

void ScriptedRemoteSettings::CompleteFetches()
{
    // The list is taken over first, so a fetch started while these complete joins a fresh list
    // rather than the one being walked.
    auto waiting = std::move(_waiting);
    _waiting.clear();
    for (const auto& fetch : waiting)
        if (!fetch->Source.IsCompleted())
        {
            // Values are staged before the result is set, so whoever awaits the task can activate
            // them at once. A cancelled fetch is skipped and stages nothing.
            Fetched(_remote);
            fetch->Source.TrySetResult();
        }
}

void ScriptedRemoteSettings::FailFetches()
{
    auto waiting = std::move(_waiting);
    _waiting.clear();
    // Nothing is staged here, so values from an earlier fetch can still be activated.
    for (const auto& fetch : waiting)
        fetch->Source.TrySetException(std::make_exception_ptr(Error("The remote settings could not be fetched")));
}

} // namespace Engine
