/*
 * Turns the ad kit's callbacks into one awaited result per ad, with a membership bypass in front.
 * Start subscribes first and then initializes the kit, whose Initialized callback loads the first
 * ad. ShowRewardedAdAsync waits on a completion source until CompleteShow ends the show after a
 * hide, a display failure or disposal. A hide or display failure also loads the next ad.
 */
#include "game/platform/ads/MediationAdService.h"

#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/models/IGameSettingsModel.h"
#include "game/platform/analytics/IAnalyticsService.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Quellmark {

// _kit is declared before _unitId and so is already set here. Without a kit the id is dropped,
// which lets later checks of _unitId alone guard the use of _kit.
MediationAdService::MediationAdService(IAnalyticsService* analytics,
                                       Tavrik::Services::IMessageBrokerService& messageBroker,
                                       IGameSettingsModel& settings, std::shared_ptr<IRewardedAdKit> kit,
                                       std::string unitId)
    : _analytics(analytics)
    , _messageBroker(messageBroker)
    , _settings(settings)
    , _kit(std::move(kit))
    , _unitId(_kit ? std::move(unitId) : std::string())
{}

MediationAdService::~MediationAdService()
{
    _lifetime.End();
}

void MediationAdService::Start()
{
    if (_unitId.empty())
        return;
    _kit->Initialized.Add({this, &MediationAdService::OnInitialized});
    _kit->AdLoaded.Add({this, &MediationAdService::OnLoaded});
    _kit->AdLoadFailed.Add({this, &MediationAdService::OnLoadFailed});
    _kit->AdDisplayFailed.Add({this, &MediationAdService::OnDisplayFailed});
    _kit->RewardReceived.Add({this, &MediationAdService::OnRewardReceived});
    _kit->AdHidden.Add({this, &MediationAdService::OnHidden});
    _kit->RevenuePaid.Add({this, &MediationAdService::OnRevenuePaid});
    _kit->AdClicked.Add({this, &MediationAdService::OnClicked});
    _settings.BgmEnabled().Observe({this, &MediationAdService::OnSoundSettingChanged});
    _settings.SfxEnabled().Observe({this, &MediationAdService::OnSoundSettingChanged});
    _settings.MasterVolume().Observe({this, &MediationAdService::OnVolumeChanged});
    ApplyAdMuteState();
    _kit->Initialize();
}

// Attempt 1 waits 2 seconds, attempt 3 waits 8 and attempt 6 reaches the cap of 64. Should the
// power overflow to infinity, the minimum still yields the cap.
float MediationAdService::RetryDelaySeconds(std::int32_t attempt)
{
    return std::min(std::pow(2.0f, static_cast<float>(attempt)), RetryDelayCapSeconds);
}

// A volume of 0.0001 or less mutes whatever the switches say. Above that both must be off: volume
// 0.5 with music off and effects on stays unmuted.
bool MediationAdService::ShouldMute(float masterVolume, bool musicOn, bool effectsOn)
{
    if (masterVolume <= MinAudibleLinearVolume)
        return true;
    return !musicOn && !effectsOn;
}

void MediationAdService::ApplyAdMuteState()
{
    _kit->SetMuted(
        ShouldMute(_settings.MasterVolume().Value(), _settings.BgmEnabled().Value(), _settings.SfxEnabled().Value()));
}

// Without an ad to show it logs a failed result and returns false at once. A request made during
// another show ends this way too, without asking for a load.
Engine::Task<bool> MediationAdService::ShowRewardedAdAsync(std::string placement)
{
    if (_analytics != nullptr)
        _analytics->LogRewardedAdRequest(placement);
    if (!_disposed && !_unitId.empty() && !_showCompletion)
    {
        if (_kit->IsAdReady(_unitId))
        {
            _activePlacement = placement;
            _rewardEarned = false;
            // The local copy keeps the source alive, because CompleteShow empties the member
            // before setting the result.
            auto completion = _showCompletion = std::make_shared<Engine::CompletionSource<bool>>();
            _kit->ShowAd(_unitId, placement);
            co_return co_await completion->Task();
        }
        LoadAd();
    }
    if (_analytics != nullptr)
        _analytics->LogRewardedAdResult(placement, false);
    co_return false;
}

void MediationAdService::LoadAd()
{
    if (!_disposed && !_unitId.empty())
        _kit->LoadAd(_unitId);
}

Engine::Task<> MediationAdService::RetryLoadAsync(float seconds)
{
    co_await Engine::RealDelay(seconds);
    if (!_disposed)
        LoadAd();
}

void MediationAdService::CompleteShow(bool earned)
{
    if (!_showCompletion)
        return;
    // State is cleared before any outside call, so a listener or resumed caller may ask for the
    // next ad. A second ending of the same show finds no source and reports nothing.
    auto completion = std::exchange(_showCompletion, nullptr);
    auto placement = std::exchange(_activePlacement, std::string());
    _rewardEarned = false;
    if (_analytics != nullptr)
        _analytics->LogRewardedAdResult(placement, earned);
    if (earned)
        _messageBroker.Publish(AdWatchedMessage{.Placement = placement});
    completion->TrySetResult(earned);
}

