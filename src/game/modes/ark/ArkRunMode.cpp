#include "game/modes/ark/ArkRunMode.h"

#include "engine/async/Combinators.h"
#include "engine/core/Error.h"
#include "engine/core/Numbers.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IModuleDamageProvider.h"
#include "game/contracts/modes/IArkBattleServices.h"
#include "game/contracts/modes/IArkCardEffectContext.h"
#include "game/contracts/modes/IArkModuleService.h"
#include "game/modes/ark/ArkRunSettlement.h"
#include "game/modes/ark/battle/IArkTempCardService.h"
#include "game/modes/ark/deck/IArkCardService.h"
#include "game/modes/ark/slots/IArkUnitSlotService.h"
#include "game/modes/ark/stats/IArkStatService.h"
#include "game/modes/ark/ui/battle/ArkHudPresenter.h"
#include "game/modes/ark/ui/battle/ArkResultScreenSteps.h"
#include "game/modes/ark/ui/lobby/ArkLobbyPresenter.h"
#include "game/platform/DevLog.h"

namespace Quellmark::Modes {
namespace {

// The service bound under T, or none.
template <typename T>
std::shared_ptr<T> Bound()
{
    return Tavrik::Services::MainInstaller::ResolveOrNull<T>();
}

// The bunker's health in an Ark run: the Ark's own with the modules' bonuses, else the base.
std::int32_t BunkerMaxHp(std::int32_t baseHp)
{
    auto stats = Bound<IArkStatService>();
    const bool statsAvailable = stats && stats->BunkerMaxHp() >= 1;
    auto maxHp = statsAvailable ? stats->BunkerMaxHp() : baseHp;
    auto modules = Bound<Contracts::IArkModuleService>();
    if (!modules)
        return maxHp;
    // A module's bonus counts only when it is above 0.
    const auto bonus = [&modules](ArkModuleEffectType type) {
        const auto value = modules->TryGetActiveModuleEffectValue(type, 0);
        return value && *value > 0.0f ? value : std::nullopt;
    };
    // The attack-to-health bonus reads the Ark's tech power, so it needs the stat service.
    if (const auto perTech = bonus(ArkModuleEffectType::AttackToHealthBonus); perTech && statsAvailable)
        maxHp = Engine::SaturatingAdd(maxHp,
                                      Engine::RoundToInt(*perTech * static_cast<float>(stats->TechPower()) / 100.0f));
    if (const auto percent = bonus(ArkModuleEffectType::StartBattleMaxHealthBonus))
        maxHp = Engine::RoundToInt((*percent / 100.0f + 1.0f) * static_cast<float>(maxHp));
    return maxHp;
}

} // namespace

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
    // Without the Ark stat service the bunker starts at the player's base health, with the modules'
    // start-of-battle bonus.
    session.ResetSideGameSession(BunkerMaxHp(session.BaseBunkerMaxHp()));
}

void ArkRunMode::Start(Contracts::IRunSession& session)
{
    // Before the run's services start, so that an offer they make finds the HUD; the game over closes it.
    if (auto ui = Tavrik::Services::MainInstaller::TryResolve<Tavrik::UiService::IUiService>())
        (*ui)->OpenUiAsync<Ui::ArkHudPresenter>();
    if (auto tempCards = Bound<IArkTempCardService>())
        tempCards->StartSession();
    auto cards = Bound<IArkCardService>();
    if (auto context = Bound<Contracts::IArkCardEffectContext>())
        context->RebuildFrom(cards ? cards->CollectBattleCardEffects() : std::vector<ArkActiveCardEffect>{});
    if (auto modules = Bound<Contracts::IModuleDamageProvider>())
        modules->NotifyBattleStarted();
    if (auto slots = Bound<IArkUnitSlotService>())
        session.ForceSummonUnits(slots->GetBattleUnitIds());
    if (auto weapon = Bound<Contracts::IArkBunkerAttackService>())
        weapon->Start();
    if (auto aim = Bound<Contracts::IArkAimInputService>())
        aim->Start();
    if (auto effects = Bound<Contracts::IArkModuleCombatEffectService>())
        effects->Start();
}

void ArkRunMode::End(Contracts::IRunSession&)
{
    if (auto ark = Session())
        ark->End();
}

void ArkRunMode::StopCombat(Contracts::IRunSession& session)
{
    // Each stops by itself, so that one failure spares the rest; outside an Ark run none is running.
    if (auto weapon = Bound<Contracts::IArkBunkerAttackService>())
        session.RunExitStep("ArkBunkerAttack", [&weapon] { weapon->Stop(); });
    if (auto aim = Bound<Contracts::IArkAimInputService>())
        session.RunExitStep("ArkAimInput", [&aim] { aim->Stop(); });
    if (auto effects = Bound<Contracts::IArkModuleCombatEffectService>())
        session.RunExitStep("ArkModuleCombatEffects", [&effects] { effects->Stop(); });
    if (auto tempCards = Bound<IArkTempCardService>())
        session.RunExitStep("ArkTempCards", [&tempCards] { tempCards->EndSession(); });
    if (auto context = Bound<Contracts::IArkCardEffectContext>())
        session.RunExitStep("ArkCardEffects", [&context] { context->Clear(); });
}

std::optional<float> ArkRunMode::HudBottomPanelOffsetY() const
{
    auto ui = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui || !ui->IsVisible<Ui::ArkHudPresenter>())
        return std::nullopt;
    if (auto hud = ui->GetUi<Ui::ArkHudPresenter>())
        return hud->BottomPanelSafeAreaOffsetY();
    return std::nullopt;
}

Engine::Task<std::optional<Contracts::GameOverData>>
ArkRunMode::SettleSessionRunAsync(std::shared_ptr<Contracts::IArkSessionState> ark,
                                  Contracts::RunSettlementServices services, bool isCleared)
{
    return ArkRunSettlement::ShowArkGameOverAsync(std::move(services), std::move(ark), isCleared);
}

std::shared_ptr<Contracts::IResultScreenSteps>
ArkRunMode::ResultScreenSteps(const Contracts::GameOverData& result) const
{
    if (!result.IsArkRun)
        return nullptr;
    return std::make_shared<ArkResultScreenSteps>(result);
}

bool ArkRunMode::TakeReturnToLobby(Contracts::IArkSessionState& ark)
{
    return ark.TryConsumeReturnToArkLobby();
}

// The lobby enters the season by itself; a slow answer only stops holding the fade-in back. Once the
// screen has opened, the lobby's entry skips its presentation even when the wait for the season fails.
Engine::Task<bool> ArkRunMode::TryReturnToArkLobbyAsync()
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
            co_await Engine::WithTimeLimit(presenter->SeasonEntryTask(), ArkLobbyEntryWaitSeconds);
    }
    catch (...)
    {
        DevLog::LogError("[State] Ark lobby reopen failed: " + Engine::DescribeCurrentFailure());
    }
    co_return opened;
}

} // namespace Quellmark::Modes
