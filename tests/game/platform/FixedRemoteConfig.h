#pragma once

#include "game/platform/remote/IRemoteConfigService.h"

namespace Testing {

// Remote settings fetched at once with every default, but whether purchases are reported for attribution.
class FixedRemoteConfig final : public Quellmark::IRemoteConfigService
{
public:
    bool SendIap = false;

    Engine::Task<Quellmark::RemoteConfigFetchResult> FetchAndActivateAsync(Engine::CancellationToken) override
    {
        co_return Quellmark::RemoteConfigFetchResult::Success;
    }
    std::string ServerBaseUrl() const override { return {}; }
    bool IsMaintenance() const override { return false; }
    std::string MaintenanceMessage() const override { return {}; }
    bool IosCouponEnabled() const override { return true; }
    bool SendIapLogForAttribution() const override { return SendIap; }
    bool ArkForceClose() const override { return false; }
};

} // namespace Testing
