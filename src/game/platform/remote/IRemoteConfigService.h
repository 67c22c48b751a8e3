#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <string>

namespace Quellmark {

enum class RemoteConfigFetchResult : std::int32_t
{
    Success = 0,
    // Every attempt failed or ran out of time; start-up asks the player to try again.
    TransientFailure = 1,
    // The device has no remote configuration service; the built-in values hold.
    Unavailable = 2,
};

// The switches that operations set from afar: where the server is, maintenance, the Ark mode's
// closure and how purchases are reported. Every read is valid before, during and without a fetch.
class IRemoteConfigService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IRemoteConfigService> Declared{"Quellmark",
                                                                                      "IRemoteConfigService"};

    virtual ~IRemoteConfigService() = default;

    virtual Engine::Task<RemoteConfigFetchResult> FetchAndActivateAsync(Engine::CancellationToken cancellation) = 0;
    // The live server's base address.
    virtual std::string ServerBaseUrl() const = 0;
    virtual bool IsMaintenance() const = 0;
    virtual std::string MaintenanceMessage() const = 0;
    virtual bool IosCouponEnabled() const = 0;
    virtual bool SendIapLogForAttribution() const = 0;
    virtual bool ArkForceClose() const = 0;
};

} // namespace Quellmark
