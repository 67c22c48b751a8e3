/*
 * Fits the Horde into the shared run flow, with the Horde session state as the thread between the
 * steps: the start minerals are read from its stage, End closes it, and the settlement consumes
 * the ended run that it holds. Services are looked up at the moment of use, and a step whose
 * service is absent is skipped or falls back to a default instead of failing. Scoring and rewards
 * are left to HordeRunSettlement, and the pending season claim to the season service.
 */
#include "game/modes/horde/HordeRunMode.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/modes/HordeCombatSettingsFallback.h"
#include "game/contracts/modes/IHordeUpgradeService.h"
#include "game/modes/horde/HordeConfigRows.h"
#include "game/modes/horde/HordeRunSettlement.h"
#include "game/modes/horde/IHordeSeasonService.h"
#include "game/modes/horde/ui/HordeHudPresenter.h"
#include "game/modes/horde/ui/HordeLobbyPresenter.h"
#include "game/modes/horde/ui/HordeResultScreenSteps.h"
#include "game/platform/DevLog.h"

namespace Quellmark::Modes {
using Tavrik::Services::MainInstaller;

HordeRunMode::HordeRunMode()
    : SessionRunMode(Contracts::RunModeKind::Horde, HordeRules(), Contracts::WaveRunnerKind::Horde)
{}

// Static, since the constructor hands the rules to the base class before this object's own part
// exists. A rule not set here keeps the default of RunRules.
Contracts::RunRules HordeRunMode::HordeRules()
{
    Contracts::RunRules rules;
    rules.SkillAutoFire = false;
    rules.AncientWeapons = Contracts::AncientWeaponUse::PassiveOnly;
    rules.Background = Contracts::RunBackground::Horde;
    rules.SkillCopyUnitSummonable = false;
    rules.SkillDamageRanked = false;
    rules.StageBoxesDrop = false;
    return rules;
}

void HordeRunMode::ResetSession(Contracts::IRunSession& session)
{
    session.ResetGameSession(false);
    session.SetStartingCurrencies(ResolveStartMineral());
}

std::int32_t HordeRunMode::ResolveStartMineral()
{
    // Three sources are tried. Without configs the built-in default is used; a stage that names at
    // least 1 mineral gives its own amount; otherwise the configured default applies. A stage with
    // 50 starts with 50, one with 0 takes the configured default, and so does a session whose
    // stage id is below 1.
    auto configs = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>();
    if (!configs)
        return Contracts::HordeCombatSettingsFallback::Create().StartMineralDefault;
    // The stage's own start minerals, when it names any, else the mode's.
    if (auto horde = Session(); horde && horde->StageConfigId() >= 1)
        if (auto stage = HordeRow<HordeStageConfig>(*configs, horde->StageConfigId());
            stage && stage->StartMineral >= 1)
            return stage->StartMineral;
    return Contracts::HordeCombatSettingsFallback::Read(*configs).StartMineralDefault;
}

void HordeRunMode::ResetCarriedOver(Contracts::IRunSession&)
{
    // Every run, so that no Horde upgrade outlives the run that bought it.
    if (auto upgrades = MainInstaller::ResolveOrNull<Contracts::IHordeUpgradeService>())
        upgrades->ResetAll();
}

void HordeRunMode::Start(Contracts::IRunSession& session)
{
    // The HUD opens first, as the Ark's does; the Horde game over closes it again.
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<Ui::HordeHudPresenter>();
    // The HUD's opening is not awaited, so the units are summoned without waiting for it.
    session.ForceSummonUnlockedUnits();
}

void HordeRunMode::End(Contracts::IRunSession& session)
{
    // A session that is not active is left alone. The battle's cleared state is handed over here
    // because the settlement reads the session's ended run and ignores its own flag.
    if (auto horde = Session(); horde && horde->IsActive())
        horde->End(session.IsStageCleared());
}

Engine::Task<std::optional<Contracts::GameOverData>>
HordeRunMode::SettleSessionRunAsync(std::shared_ptr<Contracts::IHordeSessionState> horde,
                                    Contracts::RunSettlementServices services, bool)
{
    // The task takes over the services and a share of the session, so both last through the frame
    // that it waits.
    return HordeRunSettlement::ShowHordeGameOverAsync(std::move(services), std::move(horde));
}

std::shared_ptr<Contracts::IResultScreenSteps>
HordeRunMode::ResultScreenSteps(const Contracts::GameOverData& result) const
{
    // HordeRunSettlement sets this mark on its results; a result without it gets no Horde steps.
    if (!result.IsHordeRun)
        return nullptr;
    return std::make_shared<HordeResultScreenSteps>(result);
}

Engine::Task<> HordeRunMode::FinishPendingAsync()
{
    // The empty token means that nobody cancels this claim. The season service returns at once
    // when no week is pending or a claim is already under way.
    if (auto season = MainInstaller::ResolveOrNull<IHordeSeasonService>())
        co_await season->FinishPendingClaimAsync({});
}

bool HordeRunMode::TakeReturnToLobby(Contracts::IHordeSessionState& horde)
{
    return horde.TryConsumeReturnToHordeLobby();
}

// A lobby that fails to open is logged, and the main lobby's entry then keeps its presentation.
Engine::Task<bool> HordeRunMode::TryReturnToHordeLobbyAsync()
{
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui)
        co_return false;
    // The await stays inside the try, so a failure in the middle of opening is caught too. Any
    // exception, cancellation included, becomes false.
    try
    {
        co_await ui->OpenUiAsync<Ui::HordeLobbyPresenter>();
    }
    catch (...)
    {
        DevLog::LogError("[State] Horde lobby reopen failed: " + Engine::DescribeCurrentFailure());
        co_return false;
    }
    co_return true;
}

} // namespace Quellmark::Modes
