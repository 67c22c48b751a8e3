#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

#include <tsl/ordered_map.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class DataFolder;

using RemoteValues = std::vector<std::pair<std::string, std::string>>;

// Switches that operations can change without a new build. Values are texts: the defaults given by
// the game until fetched values are activated, then the fetched ones where they have the key. A
// fetch always asks the source afresh; what it brings takes effect only at Activate.
class IRemoteSettings
{
public:
    virtual ~IRemoteSettings() = default;

    virtual void SetDefaults(RemoteValues defaults) = 0;
    // Fails when the source cannot be read; ends as cancelled when the token is.
    virtual Task<> FetchAsync(CancellationToken cancellation = {}) = 0;
    // Makes the last fetched values current; false when nothing was fetched since the last time.
    virtual bool Activate() = 0;
    // The current value, or empty text when neither a fetched value nor a default has the key.
    virtual std::string GetString(std::string_view key) const = 0;
    // "true" and "1" are true, anything else false.
    virtual bool GetBool(std::string_view key) const = 0;
};

// Keeps the defaults, the fetched and the active values; the forms below differ in where a fetch
// looks.
class RemoteSettingsBase : public IRemoteSettings
{
public:
    void SetDefaults(RemoteValues defaults) override;
    bool Activate() override;
    std::string GetString(std::string_view key) const override;
    bool GetBool(std::string_view key) const override;

protected:
    void Fetched(RemoteValues values);

private:
    using Values = tsl::ordered_map<std::string, std::string>;

    Values _defaults;
    Values _active;
    std::optional<Values> _fetched;
};

// The desktop has no remote configuration service: a fetch reads the JSON object in the file
// "remote-settings.json" of the data folder, whose members (texts, switches or numbers) stand for the
// remote values. Without the file there are none, and the defaults stay. A file that is not such an
// object is set aside and fails the fetch.
class LocalRemoteSettings final : public RemoteSettingsBase
{
public:
    static constexpr const char* FileName = "remote-settings.json";

    explicit LocalRemoteSettings(DataFolder& folder);

    Task<> FetchAsync(CancellationToken cancellation = {}) override;

private:
    DataFolder& _folder;
};

// For tests and scripted runs: the script sets the remote values and decides how each fetch ends.
class ScriptedRemoteSettings final : public RemoteSettingsBase
{
public:
    enum class FetchBehaviour
    {
        Succeed,
        Fail,
        // The fetch waits until CompleteFetches or FailFetches.
        Wait,
    };

    Task<> FetchAsync(CancellationToken cancellation = {}) override;

    void SetRemoteValues(RemoteValues values) { _remote = std::move(values); }
    void SetFetchBehaviour(FetchBehaviour behaviour) { _behaviour = behaviour; }
    // Ends the waiting fetches with the remote values as they are now.
    void CompleteFetches();
    void FailFetches();
    int FetchCount() const { return _fetchCount; }

private:
    struct Waiting;

    RemoteValues _remote;
    FetchBehaviour _behaviour = FetchBehaviour::Succeed;
    std::vector<std::shared_ptr<Waiting>> _waiting;
    int _fetchCount = 0;
};

} // namespace Engine
