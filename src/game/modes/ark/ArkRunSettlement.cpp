/*
 * Turns the stage that an Ark session ended into the result screen's data. The session state hands
 * that stage over once, so a second settlement of the same run gives none and grants nothing. A
 * cleared run is granted its rewards and then offered at most one follow-up, chosen by the stage
 * number; a lost run skips both the grant and the follow-ups.
 */
#include "game/modes/ark/ArkRunSettlement.h"

#include "engine/async/Waits.h"
#include "engine/core/Numbers.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/modes/ArkStageNumbers.h"
#include "game/contracts/modes/IArkGachaService.h"
#include "game/contracts/modes/IArkScheduleService.h"
#include "game/contracts/modes/IArkSessionState.h"
#include "game/contracts/modes/IArkStageClearRewardService.h"
#include "game/modes/ark/ui/battle/ArkHudPresenter.h"
#include "game/platform/analytics/AnalyticsParameters.h"
#include "game/platform/analytics/IAnalyticsService.h"

namespace Quellmark::Modes {

using Tavrik::Services::MainInstaller;

Engine::Task<std::optional<Contracts::GameOverData>>
ArkRunSettlement::ShowArkGameOverAsync(Contracts::RunSettlementServices services,
                                       std::shared_ptr<Contracts::IArkSessionState> ark, bool isCleared)
{
    // Taken before the wait for the next frame, so that a settlement started meanwhile finds no
    // stage and cannot grant the rewards twice.
    const auto ended = ark->TryConsumeEndedStage();
    if (!ended)
        co_return std::nullopt;
    const auto stageId = *ended;
    co_await Engine::NextFrame();
    services.Ui->CloseUi<Ui::ArkHudPresenter>();
    Contracts::GameOverData data;
    data.IsArkRun = true;
    data.IsCleared = isCleared;
    data.HideAdReward = true;
    const auto stageNumber = Contracts::ArkStageNumbers::ToStageNumber(stageId);
    data.WaveReached = stageNumber;
    data.MaxWave = Contracts::ArkStageNumbers::GetTotalStageCount(services.Configs.get());
    // End leaves the diagnostics in place, so they can still be read here; the next Begin resets
    // them.
    if (services.Analytics)
        services.Analytics->LogArkIngameFinish(stageId, isCleared, DiagnosticsOf(*ark));
    RewardAmounts totals;
    if (isCleared)
    {
        // The service grants by the stage's id; the loop only adds up what it granted, one total
        // per kind. Without the service the totals stay empty.
        if (auto rewards = MainInstaller::ResolveOrNull<Contracts::IArkStageClearRewardService>())
            for (const auto& reward : rewards->GrantForStage(stageId).GrantedRewards)
                totals[reward.Type] = Engine::SaturatingAdd(totals[reward.Type], reward.Amount);
        data.CanDrawRewardGacha = TryPrepareArkRewardGacha(stageNumber);
        data.CanContinueToNextStage = CanContinueArk(services.Configs.get(), stageNumber);
    }
    data.RewardTotals = std::move(totals);
    co_return data;
}

bool ArkRunSettlement::TryPrepareArkRewardGacha(std::int32_t stageNumber)
{
    auto gacha = MainInstaller::ResolveOrNull<Contracts::IArkGachaService>();
    if (stageNumber > RewardGachaStageLimit || !gacha)
        return false;
    // A pick that still waits counts as ready, and the free draw is then not made on top of it.
    // Otherwise the draw happens right here, so this is more than a query.
    return gacha->HasPending() || gacha->DrawFree(ArkRewardGachaId).Success();
}

bool ArkRunSettlement::CanContinueArk(const Tavrik::DataExtensions::IConfigsProvider* configs, std::int32_t stageNumber)
{
    // Past the stages that give the pick, a running season leads on to the next stage instead.
    auto schedule = MainInstaller::ResolveOrNull<Contracts::IArkScheduleService>();
    // Stage 20 never continues; stage 21 does when the season is active and the configs hold stage
    // 22.
    return stageNumber > RewardGachaStageLimit && schedule && schedule->IsActive() &&
           Contracts::ArkStageNumbers::HasStage(configs, stageNumber + 1);
}

ArkRunDiagnostics ArkRunSettlement::DiagnosticsOf(const Contracts::IArkSessionState& ark)
{
    // The analytics take a record type of their own, so a figure added to the session's
    // diagnostics reaches them only when it is copied here too.
    ArkRunDiagnostics diagnostics;
    const auto& run = ark.RunDiagnostics();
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

} // namespace Quellmark::Modes
