/*
 * Turns the run that the session ended into the data of the result screen. The snapshot feeds
 * every step: analytics, the score, the record check, the rewards, the end message and the
 * returned data. The record check comes before the message, because the message carries the score
 * to the Horde service, and a score already stored there would no longer count as new.
 */
#include "game/modes/horde/HordeRunSettlement.h"

#include "engine/async/Waits.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/modes/HordeCombatSettingsFallback.h"
#include "game/contracts/modes/IHordeSessionState.h"
#include "game/data/configs/HordeConfigs.h"
#include "game/data/contracts/IHordeService.h"
#include "game/data/messages/BattleMessages.h"
#include "game/modes/horde/ui/HordeHudPresenter.h"
#include "game/platform/analytics/IAnalyticsService.h"

namespace Quellmark::Modes {

Engine::Task<std::optional<Contracts::GameOverData>>
HordeRunSettlement::ShowHordeGameOverAsync(Contracts::RunSettlementServices services,
                                           std::shared_ptr<Contracts::IHordeSessionState> horde)
{
    // Consumed before the first wait, so a second call during that frame finds no run and cannot
    // pay it again.
    const auto ended = horde->TryConsumeEndedRun();
    if (!ended)
        co_return std::nullopt;
    const auto snapshot = *ended;
    co_await Engine::NextFrame();
    // Analytics is optional; Configs, MessageBroker and Ui are required.
    if (services.Analytics)
        services.Analytics->LogIngameFinish(snapshot.StageConfigId, snapshot.ClearedWaves, snapshot.IsCleared);
    const auto settings = Contracts::HordeCombatSettingsFallback::Read(*services.Configs);
    const auto score = ComputeScore(settings, snapshot);

    // Without the Horde service there is no record to beat and no reward to grant.
    bool isNewRecord = false;
    // Stays empty when no service granted anything, which the result can tell apart from totals of
    // zero.
    std::optional<RewardAmounts> totals;
    if (auto records = Tavrik::Services::MainInstaller::ResolveOrNull<IHordeService>())
    {
        isNewRecord = records->IsNewRecord(snapshot.ThemeId, snapshot.Difficulty, score);
        totals = records->GrantRunEndRewards(snapshot.Difficulty, snapshot.ClearedWaves);
    }
    services.MessageBroker->Publish(HordeRunEndedMessage{.ThemeId = snapshot.ThemeId,
                                                         .Difficulty = snapshot.Difficulty,
                                                         .Score = score,
                                                         .ReachedProgress = snapshot.ClearedWaves,
                                                         .IsCleared = snapshot.IsCleared});
    // Closes the HUD that HordeRunMode::Start opened.
    services.Ui->CloseUi<Ui::HordeHudPresenter>();
    Contracts::GameOverData data;
    // Counts cleared waves, not the wave being fought: a run lost in wave 8 after clearing 7
    // reports 7. The maximum comes from the mode's settings, not from the stage.
    data.WaveReached = snapshot.ClearedWaves;
    data.MaxWave = settings.TotalWaves;
    data.IsNewRecord = isNewRecord;
    data.IsCleared = snapshot.IsCleared;
    data.RewardTotals = std::move(totals);
    data.HideAdReward = true;
    data.IsHordeRun = true;
    data.HordeScore = score;
    co_return data;
}

std::int64_t HordeRunSettlement::ComputeScore(const HordeCombatSettingsConfig& settings,
                                              const Contracts::HordeRunSnapshot& snapshot)
{
    // Both factors are widened before they are multiplied: 100000 times 50000 is 5000000000, which
    // a 32-bit product could not hold.
    auto term = [](std::int32_t coefficient, std::int32_t count) {
        return static_cast<std::int64_t>(coefficient) * static_cast<std::int64_t>(count);
    };
    // With coefficients of 1000, 100, 50, 10 and 1, a run at difficulty 2 with 7 waves, 1 boss, 3
    // elites and 40 normal kills scores 2000 + 700 + 50 + 30 + 40 = 2820. The difficulty term does
    // not depend on progress, so a run that clears nothing still gets it.
    return term(settings.ScoreDifficultyCoeff, snapshot.Difficulty) +
           term(settings.ScoreWaveClearCoeff, snapshot.ClearedWaves) +
           term(settings.ScoreBossKillCoeff, snapshot.BossKills) +
           term(settings.ScoreEliteKillCoeff, snapshot.EliteKills) +
           term(settings.ScoreNormalKillCoeff, snapshot.NormalKills);
}

} // namespace Quellmark::Modes
