#include "game/modes/ark/ArkRunMode.h"

#include "engine/async/Combinators.h"
#include "engine/core/Error.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/modes/ark/ArkRunSettlement.h"
#include "game/modes/ark/ui/battle/ArkHudPresenter.h"
#include "game/modes/ark/ui/lobby/ArkLobbyPresenter.h"
#include "game/platform/DevLog.h"

namespace Quellmark::Modes {

ArkRunMode::ArkRunMode()
    : SessionRunMode(Contracts::RunModeKind::Ark, ArkRules(), Contracts::WaveRunnerKind::Ark)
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

void ArkRunMode::ResetSession(Contracts::IRunSession& session)
{
    session.ResetArkGameSession();
}

void ArkRunMode::Start(Contracts::IRunSession& session)
{
    // Before the run's services start, so that an offer they make finds the HUD; the game over closes it.
    if (auto ui = Tavrik::Services::MainInstaller::TryResolve<Tavrik::UiService::IUiService>())
        (*ui)->OpenUiAsync<Ui::ArkHudPresenter>();
    session.StartArkMode();
}

void ArkRunMode::End(Contracts::IRunSession&)
{
    if (auto ark = Session())
        ark->End();
}

Engine::Task<std::optional<Contracts::GameOverData>>
ArkRunMode::SettleSessionRunAsync(std::shared_ptr<Contracts::IArkSessionState> ark,
                                  Contracts::RunSettlementServices services, bool isCleared)
{
    return ArkRunSettlement::SettleAsync(std::move(services), std::move(ark), isCleared);
}

bool ArkRunMode::TakeReturnToLobby(Contracts::IArkSessionState& ark)
{
    return ark.TryConsumeReturnToArkLobby();
}

// The lobby enters the season by itself; a slow answer only stops holding the fade-in back. Once the
// screen has opened, the lobby's entry skips its presentation even when the wait for the season fails.
Engine::Task<bool> ArkRunMode::OpenLobbyAsync()
{
    auto ui = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui)
        co_return false;
    bool opened = false;
    try
    {
        auto lobby = co_await ui->OpenUiAsync<Ui::ArkLobbyPresenter>();
        opened = true;
        if (auto* presenter = lobby.TryGet())
            co_await Engine::WithTimeLimit(presenter->SeasonEntryTask(), LobbyEntryWaitSeconds);
    }
    catch (...)
    {
        DevLog::LogError("[State] Ark lobby reopen failed: " + Engine::DescribeCurrentFailure());
    }
    co_return opened;
}

} // namespace Quellmark::Modes
