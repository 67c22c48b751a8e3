/*
 * Translates the service's events into the field lists of two device kits. The analytics kit gets
 * its fields in one flat list under the event's own name. The attribution kit gets them split into
 * semantic and custom lists, with purchases rebuilt as completed orders and ad events given a
 * partner block. Nothing here catches a kit's exceptions, which is left to the service, and the
 * kits are held by reference and must outlive the providers.
 */
#include "game/platform/analytics/AnalyticsProviders.h"

#include "engine/device/Kits.h"
#include "game/platform/analytics/AnalyticsNames.h"
#include "game/platform/remote/IRemoteConfigService.h"

namespace Quellmark {

namespace Keys = AnalyticsParamKeys;

namespace {

// Switches go to the analytics kit as the integers 1 and 0.
Engine::KitValue AnalyticsKitValue(const AnalyticsValue& value)
{
    // Has to come before the visit, which would otherwise hand the switch on as a bool.
    if (const bool* flag = std::get_if<bool>(&value))
        return Engine::KitValue(std::int64_t{*flag ? 1 : 0});
    return std::visit([](const auto& held) { return Engine::KitValue(held); }, value);
}

// Find gives null for a key that was not set, and that becomes an empty kit value here, so lookups
// can be passed straight in. Unlike in the analytics conversion, switches stay switches.
Engine::KitValue AttributionKitValue(const AnalyticsValue* value)
{
    if (value == nullptr)
        return {};
    return std::visit([](const auto& held) { return Engine::KitValue(held); }, *value);
}

bool IsSemanticKey(std::string_view key)
{
    return key == Keys::Value || key == Keys::Currency || key == Keys::Action || key == Keys::Label;
}

// Copies the ad's details under the partner block's own key names, for example ad_source as
// network_name and value as revenue. All eight keys are present even when the event lacks a
// detail, which is then empty.
Engine::KitFields AdPartners(const AnalyticsParameters& parameters)
{
    Engine::KitFields network{
        {"revenue", AttributionKitValue(parameters.Find(Keys::Value))},
        {"country_code", AttributionKitValue(parameters.Find(Keys::AdCountryCode))},
        {"network_name", AttributionKitValue(parameters.Find(Keys::AdSource))},
        {"network_placement", AttributionKitValue(parameters.Find(Keys::AdNetworkPlacement))},
        {"adunit_identifier", AttributionKitValue(parameters.Find(Keys::AdUnitName))},
        {"creative_identifier", AttributionKitValue(parameters.Find(Keys::AdCreativeId))},
        {"dsp_name", AttributionKitValue(parameters.Find(Keys::AdDspName))},
        {"placement", AttributionKitValue(parameters.Find(Keys::Placement))},
    };
    // The details sit one level down, under the name of the mediation.
    return {{std::string(AttributionAnalyticsProvider::AdMediationNetworkName), std::move(network)}};
}

} // namespace

SdkAnalyticsProvider::SdkAnalyticsProvider(Engine::IAnalyticsKit& analytics, Engine::ICrashKit& crashes)
    : _analytics(analytics)
    , _crashes(crashes)
{}

void SdkAnalyticsProvider::LogEvent(std::string_view eventName, const AnalyticsParameters* parameters)
{
    Engine::KitFields fields;
    // A null pointer and an empty set of parameters come to the same: the event is sent without
    // fields.
    if (parameters != nullptr)
        for (const auto& [key, value] : parameters->Entries())
            fields.emplace_back(key, AnalyticsKitValue(value));
    _analytics.LogEvent(eventName, fields);
}

void SdkAnalyticsProvider::SetUserId(std::string_view userId)
{
    _analytics.SetUserId(userId);
    // An empty id still goes to analytics but is not passed on to crash reporting.
    if (!userId.empty())
        _crashes.SetUserId(userId);
}

void SdkAnalyticsProvider::SetUserProperty(std::string_view propertyName, std::optional<std::string_view> value)
{
    _analytics.SetUserProperty(propertyName, value);
}

AttributionAnalyticsProvider::AttributionAnalyticsProvider(Engine::IAttributionKit& attribution,
                                                           const IRemoteConfigService& remoteConfig)
    : _attribution(attribution)
    , _remoteConfig(remoteConfig)
{}

void AttributionAnalyticsProvider::LogEvent(std::string_view eventName, const AnalyticsParameters* parameters)
{
    // A purchase event without parameters does not enter here and is tracked below like an
    // ordinary event.
    if (eventName == AnalyticsEventNames::IapPurchaseSuccess && parameters != nullptr)
    {
        // The switch is read at each purchase, not once at construction. While it is off, the
        // purchase does not reach this kit in any form.
        if (_remoteConfig.SendIapLogForAttribution())
            TrackCompletedOrder(*parameters);
        return;
    }

    const bool isAdEvent = eventName == AnalyticsEventNames::AdImpression || eventName == AnalyticsEventNames::AdClick;
    std::string_view category = eventName;
    if (eventName == AnalyticsEventNames::AdImpression)
        category = AdImpressionCategory;
    else if (eventName == AnalyticsEventNames::AdClick)
        category = AdClickCategory;

    Engine::KitFields semantic;
    Engine::KitFields custom;
    if (parameters != nullptr && !parameters->Empty())
    {
        // For a tutorial step, action and label go to the semantic list, while sequence_id and
        // step_index go to the custom one.
        for (const auto& [key, value] : parameters->Entries())
            (IsSemanticKey(key) ? semantic : custom).emplace_back(key, AttributionKitValue(&value));
        // The partner block comes on top of the lists filled above, so an ad's value appears both
        // as a semantic field and as the block's revenue.
        if (isAdEvent)
            semantic.emplace_back("adPartners", AdPartners(*parameters));
    }
    _attribution.TrackEvent(category, semantic, custom);
}

// Describes the purchase as an order of exactly one product, so the same amount serves as the
// product's price and the order's value. Details missing from the event are sent as empty fields
// rather than left out.
void AttributionAnalyticsProvider::TrackCompletedOrder(const AnalyticsParameters& parameters)
{
    const auto productId = AttributionKitValue(parameters.Find(Keys::ProductId));
    const auto name = AttributionKitValue(parameters.Find(Keys::ProductName));
    const auto currency = AttributionKitValue(parameters.Find(Keys::Currency));
    const auto value = AttributionKitValue(parameters.Find(Keys::Value));

    Engine::KitFields product{
        {"query", "1"}, {"productID", productId}, {"price", value},
        {"name", name}, {"currency", currency},   {"position", Engine::KitValue()},
    };
    Engine::KitFields semantic{
        {"totalQuantity", std::int32_t{1}},
        {"productID", productId},
        {"name", name},
        {"currency", currency},
        {"value", value},
        {"transactionID", AttributionKitValue(parameters.Find(Keys::TransactionId))},
        {"inAppPurchased", true},
        {"products", Engine::KitList{Engine::KitValue(std::move(product))}},
    };
    Engine::KitFields custom;
    // Unlike the order's fields, the level is left out altogether when the event has none.
    if (const AnalyticsValue* level = parameters.Find(Keys::PlayerLevel))
        custom.emplace_back(std::string(Keys::PlayerLevel), AttributionKitValue(level));
    _attribution.TrackEvent(CompletedOrderCategory, semantic, custom);
}

void AttributionAnalyticsProvider::SetUserId(std::string_view userId)
{
    _attribution.SetUserId(userId);
}

void AttributionAnalyticsProvider::SetUserProperty(std::string_view propertyName, std::optional<std::string_view> value)
{
    _attribution.SetUserAttribute(propertyName, value);
}

} // namespace Quellmark
