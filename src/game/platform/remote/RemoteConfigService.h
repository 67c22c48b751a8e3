#pragma once

#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/remote/IRemoteConfigService.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class IRemoteSettings;
}

namespace Quellmark {

namespace Server {
enum class ServerEnvironmentType : std::int32_t;
}

// The built-in values of the settings that have no fixed default: the server addresses and the key
// under which the attribution purchase switch is kept.
struct RemoteConfigDefaults
{
    std::string DevServerUrl;
    std::string LiveServerUrl;
    std::string LocalServerUrl;
    std::string AttributionPurchaseKey;
};

// Declares every remote key with its built-in value, fetches and activates the remote values within a
// time limit and a few retries, and keeps what it read in plain fields. A fetch that outlasts its
// limit is not stopped: when it does arrive, its values still take effect.
class RemoteConfigService final : public IRemoteConfigService
{
public:
    static constexpr double FetchTimeoutSeconds = 8.0;
    static constexpr int FetchRetryCount = 2;
    static constexpr double FetchRetryDelaySeconds = 1.0;
    static constexpr std::string_view DefaultMaintenanceMessage = "서버 점검 중입니다. 잠시 후 다시 시도해주세요.";
    static constexpr std::string_view MaintenanceMessageKey = LocalizationKeys::MaintenanceMessage;

    static constexpr std::string_view DevServerUrlKey = "dev_server_url";
    static constexpr std::string_view LiveServerUrlKey = "live_server_url";
    static constexpr std::string_view IsMaintenanceKey = "is_maintenance";
    static constexpr std::string_view MaintenanceMessageRemoteKey = "maintenance_message";
    static constexpr std::string_view IosCouponEnabledKey = "ios_coupon_enabled";
    static constexpr std::string_view ArkForceCloseKey = "ark_force_close";

    // Without remote settings (a device that has no such service) every fetch reports Unavailable.
    RemoteConfigService(Engine::IRemoteSettings* remoteSettings, RemoteConfigDefaults defaults);
    ~RemoteConfigService() override;

    Engine::Task<RemoteConfigFetchResult> FetchAndActivateAsync(Engine::CancellationToken cancellation) override;
    std::string ServerBaseUrl() const override;
    bool IsMaintenance() const override;
    std::string MaintenanceMessage() const override;
    bool IosCouponEnabled() const override;
    bool SendIapLogForAttribution() const override;
    bool ArkForceClose() const override;

    std::string GetServerBaseUrl(Server::ServerEnvironmentType environment) const;

    struct Values;

private:
    Engine::IRemoteSettings* _remoteSettings;
    std::shared_ptr<const RemoteConfigDefaults> _defaults;
    // Shared with a fetch that may finish after its time limit.
    std::shared_ptr<Values> _values;
};

} // namespace Quellmark
