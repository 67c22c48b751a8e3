#include "game/modes/ark/ArkRunMode.h"

#include "framework/services/MainInstaller.h"
#include "game/contracts/modes/IArkSessionState.h"

namespace Quellmark::Modes {
namespace {

std::shared_ptr<Contracts::IArkSessionState> ArkSession()
{
    auto bound = Tavrik::Services::MainInstaller::TryResolve<Contracts::IArkSessionState>();
    return bound ? *bound : nullptr;
}

} // namespace

ArkRunMode::ArkRunMode()
    : RunMode(Contracts::RunModeKind::Ark, ArkRules(), Contracts::WaveRunnerKind::Ark)
{}

Contracts::RunRules ArkRunMode::ArkRules()
{
    Contracts::RunRules rules;
    rules.SkillAutoFire = false;
    rules.AncientWeapons = Contracts::AncientWeaponUse::None;
    rules.Background = Contracts::RunBackground::Ark;
    rules.CopyElementDrawnAtRandom = true;
    rules.UnitTapInfo = false;
    rules.SkillDamageRanked = false;
    rules.SubSkillsNamedByCards = true;
    rules.BunkerSkinsWorn = false;
    rules.BunkerHealthBarShown = false;
    rules.StageBoxesDrop = false;
    return rules;
}

bool ArkRunMode::IsArkSessionActive()
{
    auto ark = ArkSession();
    return ark && ark->IsActive();
}

bool ArkRunMode::ClaimsRun() const
{
    return IsArkSessionActive();
}

void ArkRunMode::ResetSession(Contracts::IRunSession& session)
{
    session.ResetArkGameSession();
}

void ArkRunMode::Start(Contracts::IRunSession& session)
{
    session.StartArkMode();
}

void ArkRunMode::End(Contracts::IRunSession&)
{
    if (auto ark = ArkSession())
        ark->End();
}

void ArkRunMode::ShowResult(Contracts::IRunResults& results, bool isCleared)
{
    if (auto ark = ArkSession())
        if (auto stageId = ark->TryConsumeEndedStage())
        {
            results.ShowArkResult(*stageId, isCleared);
            return;
        }
    results.ShowStageResult(isCleared);
}

Engine::Task<> ArkRunMode::ReturnToLobbyAsync()
{
    return TryReturnToArkLobbyAsync();
}

Engine::Task<> ArkRunMode::TryReturnToArkLobbyAsync()
{
    // The Ark lobby reopens here once it exists; the request is taken all the same.
    if (auto ark = ArkSession())
        ark->TryConsumeReturnToArkLobby();
    co_return;
}

} // namespace Quellmark::Modes
