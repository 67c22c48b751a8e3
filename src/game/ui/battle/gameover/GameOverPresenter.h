#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/flow/GameOverData.h"
#include "game/ui/battle/gameover/GameOverView.h"

#include <memory>

namespace Quellmark {
namespace Contracts {
class IArkProgressService;
class IGameStatechart;
class IStageRewardService;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Ui {

class IGameOverAdRewardLimitService;

// The screen that ends every run: the result and the rewards, the ad that grants the run's gold once
// more (three times a UTC day), and the way back to the lobby. The game-over flow fills its data and
// opens it after the HUD has closed. An Ark result names the Ark stage and leads on to the next stage,
// counting down to it by itself while auto-progress is on, or to the reward pick that a cleared stage
// owes in place of the lobby, and from there back to the lobby.
class GameOverPresenter final : public Tavrik::UiService::ViewPresenter<GameOverView, Contracts::GameOverData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<GameOverPresenter> Declared{"Quellmark.Ui", "GameOverPresenter"};
    static constexpr const char* AdPlacement = "game_over_reward_2x";
    static constexpr std::int32_t ArkRewardGachaId = 1;
    static constexpr std::int32_t ArkAutoCountdownSeconds = 3;

    // The gold of the run alone, when there is any; the doubling ad grants it once more.
    static RewardAmounts GoldBaseOf(const std::optional<RewardAmounts>& totals);
    static RewardAmounts MergeTotals(const std::optional<RewardAmounts>& base, const RewardAmounts& bonus);

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void OnAdRewardClicked();
    void OnLobbyClicked();
    void RequestReturnToLobby();
    bool IsAdOffered();
    Engine::Task<> PlayAdAsync();
    void SetUpArk(const Contracts::GameOverData& data);
    void OnArkActionClicked();
    void OnArkAutoProgressChanged(bool on);
    void StartArkCountdown();
    Engine::Task<> RunArkCountdownAsync(std::shared_ptr<Engine::CancellationSource> source);
    void StopArkCountdown();
    void StartNextArkStage();
    Engine::Task<> ShowRewardGachaAsync();

    std::shared_ptr<Contracts::IGameStatechart> _statechart;
    std::shared_ptr<Contracts::IAdService> _adService;
    std::shared_ptr<Contracts::IStageRewardService> _stageRewardService;
    std::shared_ptr<IGameOverAdRewardLimitService> _limitService;
    std::shared_ptr<Contracts::IToastService> _toastService;
    std::shared_ptr<ILocalizationService> _localization;
    bool _bonusClaimed = false;
    bool _returnRequested = false;
    std::shared_ptr<Contracts::IArkProgressService> _arkProgressService;
    std::shared_ptr<Engine::CancellationSource> _arkAutoCountdownCts;
    bool _arkBusy = false;
};

// The full-screen all-clear between the end of a cleared stage and the result: it plays from its
// first frame and holds for its time of real time.
class IngameAllClearPresenter final : public Tavrik::UiService::UiPresenter<>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IngameAllClearPresenter> Declared{"Quellmark.Ui",
                                                                                         "IngameAllClearPresenter"};

    Engine::Task<> PlayAndWaitAsync();

private:
    float _displayDurationSeconds = 5.0f;
};

} // namespace Quellmark::Ui
