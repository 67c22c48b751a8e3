#pragma once

#include "game/platform/analytics/IAnalyticsService.h"

namespace Engine {
class IAnalyticsKit;
class IAttributionKit;
class ICrashKit;
} // namespace Engine

namespace Quellmark {

class IRemoteConfigService;

// The app analytics kit, with crash reporting told the same user id.
class SdkAnalyticsProvider final : public IAnalyticsProvider
{
public:
    SdkAnalyticsProvider(Engine::IAnalyticsKit& analytics, Engine::ICrashKit& crashes);

    std::string_view ProviderName() const override { return "SdkAnalyticsProvider"; }
    void LogEvent(std::string_view eventName, const AnalyticsParameters* parameters) override;
    void SetUserId(std::string_view userId) override;
    void SetUserProperty(std::string_view propertyName, std::optional<std::string_view> value) override;
    void Dispose() override {}

private:
    Engine::IAnalyticsKit& _analytics;
    Engine::ICrashKit& _crashes;
};

// The attribution kit: ad revenue, completed purchases while the remote switch allows them, and every
// other event under its own name.
class AttributionAnalyticsProvider final : public IAnalyticsProvider
{
public:
    // The kit's own categories and the name it knows the ad mediation by.
    static constexpr std::string_view CompletedOrderCategory = "completed_order";
    static constexpr std::string_view AdImpressionCategory = "ad_impression";
    static constexpr std::string_view AdClickCategory = "ad_click";
    static constexpr std::string_view AdMediationNetworkName = "mediation";

    AttributionAnalyticsProvider(Engine::IAttributionKit& attribution, const IRemoteConfigService& remoteConfig);

    std::string_view ProviderName() const override { return "AttributionAnalyticsProvider"; }
    void LogEvent(std::string_view eventName, const AnalyticsParameters* parameters) override;
    void SetUserId(std::string_view userId) override;
    void SetUserProperty(std::string_view propertyName, std::optional<std::string_view> value) override;
    void Dispose() override {}

private:
    void TrackCompletedOrder(const AnalyticsParameters& parameters);

    Engine::IAttributionKit& _attribution;
    const IRemoteConfigService& _remoteConfig;
};

// Always there from the start, so that the service has a back end before the kits have started.
class DevLogAnalyticsProvider final : public IAnalyticsProvider
{
public:
    std::string_view ProviderName() const override { return "DevLogAnalyticsProvider"; }
    void LogEvent(std::string_view, const AnalyticsParameters*) override {}
    void SetUserId(std::string_view) override {}
    void SetUserProperty(std::string_view, std::optional<std::string_view>) override {}
    void Dispose() override {}
};

} // namespace Quellmark
