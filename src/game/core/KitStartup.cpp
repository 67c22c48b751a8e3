#include "game/core/KitStartup.h"

#include "engine/device/Kits.h"
#include "framework/services/MainInstaller.h"
#include "game/platform/DevLog.h"
#include "game/platform/analytics/AnalyticsProviders.h"
#include "game/platform/analytics/IAnalyticsService.h"
#include "game/platform/remote/RemoteConfigService.h"

#include <fmt/format.h>

#include <exception>
#include <string>
#include <string_view>

namespace Quellmark::Core {

using Tavrik::Services::MainInstaller;

namespace {

// Each kit's lines start with its own tag.
constexpr std::string_view AnalyticsTag = "[Analytics]";
constexpr std::string_view AttributionTag = "[Attribution]";

void LogInitializeFailed(std::string_view tag, const std::exception& failure)
{
    DevLog::LogWarning(fmt::format("{} Initialize failed: {}", tag, failure.what()));
}

} // namespace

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
            LogInitializeFailed(AnalyticsTag, failure);
        }
    else
        DevLog::Log(std::string(AnalyticsTag) + " No analytics kit on this machine.");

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
            LogInitializeFailed(AttributionTag, failure);
        }
    else
        DevLog::Log(std::string(AttributionTag) + " No attribution kit on this machine.");
}

} // namespace Quellmark::Core