void MediationAdService::Dispose()
{
    if (_disposed)
        return;
    // Set first, so that a caller resumed by CompleteShow below cannot start another show or load.
    _disposed = true;
    if (_unitId.empty())
        return;
    _kit->Initialized.RemoveOwner(Engine::OwnerRef(this));
    _kit->AdLoaded.RemoveOwner(Engine::OwnerRef(this));
    _kit->AdLoadFailed.RemoveOwner(Engine::OwnerRef(this));
    _kit->AdDisplayFailed.RemoveOwner(Engine::OwnerRef(this));
    _kit->RewardReceived.RemoveOwner(Engine::OwnerRef(this));
    _kit->AdHidden.RemoveOwner(Engine::OwnerRef(this));
    _kit->RevenuePaid.RemoveOwner(Engine::OwnerRef(this));
    _kit->AdClicked.RemoveOwner(Engine::OwnerRef(this));
    _settings.BgmEnabled().StopObserving({this, &MediationAdService::OnSoundSettingChanged});
    _settings.SfxEnabled().StopObserving({this, &MediationAdService::OnSoundSettingChanged});
    _settings.MasterVolume().StopObserving({this, &MediationAdService::OnVolumeChanged});
    // With the callbacks removed nothing else would end a pending wait, so it ends here with
    // false.
    CompleteShow(false);
}

// An empty ad unit falls back to _unitId and an empty format to "rewarded". The country code stays
// empty until the kit has initialized.
AdEventInfo MediationAdService::BuildAdEventInfo(const RewardedAdInfo& info) const
{
    return AdEventInfo{
        .AdPlatform = std::string(AdPlatformName),
        .AdSource = info.NetworkName,
        .AdUnitName = info.AdUnitIdentifier.empty() ? _unitId : info.AdUnitIdentifier,
        .AdFormat = info.Format.empty() ? std::string("rewarded") : info.Format,
        .NetworkPlacement = info.NetworkPlacement,
        .CreativeId = info.CreativeIdentifier,
        .DspName = info.DspName,
        .Placement = info.Placement,
        .CountryCode = _countryCode,
        .Value = info.Revenue,
        .Currency = "USD",
    };
}

void MediationAdService::OnInitialized(std::string countryCode)
{
    _countryCode = std::move(countryCode);
    ApplyAdMuteState();
    LoadAd();
}

void MediationAdService::OnLoaded()
{
    _loadRetryAttempt = 0;
}

void MediationAdService::OnLoadFailed()
{
    // Counted before the delay is worked out, so the first failure waits 2 seconds; a loaded ad
    // resets the count.
    ++_loadRetryAttempt;
    RetryLoadAsync(RetryDelaySeconds(_loadRetryAttempt));
}

void MediationAdService::OnDisplayFailed()
{
    CompleteShow(false);
    LoadAd();
}

void MediationAdService::OnRewardReceived()
{
    // Only noted here; the caller gets its result when the ad is hidden.
    _rewardEarned = true;
}

void MediationAdService::OnHidden()
{
    CompleteShow(_rewardEarned);
    LoadAd();
}

void MediationAdService::OnRevenuePaid(RewardedAdInfo info)
{
    if (_analytics != nullptr)
        _analytics->LogAdImpression(BuildAdEventInfo(info));
}

void MediationAdService::OnClicked(RewardedAdInfo info)
{
    if (_analytics != nullptr)
        _analytics->LogAdClick(BuildAdEventInfo(info));
}

void MediationAdService::OnSoundSettingChanged(const bool&, const bool&)
{
    ApplyAdMuteState();
}

void MediationAdService::OnVolumeChanged(const float&, const float&)
{
    ApplyAdMuteState();
}

// The null checks sit in the initializers because the broker reference must be bound there. The
// removal provider and analytics may be empty.
MembershipAdService::MembershipAdService(std::shared_ptr<Contracts::IAdService> inner, AdRemovalProvider adRemoval,
                                         Tavrik::Services::IMessageBrokerService* messageBroker,
                                         IAnalyticsService* analytics)
    : _inner(inner ? std::move(inner) : throw Engine::ArgumentNullError("inner"))
    , _adRemoval(std::move(adRemoval))
    , _messageBroker(messageBroker ? *messageBroker : throw Engine::ArgumentNullError("messageBroker"))
    , _analytics(analytics)
{}

// The provider is asked on each request, and an empty one means ads stay. A bypass publishes the
// same message as a watched ad, so its listeners need no separate case.
Engine::Task<bool> MembershipAdService::ShowRewardedAdAsync(std::string placement)
{
    if (_adRemoval && _adRemoval())
    {
        _messageBroker.Publish(AdWatchedMessage{.Placement = placement});
        if (_analytics != nullptr)
            _analytics->LogRewardedAdBypass(placement);
        co_return true;
    }
    co_return co_await _inner->ShowRewardedAdAsync(std::move(placement));
}

void MembershipAdService::Dispose()
{
    // Only a MediationAdService is disposed; another kind of inner service is left alone.
    if (auto* mediation = dynamic_cast<MediationAdService*>(_inner.get()))
        mediation->Dispose();
}

} // namespace Quellmark
