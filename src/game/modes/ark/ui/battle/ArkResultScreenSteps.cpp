/*
 * Adds the Ark choices to a game-over screen: going on to the next stage, by button or by an
 * automatic countdown, or drawing the clear reward before the return to the lobby. Open must run
 * first, since it stores the screen and the progress service that the other methods use. Button
 * and countdown meet in StartNextArkStage, where _arkBusy and the open check keep a second start
 * out. The countdown also ends with the screen, through its destroy token.
 */
#include "game/modes/ark/ui/battle/ArkResultScreenSteps.h"

#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/modes/ArkShopScreens.h"
#include "game/contracts/modes/IArkProgressService.h"
#include "game/modes/ark/ArkRunSettlement.h"
#include "game/platform/DevLog.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/rewards/ShopRewardHelper.h"

#include <fmt/format.h>

namespace Quellmark::Modes {

using Tavrik::Services::MainInstaller;

ArkResultScreenSteps::ArkResultScreenSteps(Contracts::GameOverData result)
    : _result(std::move(result))
{}

void ArkResultScreenSteps::Open(std::shared_ptr<Contracts::IGameOverScreen> screen)
{
    _screen = std::move(screen);
    _arkBusy = false;
    _arkProgressService = MainInstaller::ResolveOrNull<Contracts::IArkProgressService>();
    // The next stage wins when the result allows both it and the gacha; with neither, the key
    // stays empty and no action button is bound below.
    std::string actionKey;
    if (_result.CanContinueToNextStage)
        actionKey = LocalizationKeys::UiArkGameResultButtonNextStage;
    else if (_result.CanDrawRewardGacha)
        actionKey = LocalizationKeys::UiArkGameResultButtonGacha;
    const bool autoOffered = _result.CanContinueToNextStage;
    const bool autoOn = autoOffered && _arkProgressService && _arkProgressService->IsAutoProgressEnabled();
    // A result that cannot go on also switches the setting off, so auto progress has to be turned
    // on again by the player.
    if (!_result.CanContinueToNextStage && _arkProgressService)
        _arkProgressService->SetIsAutoProgressEnabled(false);
    // The screen is open, so its view is there.
    auto& layout = *_screen->Layout();
    layout.ApplyArkLayout(actionKey, !_result.CanDrawRewardGacha, autoOffered, autoOn);
    if (!actionKey.empty() && layout.ArkActionButton())
        _screen->BindUntilClosed(layout.ArkActionButton(), {this, &ArkResultScreenSteps::OnArkActionClicked});
    // Listening starts only after the layout has received its first state, so the countdown for a
    // toggle that is already on is started explicitly below.
    if (autoOffered && layout.ArkAutoProgressToggle())
        _screen->ListenUntilClosed(layout.ArkAutoProgressToggle(),
                                   {this, &ArkResultScreenSteps::OnArkAutoProgressChanged});
    if (autoOn)
        StartArkCountdown();
}

void ArkResultScreenSteps::StartArkCountdown()
{
    // Ends an earlier countdown first, so that two can never run towards the same start.
    StopArkCountdown();
    // The linked source is cancelled either by StopArkCountdown or by the screen's destruction.
    _arkAutoCountdownCts =
        std::make_shared<Engine::CancellationSource>(Engine::CancellationSource::Linked({_screen->DestroyToken()}));
    RunArkCountdownAsync(_arkAutoCountdownCts);
}

// The source is taken by shared pointer so that it lives as long as this coroutine, even after
// StopArkCountdown has released the member.
Engine::Task<> ArkResultScreenSteps::RunArkCountdownAsync(std::shared_ptr<Engine::CancellationSource> source)
{
    const auto token = source->Token();
    try
    {
        // Shows the number, then waits one second of real time: from 3 the label reads 3, 2, 1,
        // and the stage starts after the third wait.
        for (auto remaining = ArkAutoCountdownSeconds; remaining > 0; --remaining)
        {
            if (auto* layout = _screen->Layout())
                layout->SetArkActionLabel(std::string(LocalizationKeys::UiArkGameResultButtonNextStageCountdown),
                                          {Engine::FormatArg(remaining)});
            co_await Engine::RealDelay(1.0, token);
        }
    }
    catch (const Engine::CancelledError&)
    {
        co_return;
    }
    // The last wait can finish without a cancellation being thrown, so both conditions are checked
    // once more before a stage starts.
    if (!_screen->IsAlive() || token.IsCancellationRequested())
        co_return;
    StartNextArkStage();
}

// Works without a running countdown too. The plain label is put back only for a result that can
// continue, which leaves the gacha button's label alone.
void ArkResultScreenSteps::StopArkCountdown()
{
    if (_arkAutoCountdownCts)
    {
        _arkAutoCountdownCts->Cancel();
        _arkAutoCountdownCts.reset();
    }
    if (_result.CanContinueToNextStage && _screen)
        if (auto* layout = _screen->Layout())
            layout->SetArkActionLabel(std::string(LocalizationKeys::UiArkGameResultButtonNextStage), {});
}

void ArkResultScreenSteps::OnArkAutoProgressChanged(bool on)
{
    if (_arkProgressService)
        _arkProgressService->SetIsAutoProgressEnabled(on);
    if (on)
        StartArkCountdown();
    else
        StopArkCountdown();
}

void ArkResultScreenSteps::StartNextArkStage()
{
    if (_arkBusy || !_screen->IsOpen())
        return;
    if (!_arkProgressService)
    {
        DevLog::LogError("[Ark] IArkProgressService 를 해석하지 못해 다음 스테이지로 갈 수 없습니다.");
        _screen->LeaveToLobby();
        return;
    }
    // Set before TryStartStage so that a click or a countdown arriving meanwhile is turned away. A
    // refused start clears it and frees the buttons for another try; after a successful one it
    // stays set while the screen closes.
    _arkBusy = true;
    _screen->Layout()->SetArkButtonsInteractable(false);
    if (_arkProgressService->TryStartStage())
    {
        _screen->Close(true);
        return;
    }
    _arkBusy = false;
    _screen->Layout()->SetArkButtonsInteractable(true);
}

void ArkResultScreenSteps::OnArkActionClicked()
{
    // Comes before the checks, so that the countdown cannot start a stage behind the player's own
    // click.
    StopArkCountdown();
    if (_arkBusy || !_screen->IsOpen())
        return;
    if (_result.CanContinueToNextStage)
    {
        StartNextArkStage();
        return;
    }
    // Stays set from here on, since this path ends by leaving the screen; only Open clears it.
    _arkBusy = true;
    _screen->Layout()->SetArkButtonsInteractable(false);
    (void)ShowRewardGachaAsync();
}

// The pick opens by its declared name, as every screen outside the Ark shop opens the shop's; the way
// back to the lobby waits until it has closed.
Engine::Task<> ArkResultScreenSteps::ShowRewardGachaAsync()
{
    // Taken before the screen closes, and passed on so that the screen's destruction can cancel
    // the popup's opening.
    auto token = _screen->DestroyToken();
    _screen->Close(false);
    try
    {
        auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
        const auto type = Tavrik::UiService::PresenterTypes::Find(Contracts::ArkShopScreens::GachaResultPopup);
        // Thrown inside the try on purpose of flow: a missing service or popup type is logged like
        // a failed opening, and the player still gets back to the lobby.
        if (!ui || !type)
            throw Engine::InvalidOperationError("the Ark gacha's pick is not in this game");
        Contracts::ArkGachaResultPopupData data;
        data.GachaId = ArkRunSettlement::ArkRewardGachaId;
        data.HasRefreshContext = true;
        auto popup = co_await ui->OpenUiAsync(*type, data, token);
        co_await ShopRewardHelper::WaitUntilClosed(popup);
    }
    catch (const Engine::CancelledError&)
    {
        // Cancellation skips the return to the lobby, unlike the errors handled below.
        co_return;
    }
    catch (const std::exception& error)
    {
        DevLog::LogError(fmt::format("[Ark] 클리어 보상 뽑기 팝업을 열지 못했다: {}", error.what()));
    }
    _screen->ReturnToLobby();
}

} // namespace Quellmark::Modes
