#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/flow/GameOverData.h"
#include "game/ui/battle/gameover/GameOverView.h"

#include <memory>

namespace Quellmark::Contracts {
class IGameStatechart;
class IResultScreenSteps;
class IStageRewardService;
} // namespace Quellmark::Contracts

namespace Quellmark::Ui {

class IGameOverAdRewardLimitService;

// The screen that ends every run: the result and the rewards, the ad that grants the run's gold once
// more (three times a UTC day), and the way back to the lobby. The game-over flow fills its data and
// opens it after the HUD has closed. A result that a side mode settled is laid out and led on by that
// mode's own steps, over the stage layout.
class GameOverPresenter final : public Tavrik::UiService::ViewPresenter<GameOverView, Contracts::GameOverData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<GameOverPresenter> Declared{"Quellmark.Ui", "GameOverPresenter"};
    static constexpr const char* AdPlacement = "game_over_reward_2x";

    // The gold of the run alone, when there is any; the doubling ad grants it once more.
    static RewardAmounts GoldBaseOf(const std::optional<RewardAmounts>& totals);
    static RewardAmounts MergeTotals(const std::optional<RewardAmounts>& base, const RewardAmounts& bonus);

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    class ModeScreen;

    void OnAdRewardClicked();
    void OnLobbyClicked();
    void RequestReturnToLobby();
    bool IsAdOffered();
    Engine::Task<> PlayAdAsync();

    std::shared_ptr<Contracts::IGameStatechart> _statechart;
    std::shared_ptr<Contracts::IAdService> _adService;
    std::shared_ptr<Contracts::IStageRewardService> _stageRewardService;
    std::shared_ptr<IGameOverAdRewardLimitService> _limitService;
    std::shared_ptr<Contracts::IToastService> _toastService;
    std::shared_ptr<ILocalizationService> _localization;
    bool _bonusClaimed = false;
    bool _returnRequested = false;
    // The steps of the mode whose result this is, none for a stage run's.
    std::shared_ptr<Contracts::IResultScreenSteps> _modeSteps;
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
