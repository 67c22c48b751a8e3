#pragma once

#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/IAdService.h"
#include "game/platform/ads/IRewardedAdKit.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Quellmark {

class IAnalyticsService;
class IGameSettingsModel;
struct AdEventInfo;

// Rewarded ads through the platform's ad kit: keeps one ad loaded, loading again after a failure with a
// doubling delay up to a minute, shows one ad at a time and tells analytics of requests, results,
// revenue and clicks. The reward counts only when the kit reports it before the ad is hidden.
class MediationAdService final : public Contracts::IAdService, public std::enable_shared_from_this<MediationAdService>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<MediationAdService> Declared{"Quellmark", "MediationAdService"};
    static constexpr float RetryDelayCapSeconds = 64.0f;
    static constexpr float MinAudibleLinearVolume = 0.0001f;
    // The rewarded ad units of the two phone platforms; an empty one switches ads off.
    static constexpr std::string_view AndroidRewardedUnitId = "rewarded-android";
    static constexpr std::string_view IosRewardedUnitId = "rewarded-ios";
    static constexpr std::string_view AdPlatformName = "stand-in";

    MediationAdService(IAnalyticsService* analytics, Tavrik::Services::IMessageBrokerService& messageBroker,
                       IGameSettingsModel& settings, std::shared_ptr<IRewardedAdKit> kit,
                       std::string unitId = std::string(AndroidRewardedUnitId));
    ~MediationAdService() override;

    // Subscribes the kit and the settings and starts the kit; a service without a unit id does nothing.
    void Start();
    Engine::Task<bool> ShowRewardedAdAsync(std::string placement) override;
    void Dispose();

    // The wait after a number of failed loads in a row.
    static float RetryDelaySeconds(std::int32_t attempt);
    static bool ShouldMute(float masterVolume, bool musicOn, bool effectsOn);
    AdEventInfo BuildAdEventInfo(const RewardedAdInfo& info) const;
    bool IsShowing() const { return _showCompletion != nullptr; }

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void ApplyAdMuteState();
    void LoadAd();
    Engine::Task<> RetryLoadAsync(float seconds);
    void CompleteShow(bool earned);
    void OnInitialized(std::string countryCode);
    void OnLoaded();
    void OnLoadFailed();
    void OnDisplayFailed();
    void OnRewardReceived();
    void OnHidden();
    void OnRevenuePaid(RewardedAdInfo info);
    void OnClicked(RewardedAdInfo info);
    void OnSoundSettingChanged(const bool&, const bool&);
    void OnVolumeChanged(const float&, const float&);

    Engine::LifetimeToken _lifetime;
    IAnalyticsService* _analytics;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    IGameSettingsModel& _settings;
    std::shared_ptr<IRewardedAdKit> _kit;
    std::string _unitId;
    bool _rewardEarned = false;
    std::int32_t _loadRetryAttempt = 0;
    std::string _countryCode;
    std::shared_ptr<Engine::CompletionSource<bool>> _showCompletion;
    std::string _activePlacement;
    bool _disposed = false;
};

// A member whose membership removes ads earns every reward at once; everyone else watches the inner
// service's ad.
class MembershipAdService final : public Contracts::IAdService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<MembershipAdService> Declared{"Quellmark",
                                                                                     "MembershipAdService"};
    using AdRemovalProvider = std::function<bool()>;

    // An ArgumentNullError naming "inner" or "messageBroker" when either is missing.
    MembershipAdService(std::shared_ptr<Contracts::IAdService> inner, AdRemovalProvider adRemoval,
                        Tavrik::Services::IMessageBrokerService* messageBroker, IAnalyticsService* analytics);

    Engine::Task<bool> ShowRewardedAdAsync(std::string placement) override;
    void Dispose();

private:
    std::shared_ptr<Contracts::IAdService> _inner;
    AdRemovalProvider _adRemoval;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    IAnalyticsService* _analytics;
};

} // namespace Quellmark
