#include "game/core/KitStartup.h"

#include "engine/device/Kits.h"
#include "framework/services/MainInstaller.h"
#include "game/platform/DevLog.h"
#include "game/platform/analytics/AnalyticsProviders.h"
#include "game/platform/analytics/IAnalyticsService.h"
#include "game/platform/remote/RemoteConfigService.h"

namespace Quellmark::Core {

using Tavrik::Services::MainInstaller;

// The kits join once start-up is done, so that none of its steps waits on them. They miss the events
// before, but the service hands each the user id and properties it already holds.
void StartAnalyticsKits(const GameEnvironment& environment)
{
    auto analytics = MainInstaller::TryResolve<IAnalyticsService>();
    if (!analytics || !*analytics)
        return;
    if (environment.AnalyticsKit && environment.CrashKit)
        try
        {
            environment.CrashKit->Enable();
            (*analytics)
                ->RegisterProvider(
                    std::make_shared<SdkAnalyticsProvider>(*environment.AnalyticsKit, *environment.CrashKit));
        }
        catch (const std::exception& failure)
        {
            DevLog::LogWarning(std::string("[Analytics] The analytics kit did not start: ") + failure.what());
        }
    else
        DevLog::Log("[Analytics] No analytics kit on this machine.");

    auto remoteConfig = MainInstaller::TryResolve<IRemoteConfigService>();
    if (environment.AttributionKit && remoteConfig && *remoteConfig)
        try
        {
            environment.AttributionKit->Start();
            (*analytics)
                ->RegisterProvider(
                    std::make_shared<AttributionAnalyticsProvider>(*environment.AttributionKit, **remoteConfig));
        }
        catch (const std::exception& failure)
        {
            DevLog::LogWarning(std::string("[Analytics] The attribution kit did not start: ") + failure.what());
        }
    else
        DevLog::Log("[Analytics] No attribution kit on this machine.");
}

} // namespace Quellmark::Core
