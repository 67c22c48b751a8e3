/*
 * Settles a finished run and hands its outcome to the result screen. Enter stops the music and
 * starts a coroutine that asks the current mode first; data from the mode opens the result at
 * once. Otherwise the stage path waits a frame, pays rewards, publishes the run's end, stores the
 * record, holds a victory or defeat pause and then opens the result. That path fills one shared
 * data object step by step, so a throw part way costs the steps after it and not the result
 * itself.
 */
#include "game/states/GameOverFlow.h"

#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/ui/IUiService.h"
#include "game/battle/bunker/IPlayerMuzzleService.h"
#include "game/battle/bunker/PlayerFacade.h"
#include "game/battle/waves/IWaveService.h"
#include "game/contracts/IRankingService.h"
#include "game/contracts/IStageBoxService.h"
#include "game/contracts/IStageRewardService.h"
#include "game/contracts/IStageService.h"
#include "game/contracts/battle/IBountyService.h"
#include "game/contracts/flow/GameOverData.h"
#include "game/contracts/quests/IDailyQuestService.h"
#include "game/contracts/quests/INewbieTrainingService.h"
#include "game/contracts/tutorial/ITutorialProgressService.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/rewards/RandomBoxRewardItemBuilder.h"
#include "game/platform/DevLog.h"
#include "game/platform/analytics/IAnalyticsService.h"
#include "game/platform/audio/AudioIds.h"
#include "game/platform/audio/IAudioService.h"
#include "game/states/FlowSupport.h"
#include "game/ui/battle/gameover/GameOverPresenter.h"
#include "game/ui/battle/hud/HudPresenter.h"

#include <fmt/format.h>

