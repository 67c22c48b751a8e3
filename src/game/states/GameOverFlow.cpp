#include "game/states/GameOverFlow.h"

#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/core/Numbers.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/battle/bunker/IPlayerMuzzleService.h"
#include "game/battle/bunker/PlayerFacade.h"
#include "game/battle/waves/IWaveService.h"
#include "game/contracts/IRankingService.h"
#include "game/contracts/IStageBoxService.h"
#include "game/contracts/IStageRewardService.h"
#include "game/contracts/IStageService.h"
#include "game/contracts/battle/IBountyService.h"
#include "game/contracts/modes/ArkStageNumbers.h"
#include "game/contracts/modes/HordeCombatSettingsFallback.h"
#include "game/contracts/modes/IArkGachaService.h"
#include "game/contracts/modes/IArkScheduleService.h"
#include "game/contracts/modes/IArkSessionState.h"
#include "game/contracts/modes/IArkStageClearRewardService.h"
#include "game/contracts/modes/IHordeSessionState.h"
#include "game/contracts/quests/IDailyQuestService.h"
#include "game/contracts/quests/INewbieTrainingService.h"
#include "game/contracts/tutorial/ITutorialProgressService.h"
#include "game/data/configs/HordeConfigs.h"
#include "game/data/contracts/IHordeService.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/rewards/RandomBoxRewardItemBuilder.h"
#include "game/modes/ark/ui/battle/ArkHudPresenter.h"
#include "game/modes/horde/ui/HordeHudPresenter.h"
#include "game/platform/DevLog.h"
#include "game/platform/analytics/AnalyticsParameters.h"
#include "game/platform/analytics/IAnalyticsService.h"
#include "game/platform/audio/AudioIds.h"
#include "game/platform/audio/IAudioService.h"
#include "game/states/GameplaySessionFlow.h"
#include "game/ui/battle/gameover/GameOverPresenter.h"
#include "game/ui/battle/hud/HudPresenter.h"

#include <fmt/format.h>

namespace Quellmark::States {

using Tavrik::Services::MainInstaller;

namespace {

template <typename T>
std::shared_ptr<T> Bound()
{
    auto bound = MainInstaller::TryResolve<T>();
    return bound ? *bound : nullptr;
}

std::string DescribeCurrentFailure()
{
    try
    {
        throw;
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    catch (...)
    {
        return "unknown failure";
    }
}

} // namespace

GameOverFlow::GameOverFlow(Services services)
    : _services(std::move(services))
{
    if (!_services.Modes)
        throw Engine::ArgumentNullError("modes");
}

void GameOverFlow::Enter(bool isCleared)
{
    if (_services.Audio)
        _services.Audio->StopBgm(0.5f);
    _services.Modes->Current().ShowResult(*this, isCleared);
}

void GameOverFlow::ShowArkResult(std::int32_t stageId, bool isCleared)
{
    ShowArkGameOverAsync(stageId, isCleared);
}

void GameOverFlow::ShowHordeResult(const Contracts::HordeRunSnapshot& snapshot)
{
    ShowHordeGameOverAsync(snapshot);
}

void GameOverFlow::ShowStageResult(bool isCleared)
{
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
        DevLog::LogError(fmt::format("[GameOver] Settlement failed: {}", DescribeCurrentFailure()));
    }
    // Taken after the all-clear and the pause, when the result is built.
    data->BoxRewards = ConsumeStageBoxRewards();
    co_await OpenResultAsync(std::move(*data));
}

Engine::Task<> GameOverFlow::SettleStageRunAsync(bool isCleared, std::shared_ptr<Contracts::GameOverData> data)
{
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
        co_await Engine::RealDelay(VictorySequenceDelayMs / 1000.0);
    }
    else
        co_await Engine::RealDelay(DeathSequenceDelayMs / 1000.0);
}

bool GameOverFlow::HasMaxGradeSkill() const
{
    for (const auto& skill : _services.GameSession->SkillInventory().ActiveSkillIds())
        if (skill.Grade == SkillId::MaxGrade)
            return true;
    return false;
}

void GameOverFlow::MarkTutorialAClearedOnce()
{
    auto& progress = _services.TutorialProgress;
    if (!progress || progress->IsCompleted("TutorialA_Cleared"))
        return;
    progress->MarkCompleted("TutorialA_Cleared");
    if (_services.Analytics)
        _services.Analytics->SetUserProperty("tutorial_progress", std::to_string(progress->CompletedFlagsCount()));
}

Engine::Task<> GameOverFlow::ShowIngameAllClearAsync()
{
    auto ui = _services.Ui;
    try
    {
        auto presenter = co_await ui->OpenUiAsync<Ui::IngameAllClearPresenter>();
        if (presenter)
            co_await presenter->PlayAndWaitAsync();
        ui->CloseUi<Ui::IngameAllClearPresenter>(true);
    }
    catch (...)
    {
        // The result still follows, as if the presentation had ended.
        DevLog::LogError(fmt::format("[GameOver] IngameAllClear presentation failed: {}", DescribeCurrentFailure()));
    }
}

