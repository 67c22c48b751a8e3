/*
 * Gathers the services of a battle HUD in one bundle and answers the HUD's requests through them.
 * Resolve fills the bundle when the HUD opens, and the other methods use its pointers without
 * checking them, so they belong between Resolve and Reset. Pause and speed taps go on to the UI
 * and game time services.
 */
#include "game/ui/kit/battle/BattleHudBase.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITickService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IRelicService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/kit/battle/CombatLogView.h"
#include "game/ui/kit/battle/MembershipOffer.h"
#include "game/ui/kit/battle/PauseSettingsPresenter.h"

#include <algorithm>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

BattleHudLinks BattleHudLinks::Resolve()
{
    return {
        .GameSession = MainInstaller::Resolve<IGameSessionModel>(),
        .Tick = MainInstaller::Resolve<Tavrik::Services::ITickService>(),
        .GameTime = MainInstaller::Resolve<IGameTimeService>(),
        .Broker = MainInstaller::Resolve<Tavrik::Services::IMessageBrokerService>(),
        .Configs = MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>(),
        .Enemies = MainInstaller::Resolve<Contracts::IEnemyLookup>(),
        .Ui = MainInstaller::Resolve<Tavrik::UiService::IUiService>(),
    };
}

std::unique_ptr<CombatLogController> BattleHudLinks::StartCombatLog(const Engine::Handle<CombatLogView>& view) const
{
    if (!view)
        return nullptr;
    // The controller gets the broker and configs as plain references, which is why the HUD
    // disposes it before it calls Reset.
    return std::make_unique<CombatLogController>(*Broker,
                                                 MainInstaller::ResolveOrNull<Contracts::IRelicService>().get(),
                                                 *MainInstaller::Resolve<ILocalizationService>(), *Configs, view);
}

float BattleHudLinks::RemainingWaveTime() const
{
    const auto& wave = GameSession->Wave();
    // A wave of 30 seconds with 12 elapsed gives 18; with 31 elapsed the difference is -1 and the
    // result 0.
    if (wave.WaveDurationSeconds <= 0)
        return 0;
    return std::max(0.0f, wave.WaveDurationSeconds - wave.WaveElapsedSeconds);
}

void BattleHudLinks::OpenPauseSettings() const
{
    Ui->OpenUiAsync<PauseSettingsPresenter>();
}

void BattleHudLinks::TapSpeed(const void* pauseKey) const
{
    // A highest allowed step of 0 leaves nothing to cycle through, so the tap leads to the offer
    // instead.
    if (GameTime->MaxAllowedStepIndex() > 0)
        GameTime->CycleSpeed();
    else
        MembershipOffer::OpenMembershipPopupPausedAsync(GameTime, Ui, pauseKey);
}

void BattleHudLinks::Reset()
{
    // From here on RemainingWaveTime would dereference null, and so would StartCombatLog with a
    // view, until Resolve fills the links again.
    GameSession.reset();
    Broker.reset();
    Enemies.reset();
}

} // namespace Quellmark::Ui
