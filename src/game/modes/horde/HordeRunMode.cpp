#include "game/modes/horde/HordeRunMode.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/modes/HordeCombatSettingsFallback.h"
#include "game/contracts/modes/IHordeSessionState.h"
#include "game/contracts/modes/IHordeUpgradeService.h"
#include "game/modes/horde/HordeConfigRows.h"
#include "game/modes/horde/ui/HordeLobbyPresenter.h"

namespace Quellmark::Modes {
namespace {

template <typename T>
std::shared_ptr<T> Bound()
{
    auto bound = Tavrik::Services::MainInstaller::TryResolve<T>();
    return bound ? *bound : nullptr;
}

std::shared_ptr<Contracts::IHordeSessionState> HordeSession()
{
    return Bound<Contracts::IHordeSessionState>();
}

} // namespace

HordeRunMode::HordeRunMode()
    : RunMode(Contracts::RunModeKind::Horde, HordeRules(), Contracts::WaveRunnerKind::Horde)
{}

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

bool HordeRunMode::IsHordeSessionActive()
{
    auto horde = HordeSession();
    return horde && horde->IsActive();
}

bool HordeRunMode::ClaimsRun() const
{
    return IsHordeSessionActive();
}

void HordeRunMode::ResetSession(Contracts::IRunSession& session)
{
    session.ResetGameSession(false);
    if (auto upgrades = Bound<Contracts::IHordeUpgradeService>())
        upgrades->ResetAll();
    session.SetStartingCurrencies(ResolveStartMineral());
}

std::int32_t HordeRunMode::ResolveStartMineral()
{
    auto configs = Bound<Tavrik::DataExtensions::IConfigsProvider>();
    if (!configs)
        return Contracts::HordeCombatSettingsFallback::Create().StartMineralDefault;
    // The stage's own start minerals, when it names any, else the mode's.
    if (auto horde = HordeSession(); horde && horde->StageConfigId() >= 1)
        if (auto stage = HordeRow<HordeStageConfig>(*configs, horde->StageConfigId());
            stage && stage->StartMineral >= 1)
            return stage->StartMineral;
    return Contracts::HordeCombatSettingsFallback::Read(*configs).StartMineralDefault;
}

void HordeRunMode::Start(Contracts::IRunSession& session)
{
    session.ForceSummonUnlockedUnits();
}

void HordeRunMode::End(Contracts::IRunSession& session)
{
    if (auto horde = HordeSession(); horde && horde->IsActive())
        horde->End(session.IsStageCleared());
}

void HordeRunMode::ShowResult(Contracts::IRunResults& results, bool isCleared)
{
    if (auto horde = HordeSession())
        if (auto snapshot = horde->TryConsumeEndedRun())
        {
            // The Horde result is cleared by its own record, not by how the battle ended.
            results.ShowHordeResult(*snapshot);
            return;
        }
    results.ShowStageResult(isCleared);
}

Engine::Task<> HordeRunMode::ReturnToLobbyAsync()
{
    return TryReturnToHordeLobbyAsync();
}

Engine::Task<> HordeRunMode::TryReturnToHordeLobbyAsync()
{
    // A run that began from the Horde lobby comes back to it.
    auto horde = HordeSession();
    if (!horde || !horde->TryConsumeReturnToHordeLobby())
        co_return;
    if (auto ui = Bound<Tavrik::UiService::IUiService>())
        co_await ui->OpenUiAsync<Ui::HordeLobbyPresenter>();
}

} // namespace Quellmark::Modes
