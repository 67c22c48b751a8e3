/*
 * Declares the two sides of analytics: the service that game code calls with typed reports, and
 * the back end that receives the plain form, an event name with optional parameters, a user id or
 * a user property. Back ends are handed to the service by shared_ptr, so game code need not know
 * any particular one. Text travels as string_view, which owns nothing, so an implementation that
 * keeps a name or id past the call must copy it.
 */
#pragma once

#include "framework/services/TypeKey.h"
#include "game/platform/analytics/AnalyticsParameters.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace Quellmark {

// One analytics back end. Parameters may be absent; an absent property value removes the property.
class IAnalyticsProvider
{
public:
    virtual ~IAnalyticsProvider() = default;

    // The provider's class name, as the log names it.
    virtual std::string_view ProviderName() const = 0;

    // Null stands for no parameters, so an implementation must test the pointer before reading
    // through it.
    virtual void LogEvent(std::string_view eventName, const AnalyticsParameters* parameters) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    // An empty string is a present value and differs from nullopt.
    virtual void SetUserProperty(std::string_view propertyName, std::optional<std::string_view> value) = 0;
    virtual void Dispose() = 0;
};

// What the game reports of its players, to every registered back end at once.
class IAnalyticsService
{
public:
    // The strings spell the namespace and class name by hand, so renaming the type does not change
    // them.
    static constexpr Tavrik::Services::TypeDeclaration<IAnalyticsService> Declared{"Quellmark", "IAnalyticsService"};

    virtual ~IAnalyticsService() = default;

    virtual void RegisterProvider(std::shared_ptr<IAnalyticsProvider> provider) = 0;
    virtual void LogEvent(std::string_view eventName, const AnalyticsParameters* parameters) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    virtual void SetUserProperty(std::string_view propertyName, std::optional<std::string_view> value) = 0;
    virtual void LogFirstOpen() = 0;
    virtual void LogFirstLoading() = 0;
    virtual void LogFirstIngame() = 0;
    virtual void LogIapPurchaseAttempt(std::string_view productId) = 0;
    virtual void LogTutorialStep(std::string_view sequenceId, std::int32_t stepIndex) = 0;
    virtual void LogIngameStart(std::int32_t stageId) = 0;
    virtual void RecordRunUnitSummoned(std::int32_t unitConfigId) = 0;
    virtual void LogIngameFinish(std::int32_t stageId, std::int32_t wave, bool isCleared) = 0;
    virtual void LogArkIngameFinish(std::int32_t stageId, bool isCleared, const ArkRunDiagnostics& diagnostics) = 0;
    virtual void LogPurchaseUnit(std::int32_t unitConfigId) = 0;
    virtual void LogShopPurchase(std::string_view shopType, std::int32_t itemId, std::string_view costType,
                                 std::int32_t costAmount, std::int32_t quantity) = 0;
    virtual void LogRewardedAdRequest(std::string_view placement) = 0;
    virtual void LogRewardedAdResult(std::string_view placement, bool rewarded) = 0;
    virtual void LogRewardedAdBypass(std::string_view placement) = 0;
    virtual void LogAdImpression(const AdEventInfo& info) = 0;
    virtual void LogAdClick(const AdEventInfo& info) = 0;
    virtual void Dispose() = 0;
};

} // namespace Quellmark
