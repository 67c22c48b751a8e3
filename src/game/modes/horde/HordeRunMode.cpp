#include "game/modes/horde/HordeRunMode.h"

#include "framework/services/MainInstaller.h"
#include "game/contracts/modes/IHordeSessionState.h"

namespace Quellmark::Modes {
namespace {

std::shared_ptr<Contracts::IHordeSessionState> HordeSession()
{
    auto bound = Tavrik::Services::MainInstaller::TryResolve<Contracts::IHordeSessionState>();
    return bound ? *bound : nullptr;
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
    session.ResetHordeGameSession();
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
    // The Horde lobby reopens here once it exists; the request is taken all the same.
    if (auto horde = HordeSession())
        horde->TryConsumeReturnToHordeLobby();
    co_return;
}

} // namespace Quellmark::Modes
