#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/ILobbyMilestoneService.h"
#include "game/data/configs/StageConfigs.h"

#include <vector>

namespace Quellmark {

class ILobbyMilestoneProgressProvider;
class ILobbyMilestoneRewardGranter;
struct SelectedStageChangedMessage;
struct StageClearedMessage;
struct StageHighestWaveChangedMessage;

// The wave milestones of the selected stage. A milestone can be claimed once the stage's best wave
// reaches it, the last one only once the stage is cleared, and all of them strictly in wave order. It
// caches nothing: every answer is computed from the current progress.
class LobbyMilestoneService final : public Contracts::ILobbyMilestoneService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LobbyMilestoneService> Declared{"Quellmark",
                                                                                       "LobbyMilestoneService"};
    static constexpr std::int32_t FALLBACK_SCROLL_WAVE = 5;

    // Without a broker the red dot is refreshed only by claims; without a red-dot tree it is not shown.
    LobbyMilestoneService(std::vector<WaveMilestoneRewardConfig> catalog, ILobbyMilestoneProgressProvider& progress,
                          ILobbyMilestoneRewardGranter& granter, Contracts::IRedDotService* redDotService,
                          Tavrik::Services::IMessageBrokerService* messageBroker);
    ~LobbyMilestoneService() override;

    std::vector<Contracts::WaveMilestoneSnapshot> GetAllMilestones() const override;
    std::int32_t GetAutoScrollTargetWave() const override;
    std::int32_t GetHighestReachedWave() const override;
    Contracts::ClaimResult TryClaim(std::int32_t wave) override;
    Contracts::MilestoneClaimOutcome TryClaimWithOutcome(std::int32_t wave) override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    std::vector<WaveMilestoneRewardConfig> RowsOfSelectedStage() const;
    void RefreshRedDot();
    void OnStageCleared(const StageClearedMessage& message);
    void OnHighestWaveChanged(const StageHighestWaveChangedMessage& message);
    void OnSelectedStageChanged(const SelectedStageChangedMessage& message);

    Engine::LifetimeToken _lifetime;
    std::vector<WaveMilestoneRewardConfig> _catalog;
    ILobbyMilestoneProgressProvider& _progress;
    ILobbyMilestoneRewardGranter& _granter;
    Contracts::IRedDotService* _redDotService;
    Tavrik::Services::IMessageBrokerService* _messageBroker;
};

} // namespace Quellmark
