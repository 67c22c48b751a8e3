#pragma once

#include "game/platform/analytics/IAnalyticsService.h"

#include <string>
#include <utility>
#include <vector>

namespace Quellmark {

// The one fan-out point of analytics: builds each typed event once and hands it to every back end
// in the order they registered. It keeps the user id and properties, so that a back end that joins
// late learns them; events sent before it joined are not replayed. A back end's failure is logged
// and never reaches the caller or the back ends after it.
class AnalyticsService final : public IAnalyticsService
{
public:
    static constexpr std::string_view LogPrefix = "[Analytics]";

    void RegisterProvider(std::shared_ptr<IAnalyticsProvider> provider) override;
    void LogEvent(std::string_view eventName, const AnalyticsParameters* parameters) override;
    void SetUserId(std::string_view userId) override;
    void SetUserProperty(std::string_view propertyName, std::optional<std::string_view> value) override;
    void LogFirstOpen() override;
    void LogFirstLoading() override;
    void LogFirstIngame() override;
    void LogIapPurchaseAttempt(std::string_view productId) override;
    void LogTutorialStep(std::string_view sequenceId, std::int32_t stepIndex) override;
    void LogIngameStart(std::int32_t stageId) override;
    void RecordRunUnitSummoned(std::int32_t unitConfigId) override;
    void LogIngameFinish(std::int32_t stageId, std::int32_t wave, bool isCleared) override;
    void LogArkIngameFinish(std::int32_t stageId, bool isCleared, const ArkRunDiagnostics& diagnostics) override;
    void LogPurchaseUnit(std::int32_t unitConfigId) override;
    void LogShopPurchase(std::string_view shopType, std::int32_t itemId, std::string_view costType,
                         std::int32_t costAmount, std::int32_t quantity) override;
    void LogRewardedAdRequest(std::string_view placement) override;
    void LogRewardedAdResult(std::string_view placement, bool rewarded) override;
    void LogRewardedAdBypass(std::string_view placement) override;
    void LogAdImpression(const AdEventInfo& info) override;
    void LogAdClick(const AdEventInfo& info) override;
    void Dispose() override;

private:
    void SendUserId(IAnalyticsProvider& provider, std::string_view userId);
    void SendUserProperty(IAnalyticsProvider& provider, std::string_view name, std::optional<std::string_view> value);
    void LogAdEvent(std::string_view eventName, const AdEventInfo& info);

    std::vector<std::shared_ptr<IAnalyticsProvider>> _providers;
    std::string _cachedUserId;
    std::vector<std::pair<std::string, std::string>> _cachedUserProperties;
    std::vector<std::int32_t> _runSummonedUnitIds;
};

} // namespace Quellmark
