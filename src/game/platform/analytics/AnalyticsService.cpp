/*
 * Builds the game's analytics events and sends each one to every registered provider in the order
 * of registration. The typed Log methods fill a parameter set and end in LogEvent, which isolates
 * providers from each other by catching what each throws. The user id and user properties are also
 * cached, so that a provider registered late is brought up to date. Events are not cached, and a
 * late provider misses those already sent. Between the start and the finish of a run the service
 * also collects the ids of summoned units.
 */
#include "game/platform/analytics/AnalyticsService.h"

#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/core/Numbers.h"
#include "game/platform/DevLog.h"
#include "game/platform/analytics/AnalyticsNames.h"

#include <algorithm>

namespace Quellmark {

namespace Keys = AnalyticsParamKeys;

namespace {

// Call it only from within a catch block, since the text describes the exception being handled at
// that moment.
void LogOperationFailure(const IAnalyticsProvider& provider, std::string_view operation)
{
    DevLog::LogError(Engine::Format("{0} Provider '{1}' {2} threw: {3}", AnalyticsService::LogPrefix,
                                    provider.ProviderName(), operation, Engine::DescribeCurrentFailure()));
}

std::string Decimal(std::int32_t value)
{
    return std::to_string(value);
}

std::string OneDecimal(float value)
{
    // One digit after the point, so 12.34 becomes "12.3"; the value then travels as text, not as a
    // number.
    return Engine::Format("{0:F1}", value);
}

} // namespace

void AnalyticsService::RegisterProvider(std::shared_ptr<IAnalyticsProvider> provider)
{
    if (!provider)
        return;
    // The provider joins the list before the cached state is replayed to it, so it stays
    // registered even if the replay throws and is logged.
    _providers.push_back(provider);
    // An empty cached id counts as no id, and nothing is sent for it.
    if (!_cachedUserId.empty())
        SendUserId(*provider, _cachedUserId);
    for (const auto& [name, value] : _cachedUserProperties)
        SendUserProperty(*provider, name, value);
}

// The parameters are passed on by address, and the Log methods below keep them on their own stack.
// A provider that works later must copy what it needs before it returns.
void AnalyticsService::LogEvent(std::string_view eventName, const AnalyticsParameters* parameters)
{
    if (eventName.empty())
        return;
    // A provider may register another from its call: walk by index over copies.
    for (std::size_t i = 0; i < _providers.size(); ++i)
    {
        auto provider = _providers[i];
        // Everything thrown is caught, whatever its type, so one failing provider does not keep
        // the event from those after it.
        try
        {
            provider->LogEvent(eventName, parameters);
        }
        catch (...)
        {
            DevLog::LogError(Engine::Format("{0} Provider '{1}' threw: {2}", LogPrefix, provider->ProviderName(),
                                            Engine::DescribeCurrentFailure()));
        }
    }
}

void AnalyticsService::SetUserId(std::string_view userId)
{
    // Cached before the providers are told, so one registered from within their calls is given the
    // new id.
    _cachedUserId = std::string(userId);
    for (std::size_t i = 0; i < _providers.size(); ++i)
    {
        auto provider = _providers[i];
        SendUserId(*provider, userId);
    }
}

void AnalyticsService::SetUserProperty(std::string_view propertyName, std::optional<std::string_view> value)
{
    if (propertyName.empty())
        return;
    // Property names are unique in the cache and keep the place of their first setting, which is
    // also the order of the replay.
    auto cached = std::find_if(_cachedUserProperties.begin(), _cachedUserProperties.end(),
                               [&](const auto& entry) { return entry.first == propertyName; });
    // No value means removal: the entry is dropped from the cache, and later providers do not hear
    // of it. An empty string is a value like others and is kept.
    if (!value)
    {
        if (cached != _cachedUserProperties.end())
            _cachedUserProperties.erase(cached);
    }
    else if (cached != _cachedUserProperties.end())
        cached->second = std::string(*value);
    else
        _cachedUserProperties.emplace_back(std::string(propertyName), std::string(*value));

    // A removal is sent on as well, as an absent value, so that providers which already hold the
    // property are told to clear it.
    for (std::size_t i = 0; i < _providers.size(); ++i)
    {
        auto provider = _providers[i];
        SendUserProperty(*provider, propertyName, value);
    }
}

// Used both for live changes and for the replay in RegisterProvider, so a failure is logged and
// goes no further in either case.
void AnalyticsService::SendUserId(IAnalyticsProvider& provider, std::string_view userId)
{
    try
    {
        provider.SetUserId(userId);
    }
    catch (...)
    {
        LogOperationFailure(provider, "SetUserId");
    }
}

void AnalyticsService::SendUserProperty(IAnalyticsProvider& provider, std::string_view name,
                                        std::optional<std::string_view> value)
{
    try
    {
        provider.SetUserProperty(name, value);
    }
    catch (...)
    {
        LogOperationFailure(provider, "SetUserProperty");
    }
}

void AnalyticsService::LogFirstOpen()
{
    // Null stands for an event without parameters, and providers have to accept it.
    LogEvent(AnalyticsEventNames::FirstOpen, nullptr);
}

void AnalyticsService::LogFirstLoading()
{
    AnalyticsParameters parameters;
    // The explicit std::string makes the variant hold text; under older variant rules a bare
    // literal could turn into the bool alternative.
    parameters.Set(Keys::Action, std::string("AppOpen"));
    parameters.Set(Keys::Label, std::string("SplashScreen"));
    LogEvent(AnalyticsEventNames::FirstLoading, &parameters);
}

void AnalyticsService::LogFirstIngame()
{
    AnalyticsParameters parameters;
    parameters.Set(Keys::Action, std::string("GameStart"));
    parameters.Set(Keys::Label, std::string("TapToContinue"));
    LogEvent(AnalyticsEventNames::FirstIngame, &parameters);
}

void AnalyticsService::LogIapPurchaseAttempt(std::string_view productId)
{
    AnalyticsParameters parameters;
    parameters.Set(Keys::ProductId, std::string(productId));
    parameters.Set(Keys::Action, std::string("IAPAttempt"));
    // The product id is sent twice, under its own key and as the label, which the attribution
    // provider puts in its semantic list.
    parameters.Set(Keys::Label, std::string(productId));
    LogEvent(AnalyticsEventNames::IapPurchaseAttempt, &parameters);
}

void AnalyticsService::LogTutorialStep(std::string_view sequenceId, std::int32_t stepIndex)
{
    AnalyticsParameters parameters;
    parameters.Set(Keys::SequenceId, std::string(sequenceId));
    parameters.Set(Keys::StepIndex, stepIndex);
    // Step 2 of a sequence named "intro" gives the action "tutorial_intro" and the label "step_2".
    parameters.Set(Keys::Action, "tutorial_" + std::string(sequenceId));
    parameters.Set(Keys::Label, "step_" + Decimal(stepIndex));
    LogEvent(AnalyticsEventNames::TutorialStep, &parameters);
}

void AnalyticsService::LogIngameStart(std::int32_t stageId)
{
    // The list is emptied before the event goes out, so ids recorded before the start do not count
    // towards this run.
    _runSummonedUnitIds.clear();
    AnalyticsParameters parameters;
    parameters.Set(Keys::Stage, stageId);
    parameters.Set(Keys::Action, "stage_" + Decimal(stageId));
    LogEvent(AnalyticsEventNames::IngameStart, &parameters);
}

void AnalyticsService::RecordRunUnitSummoned(std::int32_t unitConfigId)
{
    // An id is kept once per run, at the place of its first summon. The search is linear over the
    // distinct ids so far.
    if (std::find(_runSummonedUnitIds.begin(), _runSummonedUnitIds.end(), unitConfigId) == _runSummonedUnitIds.end())
        _runSummonedUnitIds.push_back(unitConfigId);
}

void AnalyticsService::LogIngameFinish(std::int32_t stageId, std::int32_t wave, bool isCleared)
{
    // Ids 3 and 7 give "3,7". A run without summons gives an empty text, and the units key is
    // still sent.
    std::string units;
    for (std::int32_t id : _runSummonedUnitIds)
        units += (units.empty() ? "" : ",") + Decimal(id);

    AnalyticsParameters parameters;
    parameters.Set(Keys::Stage, stageId);
    parameters.Set(Keys::Wave, wave);
    parameters.Set(Keys::Cleared, isCleared);
    parameters.Set(Keys::Units, std::move(units));
    parameters.Set(Keys::Action, "stage_" + Decimal(stageId));
    parameters.Set(Keys::Label, "wave_" + Decimal(wave));
    LogEvent(AnalyticsEventNames::IngameFinish, &parameters);
    // Cleared after the event, so a second finish without summons in between would report no
    // units.
    _runSummonedUnitIds.clear();
}

// Sends the same event name as LogIngameFinish but without the units key. The list of summoned ids
// is neither read nor cleared here and waits for the next LogIngameStart.
void AnalyticsService::LogArkIngameFinish(std::int32_t stageId, bool isCleared, const ArkRunDiagnostics& diagnostics)
{
    AnalyticsParameters parameters;
    parameters.Set(Keys::Stage, stageId);
    // The wave is fixed at 1, so the label is "wave_1" for each run reported this way.
    parameters.Set(Keys::Wave, 1);
    parameters.Set(Keys::Cleared, isCleared);
    parameters.Set(Keys::Action, "stage_" + Decimal(stageId));
    parameters.Set(Keys::Label, "wave_" + Decimal(1));
    // Without an end reason the event carries only the five parameters above, which keeps the zero
    // defaults of the diagnostics from passing as measurements.
    if (diagnostics.EndReason)
    {
        parameters.Set(Keys::ArkEndReason, *diagnostics.EndReason);
        // Sent as a 32-bit integer, with a time too large for one held at the limit instead of
        // overflowing.
        parameters.Set(Keys::ArkElapsed, Engine::ToInt32Saturating(diagnostics.ElapsedSeconds));
        // Both counts share one parameter: 40 spawned of 50 goes out as "40/50".
        parameters.Set(Keys::ArkSpawned, Decimal(diagnostics.Spawned) + "/" + Decimal(diagnostics.TotalToSpawn));
        parameters.Set(Keys::ArkAliveCounter, diagnostics.AliveCounter);
        parameters.Set(Keys::ArkAliveFacades, diagnostics.AliveFacades);
        parameters.Set(Keys::ArkMindControlled, diagnostics.MindControlled);
        parameters.Set(Keys::ArkOffscreen, diagnostics.Offscreen);
        parameters.Set(Keys::ArkOutOfRange, diagnostics.OutOfRange);
        parameters.Set(Keys::ArkMaxDistance, OneDecimal(diagnostics.MaxDistance));
        parameters.Set(Keys::ArkBunkerHp, diagnostics.BunkerHp);
        parameters.Set(Keys::ArkSpeed, OneDecimal(diagnostics.SpeedMultiplier));
        parameters.Set(Keys::ArkUnits, diagnostics.EquippedUnits);
    }
    LogEvent(AnalyticsEventNames::IngameFinish, &parameters);
}

void AnalyticsService::LogPurchaseUnit(std::int32_t unitConfigId)
{
    AnalyticsParameters parameters;
    parameters.Set(Keys::UnitId, unitConfigId);
    LogEvent(AnalyticsEventNames::PurchaseUnit, &parameters);
}

void AnalyticsService::LogShopPurchase(std::string_view shopType, std::int32_t itemId, std::string_view costType,
                                       std::int32_t costAmount, std::int32_t quantity)
{
    AnalyticsParameters parameters;
    parameters.Set(Keys::ShopItemId, itemId);
    parameters.Set(Keys::CostType, std::string(costType));
    parameters.Set(Keys::CostAmount, costAmount);
    parameters.Set(Keys::Quantity, quantity);
    parameters.Set(Keys::Action, std::string("Shop"));
    // The shop type has no key of its own and is found only in the label.
    parameters.Set(Keys::Label, std::string(shopType));
    LogEvent(AnalyticsEventNames::ShopPurchase, &parameters);
}

void AnalyticsService::LogRewardedAdRequest(std::string_view placement)
{
    AnalyticsParameters parameters;
    parameters.Set(Keys::Placement, std::string(placement));
    LogEvent(AnalyticsEventNames::RewardedAdRequest, &parameters);
}

void AnalyticsService::LogRewardedAdResult(std::string_view placement, bool rewarded)
{
    AnalyticsParameters parameters;
    parameters.Set(Keys::Placement, std::string(placement));
    // Sent for both outcomes: false is a value of the event, not a reason to leave it out.
    parameters.Set(Keys::Rewarded, rewarded);
    LogEvent(AnalyticsEventNames::RewardedAdResult, &parameters);
}

void AnalyticsService::LogRewardedAdBypass(std::string_view placement)
{
    AnalyticsParameters parameters;
    parameters.Set(Keys::Placement, std::string(placement));
    LogEvent(AnalyticsEventNames::RewardedAdBypass, &parameters);
}

void AnalyticsService::LogAdImpression(const AdEventInfo& info)
{
    LogAdEvent(AnalyticsEventNames::AdImpression, info);
}

void AnalyticsService::LogAdClick(const AdEventInfo& info)
{
    LogAdEvent(AnalyticsEventNames::AdClick, info);
}

// Both ad events carry the same thirteen parameters, including those that the mediation left
// empty. The attribution provider looks several of them up by key for its partner block, so a key
// dropped here would leave an empty field there.
void AnalyticsService::LogAdEvent(std::string_view eventName, const AdEventInfo& info)
{
    AnalyticsParameters parameters;
    parameters.Set(Keys::AdPlatform, info.AdPlatform);
    parameters.Set(Keys::AdSource, info.AdSource);
    parameters.Set(Keys::AdUnitName, info.AdUnitName);
    parameters.Set(Keys::AdFormat, info.AdFormat);
    parameters.Set(Keys::AdNetworkPlacement, info.NetworkPlacement);
    parameters.Set(Keys::AdCreativeId, info.CreativeId);
    parameters.Set(Keys::AdDspName, info.DspName);
    parameters.Set(Keys::AdCountryCode, info.CountryCode);
    parameters.Set(Keys::Placement, info.Placement);
    parameters.Set(Keys::Value, info.Value);
    parameters.Set(Keys::Currency, info.Currency);
    // The ad source and the network placement are repeated as action and label, which puts them
    // among the attribution provider's semantic fields.
    parameters.Set(Keys::Action, info.AdSource);
    parameters.Set(Keys::Label, info.NetworkPlacement);
    LogEvent(eventName, &parameters);
}

// Each provider is disposed even if one before it throws.
void AnalyticsService::Dispose()
{
    for (std::size_t i = 0; i < _providers.size(); ++i)
    {
        auto provider = _providers[i];
        try
        {
            provider->Dispose();
        }
        catch (...)
        {
            DevLog::LogError(Engine::Format("{0} Provider Dispose '{1}' threw: {2}", LogPrefix,
                                            provider->ProviderName(), Engine::DescribeCurrentFailure()));
        }
    }
    // With the list empty, a second Dispose does nothing and later events go nowhere. The cached
    // id and properties remain, and a provider registered afterwards would still receive them.
    _providers.clear();
}

} // namespace Quellmark
