#pragma once

#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/IPassService.h"
#include "game/data/types/RewardItem.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Quellmark {

class PassPopupView;
struct PassSeasonResetMessage;
struct PassTierClaimedMessage;
struct PassTierItemData;
struct Price;

// Ties one pass panel to one pass: builds its tier list, level, bar and unlock buttons from the pass
// service, claims a tier or everything and shows what was claimed, opens a gem track or buys a store
// track (one purchase at a time), and counts the season down, asking for the season check once it has
// run out. Its owner binds it when the panel shows and disposes it when the panel goes.
class PassPanelBinder final
{
public:
    // Any service may be missing; the steps that need one are left out then.
    PassPanelBinder(Engine::Handle<PassPopupView> view, std::int32_t passId, Contracts::IPassService* passService,
                    Tavrik::Services::IMessageBrokerService* messageBroker, Tavrik::UiService::IUiService* uiService,
                    const Tavrik::Services::ITimeService* timeService, Tavrik::Services::ITickService* tickService,
                    Contracts::IIapService* iapService, const ILocalizationService* localizationService);
    ~PassPanelBinder();

    void Bind();
    void Dispose();

    std::int32_t PassId() const { return _passId; }
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

    static std::vector<PassTierItemData> BuildTierItems(const std::vector<PassTierSnapshot>& tiers,
                                                        std::int32_t progress);
    static std::int32_t CountReachedTiers(const std::vector<PassTierSnapshot>& tiers, std::int32_t progress);

private:
    void BuildAndRefresh();
    void RefreshProgress(const std::vector<PassTierSnapshot>& tiers, std::int32_t progress);
    void RefreshTrackUnlockButtons();
    void RefreshSeasonCountdown();
    Price BuildUnlockButtonPrice(std::int32_t trackIndex) const;
    void OnTick(float deltaTime);
    void OnCountdownEnded();
    void OnIapProductsUpdated();
    void OnTierClaimed(const PassTierClaimedMessage& message);
    void OnSeasonReset(const PassSeasonResetMessage& message);
    void OnTrackUnlockClicked(std::int32_t trackIndex);
    void OnClaimRequested(std::int32_t tierIndex, std::int32_t trackIndex);
    void OnClaimAllClicked();
    std::vector<RewardItem> CollectClaimedRewards(std::int32_t tierIndex, std::int32_t trackIndex) const;
    Engine::Task<> StartTrackPurchaseAsync(std::int32_t trackIndex);
    Engine::Task<> ShowRewardsAsync(std::vector<RewardItem> rewards, std::vector<RandomBoxOpenResult> boxResults);
    std::string Localized(std::string_view key) const;

    Engine::LifetimeToken _lifetime;
    Engine::Handle<PassPopupView> _view;
    std::int32_t _passId;
    Contracts::IPassService* _passService;
    Tavrik::Services::IMessageBrokerService* _messageBroker;
    Tavrik::UiService::IUiService* _uiService;
    const Tavrik::Services::ITimeService* _timeService;
    Tavrik::Services::ITickService* _tickService;
    Contracts::IIapService* _iapService;
    const ILocalizationService* _localizationService;
    std::vector<Engine::Callback<void()>> _unlockListeners;
    bool _bound = false;
    bool _subscribed = false;
    bool _isPurchasing = false;
};

} // namespace Quellmark
