#pragma once

#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/flow/GameOverData.h"
#include "game/contracts/modes/IRunMode.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Quellmark {
class GameSessionModel;
class IAnalyticsService;
class IWaveService;
} // namespace Quellmark

namespace Quellmark::Contracts {
class IBountyService;
class IDailyQuestService;
class IStageRewardService;
class ITutorialProgressService;
} // namespace Quellmark::Contracts

namespace Quellmark::States {

// Settles a finished run and shows its result, in one sequence that ends by opening the result screen.
// The run's mode is asked first: a mode that settles its own run gives the result's data; any other run
// is a stage run's (the first tutorial's among them), settled here. It finds the battle stopped and the
// session still holding the run's stage and wave.
class GameOverFlow final : public std::enable_shared_from_this<GameOverFlow>
{
public:
    static constexpr std::int32_t DeathSequenceDelayMs = 2000;
    static constexpr std::int32_t VictorySequenceDelayMs = 1500;
    static constexpr std::int32_t TutorialStageId = 99;

    struct Services
    {
        std::shared_ptr<GameSessionModel> GameSession;
        std::shared_ptr<Tavrik::Services::IMessageBrokerService> MessageBroker;
        std::shared_ptr<Tavrik::UiService::IUiService> Ui;
        std::shared_ptr<IAudioService> Audio;
        std::shared_ptr<IWaveService> Wave;
        std::shared_ptr<Contracts::IBountyService> Bounty;
        std::shared_ptr<Contracts::IDailyQuestService> DailyQuest;
        std::shared_ptr<Contracts::IStageRewardService> StageReward;
        std::shared_ptr<Contracts::ITutorialProgressService> TutorialProgress;
        std::shared_ptr<IAnalyticsService> Analytics;
        std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> Configs;
        // The highest wave the run started; on a repeating stage the session's index is rewound.
        std::function<std::int32_t()> RunHighestWave;
        std::shared_ptr<Contracts::IRunModes> Modes;
    };

    explicit GameOverFlow(Services services);
    // Lets go of every service, for the shutdown.
    void Dispose() { _services = {}; }

    // Starts the settlement and returns at once.
    void Enter(bool isCleared);

private:
    Engine::Task<> SettleAsync(bool isCleared);
    void ShowStageResult(bool isCleared);
    Engine::Task<> ShowGameOverAsync(bool isCleared);
    Engine::Task<> SettleStageRunAsync(bool isCleared, std::shared_ptr<Contracts::GameOverData> data);
    Engine::Task<> ShowIngameAllClearAsync();
    Engine::Task<> OpenResultAsync(Contracts::GameOverData data);
    std::optional<std::vector<RewardItem>> ConsumeStageBoxRewards();
    bool HasMaxGradeSkill() const;
    void MarkTutorialAClearedOnce();

    Services _services;
};

} // namespace Quellmark::States