Engine::Task<> GameOverFlow::ShowArkGameOverAsync(std::int32_t stageId, bool isCleared)
{
    co_await Engine::NextFrame();
    _services.Ui->CloseUi<Ui::ArkHudPresenter>();
    Contracts::GameOverData data;
    data.IsArkRun = true;
    data.IsCleared = isCleared;
    data.HideAdReward = true;
    const auto stageNumber = Contracts::ArkStageNumbers::ToStageNumber(stageId);
    data.WaveReached = stageNumber;
    data.MaxWave = Contracts::ArkStageNumbers::GetTotalStageCount(_services.Configs.get());
    if (_services.Analytics)
        _services.Analytics->LogArkIngameFinish(stageId, isCleared, ArkDiagnosticsOfEndedRun());
    RewardAmounts totals;
    if (isCleared)
    {
        if (auto rewards = Bound<Contracts::IArkStageClearRewardService>())
            for (const auto& reward : rewards->GrantForStage(stageId).GrantedRewards)
                totals[reward.Type] = Engine::SaturatingAdd(totals[reward.Type], reward.Amount);
        data.CanDrawRewardGacha = TryPrepareArkRewardGacha(stageNumber);
        data.CanContinueToNextStage = CanContinueArk(stageNumber);
    }
    data.RewardTotals = std::move(totals);
    co_await OpenResultAsync(std::move(data));
}

bool GameOverFlow::TryPrepareArkRewardGacha(std::int32_t stageNumber)
{
    auto gacha = Bound<Contracts::IArkGachaService>();
    if (stageNumber > ArkRewardGachaStageLimit || !gacha)
        return false;
    return gacha->HasPending() || gacha->DrawFree(ArkRewardGachaId).Success();
}

bool GameOverFlow::CanContinueArk(std::int32_t stageNumber) const
{
    // Past the stages that give the pick, a running season leads on to the next stage instead.
    auto schedule = Bound<Contracts::IArkScheduleService>();
    return stageNumber > ArkRewardGachaStageLimit && schedule && schedule->IsActive() &&
           Contracts::ArkStageNumbers::HasStage(_services.Configs.get(), stageNumber + 1);
}

ArkRunDiagnostics GameOverFlow::ArkDiagnosticsOfEndedRun()
{
    ArkRunDiagnostics diagnostics;
    auto ark = Bound<Contracts::IArkSessionState>();
    if (!ark)
        return diagnostics;
    const auto& run = ark->RunDiagnostics();
    // An empty reason is none: the analytics add the diagnostics only to a run that says how it ended.
    if (!run.EndReason.empty())
        diagnostics.EndReason = run.EndReason;
    diagnostics.ElapsedSeconds = run.ElapsedSeconds;
    diagnostics.TotalToSpawn = run.TotalToSpawn;
    diagnostics.Spawned = run.Spawned;
    diagnostics.AliveCounter = run.AliveCounter;
    diagnostics.AliveFacades = run.AliveFacades;
    diagnostics.MindControlled = run.MindControlled;
    diagnostics.Offscreen = run.Offscreen;
    diagnostics.OutOfRange = run.OutOfRange;
    diagnostics.MaxDistance = run.MaxDistance;
    diagnostics.BunkerHp = run.BunkerHp;
    diagnostics.SpeedMultiplier = run.SpeedMultiplier;
    diagnostics.EquippedUnits = run.EquippedUnits;
    return diagnostics;
}

std::int64_t GameOverFlow::ComputeHordeScore(const HordeCombatSettingsConfig& settings,
                                             const Contracts::HordeRunSnapshot& snapshot)
{
    auto term = [](std::int32_t coefficient, std::int32_t count) {
        return static_cast<std::int64_t>(coefficient) * static_cast<std::int64_t>(count);
    };
    return term(settings.ScoreDifficultyCoeff, snapshot.Difficulty) +
           term(settings.ScoreWaveClearCoeff, snapshot.ClearedWaves) +
           term(settings.ScoreBossKillCoeff, snapshot.BossKills) +
           term(settings.ScoreEliteKillCoeff, snapshot.EliteKills) +
           term(settings.ScoreNormalKillCoeff, snapshot.NormalKills);
}

Engine::Task<> GameOverFlow::ShowHordeGameOverAsync(Contracts::HordeRunSnapshot snapshot)
{
    co_await Engine::NextFrame();
    if (_services.Analytics)
        _services.Analytics->LogIngameFinish(snapshot.StageConfigId, snapshot.ClearedWaves, snapshot.IsCleared);
    const auto settings = Contracts::HordeCombatSettingsFallback::Read(*_services.Configs);
    const auto score = ComputeHordeScore(settings, snapshot);

    // Without the Horde service there is no record to beat and no reward to grant.
    bool isNewRecord = false;
    std::optional<RewardAmounts> totals;
    if (auto horde = Bound<IHordeService>())
    {
        isNewRecord = horde->IsNewRecord(snapshot.ThemeId, snapshot.Difficulty, score);
        totals = horde->GrantRunEndRewards(snapshot.Difficulty, snapshot.ClearedWaves);
    }
    _services.MessageBroker->Publish(HordeRunEndedMessage{.ThemeId = snapshot.ThemeId,
                                                          .Difficulty = snapshot.Difficulty,
                                                          .Score = score,
                                                          .ReachedProgress = snapshot.ClearedWaves,
                                                          .IsCleared = snapshot.IsCleared});
    _services.Ui->CloseUi<Ui::HordeHudPresenter>();
    Contracts::GameOverData data;
    data.WaveReached = snapshot.ClearedWaves;
    data.MaxWave = settings.TotalWaves;
    data.IsNewRecord = isNewRecord;
    data.IsCleared = snapshot.IsCleared;
    data.RewardTotals = std::move(totals);
    data.HideAdReward = true;
    data.IsHordeRun = true;
    data.HordeScore = score;
    co_await OpenResultAsync(std::move(data));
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
    auto run = boxes->TryConsumeRunResults();
    if (!run.HasResults)
        return std::nullopt;
    return RandomBoxRewardItemBuilder::BuildMerged(run.Results, run.BoxId);
}

} // namespace Quellmark::States
