/*
 * Serves the remote switches and server addresses from one shared Values record, so a read never
 * waits for the network. The constructor seeds the record with the built-in addresses;
 * FetchAndActivateAsync then runs up to three attempts, each declaring the defaults, fetching,
 * activating and overwriting the record through Load. An attempt holds the record only weakly, so
 * one that outlasts its time limit can still update a living service. An attempt whose fetch fails
 * leaves the record as it was.
 */
#include "game/platform/remote/RemoteConfigService.h"

#include "engine/async/Combinators.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/device/RemoteSettings.h"
#include "game/platform/localization/BootLocalization.h"
#include "game/server/ServerConfig.h"

#include <algorithm>
#include <cctype>

namespace Quellmark {

// The initial switches repeat what DefaultsOf declares, so that reads before a fetch agree with
// the declared defaults; change both together.
struct RemoteConfigService::Values
{
    std::string DevServerUrl;
    std::string LiveServerUrl;
    bool IsMaintenance = false;
    std::string MaintenanceMessage{DefaultMaintenanceMessage};
    bool IosCouponEnabled = true;
    bool SendIapLogForAttribution = false;
    bool ArkForceClose = false;
};

namespace {

enum class RunOutcome
{
    Loaded,
    Failed,
    Cancelled,
};

// True for an empty string too, since all_of holds over no characters. The unsigned char parameter
// keeps bytes above 127, as in UTF-8 Korean text, within the range std::isspace accepts.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The attribution switch is the one entry whose key comes from the defaults, so Load must read it
// through the same field.
Engine::RemoteValues DefaultsOf(const RemoteConfigDefaults& defaults)
{
    return {
        {std::string(RemoteConfigService::DevServerUrlKey), defaults.DevServerUrl},
        {std::string(RemoteConfigService::LiveServerUrlKey), defaults.LiveServerUrl},
        {std::string(RemoteConfigService::IsMaintenanceKey), "false"},
        {std::string(RemoteConfigService::MaintenanceMessageRemoteKey),
         std::string(RemoteConfigService::DefaultMaintenanceMessage)},
        {std::string(RemoteConfigService::IosCouponEnabledKey), "true"},
        {defaults.AttributionPurchaseKey, "false"},
        {std::string(RemoteConfigService::ArkForceCloseKey), "false"},
    };
}

void Load(const Engine::IRemoteSettings& remote, const RemoteConfigDefaults& defaults,
          RemoteConfigService::Values& values)
{
    values.DevServerUrl = remote.GetString(RemoteConfigService::DevServerUrlKey);
    values.LiveServerUrl = remote.GetString(RemoteConfigService::LiveServerUrlKey);
    values.MaintenanceMessage = remote.GetString(RemoteConfigService::MaintenanceMessageRemoteKey);
    values.IsMaintenance = remote.GetBool(RemoteConfigService::IsMaintenanceKey);
    values.IosCouponEnabled = remote.GetBool(RemoteConfigService::IosCouponEnabledKey);
    values.SendIapLogForAttribution = remote.GetBool(defaults.AttributionPurchaseKey);
    values.ArkForceClose = remote.GetBool(RemoteConfigService::ArkForceCloseKey);

    if (IsBlank(values.DevServerUrl))
        values.DevServerUrl = defaults.DevServerUrl;
    if (IsBlank(values.LiveServerUrl))
        values.LiveServerUrl = defaults.LiveServerUrl;
    // An empty message becomes the built-in one, which MaintenanceMessage() then recognises by
    // comparison and shows in the player's language.
    if (values.MaintenanceMessage.empty())
        values.MaintenanceMessage = RemoteConfigService::DefaultMaintenanceMessage;
}

// One fetch, activation and load. It owns what it touches, so that it may finish after the service
// has stopped waiting for it, or is gone; its failures end here, as an outcome.
Engine::Task<RunOutcome> FetchActivateLoadAsync(Engine::IRemoteSettings* remote,
                                                std::shared_ptr<const RemoteConfigDefaults> defaults,
                                                std::weak_ptr<RemoteConfigService::Values> values)
{
    try
    {
        remote->SetDefaults(DefaultsOf(*defaults));
        co_await remote->FetchAsync();
        remote->Activate();
        // The lock fails once the service is destroyed; the values are then dropped, yet the run
        // still ends as Loaded.
        if (auto target = values.lock())
            Load(*remote, *defaults, *target);
        co_return RunOutcome::Loaded;
    }
    catch (const Engine::CancelledError&)
    {
        co_return RunOutcome::Cancelled;
    }
    catch (const std::exception&)
    {
        co_return RunOutcome::Failed;
    }
}

} // namespace

RemoteConfigService::RemoteConfigService(Engine::IRemoteSettings* remoteSettings, RemoteConfigDefaults defaults)
    : _remoteSettings(remoteSettings)
    , _defaults(std::make_shared<const RemoteConfigDefaults>(std::move(defaults)))
    , _values(std::make_shared<Values>())
{
    // Values has no address of its own, so without these copies ServerBaseUrl() would be empty
    // until a fetch loads.
    _values->DevServerUrl = _defaults->DevServerUrl;
    _values->LiveServerUrl = _defaults->LiveServerUrl;
}

RemoteConfigService::~RemoteConfigService() = default;

Engine::Task<RemoteConfigFetchResult> RemoteConfigService::FetchAndActivateAsync(Engine::CancellationToken cancellation)
{
    cancellation.ThrowIfCancellationRequested();
    if (_remoteSettings == nullptr)
        co_return RemoteConfigFetchResult::Unavailable;

    // FetchRetryCount counts the tries after the first: attempts 0, 1 and 2 run, so three 8-second
    // limits and two 1-second pauses add up to about 26 seconds at worst.
    for (int attempt = 0; attempt <= FetchRetryCount; ++attempt)
    {
        cancellation.ThrowIfCancellationRequested();
        auto run = FetchActivateLoadAsync(_remoteSettings, _defaults, _values);
        // False means the limit passed first; the run is left in flight and may overlap the next
        // attempt.
        if (co_await Engine::WithTimeLimit(run, FetchTimeoutSeconds))
        {
            const RunOutcome outcome = co_await run;
            if (outcome == RunOutcome::Loaded)
                co_return RemoteConfigFetchResult::Success;
            // Cancellation ends the whole call, whereas Failed goes on to the pause and the next
            // attempt.
            if (outcome == RunOutcome::Cancelled)
                throw Engine::CancelledError();
        }
        if (attempt < FetchRetryCount)
            co_await Engine::RealDelay(FetchRetryDelaySeconds, cancellation);
    }
    co_return RemoteConfigFetchResult::TransientFailure;
}

std::string RemoteConfigService::ServerBaseUrl() const
{
    return _values->LiveServerUrl;
}

bool RemoteConfigService::IsMaintenance() const
{
    return _values->IsMaintenance;
}

std::string RemoteConfigService::MaintenanceMessage() const
{
    // The built-in message is shown in the player's language; one written by operations stands as is.
    if (_values->MaintenanceMessage == DefaultMaintenanceMessage)
        return BootLocalization::Resolve(MaintenanceMessageKey, DefaultMaintenanceMessage);
    return _values->MaintenanceMessage;
}

bool RemoteConfigService::IosCouponEnabled() const
{
    return _values->IosCouponEnabled;
}

bool RemoteConfigService::SendIapLogForAttribution() const
{
    return _values->SendIapLogForAttribution;
}

bool RemoteConfigService::ArkForceClose() const
{
    return _values->ArkForceClose;
}

// The local address has no remote key, so a fetch never changes it. Any environment other than Dev
// and Local gets the live address.
std::string RemoteConfigService::GetServerBaseUrl(Server::ServerEnvironmentType environment) const
{
    switch (environment)
    {
    case Server::ServerEnvironmentType::Dev: return _values->DevServerUrl;
    case Server::ServerEnvironmentType::Local: return _defaults->LocalServerUrl;
    default: return _values->LiveServerUrl;
    }
}

} // namespace Quellmark