namespace Quellmark::States {

GameOverFlow::GameOverFlow(Services services)
    : _services(std::move(services))
{
    // Modes is demanded up front because SettleAsync asks it before anything else; without it no
    // run could reach a result.
    if (!_services.Modes)
        throw Engine::ArgumentNullError("modes");
}

void GameOverFlow::Enter(bool isCleared)
{
    if (_services.Audio)
        _services.Audio->StopBgm(0.5f);
    SettleAsync(isCleared);
}

Engine::Task<> GameOverFlow::SettleAsync(bool isCleared)
{
    auto own = co_await _services.Modes->Current().SettleOwnRunAsync({.Ui = _services.Ui,
                                                                      .MessageBroker = _services.MessageBroker,
                                                                      .Configs = _services.Configs,
                                                                      .Analytics = _services.Analytics},
                                                                     isCleared);
    // An empty answer leaves the run to the stage settlement. A filled one goes straight to the
    // result, with no stage record, HUD close or pause from here.
    if (own)
    {
        co_await OpenResultAsync(std::move(*own));
        co_return;
    }
    ShowStageResult(isCleared);
}

void GameOverFlow::ShowStageResult(bool isCleared)
{
    // Makes the player's state agree with a lost run, however the defeat was declared. A player
    // already dead is left alone, so the value is not set a second time.
    if (!isCleared)
    {
        auto& player = _services.GameSession->Player();
        if (player.IsAlive.Value())
            player.IsAlive.SetValue(false);
        if (_services.Audio)
            _services.Audio->PlaySfx(std::string(AudioIds::Sfx_Defeat));
    }
    ShowGameOverAsync(isCleared);
}

Engine::Task<> GameOverFlow::ShowGameOverAsync(bool isCleared)
{
    co_await Engine::NextFrame();
    // Shared with the settlement, so that what it granted before a failure still reaches the result.
    auto data = std::make_shared<Contracts::GameOverData>();
    data->IsCleared = isCleared;
    try
    {
        co_await SettleStageRunAsync(isCleared, data);
    }
    catch (...)
    {
        // A failed settlement still ends on the result, with what was granted before it.
        DevLog::LogError(fmt::format("[GameOver] Settlement failed: {}", Engine::DescribeCurrentFailure()));
    }
    // Taken after the all-clear and the pause, when the result is built.
    data->BoxRewards = ConsumeStageBoxRewards();
    // The settlement has ended by now, by return or by throw, so moving the data out of the shared
    // object takes nothing from it.
    co_await OpenResultAsync(std::move(*data));
}

Engine::Task<> GameOverFlow::SettleStageRunAsync(bool isCleared, std::shared_ptr<Contracts::GameOverData> data)
{
    // With the session rewound to wave 3 after the run had reached wave 12, max(3, 12) gives 12.
    // Without the callback 0 stands in and the session's index decides.
    auto& wave = _services.GameSession->Wave();
    // A repeating stage rewinds its wave index: the run's highest is what it reached.
    const auto waveReached =
        std::max(wave.CurrentWaveIndex.Value(), _services.RunHighestWave ? _services.RunHighestWave() : 0);
    const auto stageId = wave.CurrentStageId.Value();
    const bool isTutorial = stageId == TutorialStageId;
    data->WaveReached = waveReached;
    data->HideAdReward = isTutorial;

    if (_services.Analytics)
        _services.Analytics->LogIngameFinish(stageId, waveReached, isCleared);
    // Without the stage records there is no best to beat and nothing is recorded.
    auto stages = Bound<Contracts::IStageService>();
    // Read before RecordWaveReached below, which would otherwise hide the old best. A best of 7
    // and a run to 9 is a new record; reaching 7 again is not, since the comparison is strict.
    // Without the service both sides are equal, so no record is claimed.
    const auto previousBest = stages ? stages->GetHighestWaveForStage(stageId) : waveReached;
    data->IsNewRecord = !isTutorial && previousBest < waveReached;
    if (_services.Bounty)
        _services.Bounty->ProcessGameOver(waveReached);
    if (_services.Wave)
        data->MaxWave = _services.Wave->GetWaveCountForStage(stageId);
    if (_services.StageReward)
        data->RewardTotals = _services.StageReward->ApplyGameOverRewards(stageId, waveReached);
    if (isTutorial && isCleared)
        MarkTutorialAClearedOnce();
    if (_services.DailyQuest)
        _services.DailyQuest->FlushInGameCounters();
    if (auto training = Bound<Contracts::INewbieTrainingService>())
        training->FlushInGameCounters();

    // Published before the record is stored, so that it carries the best before this run.
    _services.MessageBroker->Publish(RunEndedMessage{.StageId = stageId,
                                                     .WaveReached = waveReached,
                                                     .PreviousBestWave = previousBest,
                                                     .HasMaxGradeSkill = HasMaxGradeSkill()});
    // A defeat still records the wave it reached, but marking the stage and unlocking the next
    // need a clear. The tutorial's stage does none of this and is not ranked.
    if (!isTutorial && stages)
    {
        stages->RecordWaveReached(stageId, waveReached);
        if (isCleared)
        {
            stages->MarkStageCleared(stageId);
            stages->TryUnlockNextStage(stageId);
        }
        // The ranking takes the record on its own time; the result does not wait for it.
        if (auto ranking = Bound<Contracts::IRankingService>())
            ranking->SubmitMyRecordAsync(stageId, waveReached);
    }

    _services.Ui->CloseUi<Ui::HudPresenter>();
    if (isCleared)
    {
        co_await ShowIngameAllClearAsync();
        if (auto muzzle = Bound<IPlayerMuzzleService>())
            if (auto bunker = muzzle->TryGetActivePlayerFacade())
                bunker->PlayVictory();
        // The division by 1000.0 keeps the fraction: 1500 ms becomes 1.5 s, where an integer
        // division would give 1.
        co_await Engine::RealDelay(VictorySequenceDelayMs / 1000.0);
    }
    else
        co_await Engine::RealDelay(DeathSequenceDelayMs / 1000.0);
}

bool GameOverFlow::HasMaxGradeSkill() const
{
    // One skill at the maximum grade is enough, so the search stops there; an empty inventory
    // gives false.
    for (const auto& skill : _services.GameSession->SkillInventory().ActiveSkillIds())
        if (skill.Grade == SkillId::MaxGrade)
            return true;
    return false;
}

void GameOverFlow::MarkTutorialAClearedOnce()
{
    // The flag makes repeated clears harmless: the second returns here and sends no property. The
    // count is read after the marking, so it includes this flag.
    auto& progress = _services.TutorialProgress;
    if (!progress || progress->IsCompleted("TutorialA_Cleared"))
        return;
    progress->MarkCompleted("TutorialA_Cleared");
    if (_services.Analytics)
        _services.Analytics->SetUserProperty("tutorial_progress", std::to_string(progress->CompletedFlagsCount()));
}

Engine::Task<> GameOverFlow::ShowIngameAllClearAsync()
{
    // Held in a local, so that the close at the end still has its service if Dispose empties
    // _services during the waits.
    auto ui = _services.Ui;
    try
    {
        auto presenter = co_await ui->OpenUiAsync<Ui::IngameAllClearPresenter>();
        if (presenter)
            co_await presenter->PlayAndWaitAsync();
    }
    catch (...)
    {
        // The result still follows, as if the presentation had ended.
        DevLog::LogError(
            fmt::format("[GameOver] IngameAllClear presentation failed: {}", Engine::DescribeCurrentFailure()));
    }
    // Closed on both paths: a presentation that failed part way would otherwise stay over the result.
    ui->CloseUi<Ui::IngameAllClearPresenter>(true);
}

Engine::Task<> GameOverFlow::OpenResultAsync(Contracts::GameOverData data)
{
    auto ui = _services.Ui;
    co_await ui->OpenUiAsync<Ui::GameOverPresenter>(std::move(data));
}

std::optional<std::vector<RewardItem>> GameOverFlow::ConsumeStageBoxRewards()
{
    auto boxes = Bound<Contracts::IStageBoxService>();
    if (!boxes)
        return std::nullopt;
    // No box service and a run without results both give nullopt, so the result's data does not
    // tell them apart.
    auto run = boxes->TryConsumeRunResults();
    if (!run.HasResults)
        return std::nullopt;
    return RandomBoxRewardItemBuilder::BuildMerged(run.Results, run.BoxId);
}

} // namespace Quellmark::States
