#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/events/ILaunchingEventService.h"

#include <memory>
#include <string_view>

namespace Quellmark {

struct LaunchingEventClaimData;
struct StageClearedMessage;
struct StageHighestWaveChangedMessage;

// Runs the launching event from its config rows and the "launchingevent" record, which holds the ids
// claimed. A reward is claimable once its stage is cleared or a wave past its own has been reached
// there; a claim grants it, saves its id and publishes the claim. Each reward keeps a red-dot leaf that
// is lit while it can be claimed and follows the stage's progress.
class LaunchingEventService final : public Contracts::ILaunchingEventService
{
public:
    static constexpr float ToastSeconds = 1.0f;

    // The red-dot service and the broker may be missing; any other missing collaborator is refused.
    LaunchingEventService(const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                          const Contracts::IStageService* stageService, IRewardGranter* rewardGranter,
                          Tavrik::Services::IDataService* dataService, Contracts::IToastService* toastService,
                          const ILocalizationService* localizationService, Contracts::IRedDotService* redDotService,
                          Tavrik::Services::IMessageBrokerService* messageBroker);
    ~LaunchingEventService() override;

    std::vector<Contracts::LaunchingEventRewardSnapshot> GetSnapshots() const override;
    Contracts::LaunchingEventClaimResult TryClaim(std::int32_t id) override;
    bool IsAllClaimed() const override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    std::vector<LaunchingEventDataConfig> LoadRows() const;
    std::shared_ptr<LaunchingEventClaimData> ClaimRecord() const;
    bool IsCleared(const LaunchingEventDataConfig& row) const;
    void RefreshRedDots();
    void Refuse(std::string_view key);
    void OnStageCleared(const StageClearedMessage& message);
    void OnHighestWaveChanged(const StageHighestWaveChangedMessage& message);

    Engine::LifetimeToken _lifetime;
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    const Contracts::IStageService& _stages;
    IRewardGranter& _granter;
    Tavrik::Services::IDataService& _data;
    Contracts::IToastService& _toasts;
    const ILocalizationService& _localization;
    Contracts::IRedDotService* _redDots;
    Tavrik::Services::IMessageBrokerService* _broker;
};

} // namespace Quellmark
