/*
 * Most handlers build an optional data record and hand it to OpenPopupAndRefreshAsync, which opens
 * the popup, looks at it once a frame until it closes and then runs RefreshAll if the lobby is
 * still open. Popups known here by type go there directly, while the shop's screens pass through
 * OpenNamedPopup, which finds the type first. The handlers do not await that task, so a click
 * returns while the popup is still up. Starting a stage and closing open no popup: they end in
 * Leave or Close. Service pointers may be null and are tested before use.
 */
#include "game/modes/ark/ui/lobby/ArkLobbyPresenter.h"
#include "game/modes/ark/ui/ranking/ArkRankingPopupPresenter.h"

#include "engine/async/Waits.h"
#include "engine/core/Format.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ITutorialSignalService.h"
#include "game/contracts/modes/ArkShopScreens.h"
#include "game/contracts/modes/ArkStageNumbers.h"
#include "game/contracts/modes/IArkProgressService.h"
#include "game/contracts/tutorial/ITutorialDirectorService.h"
#include "game/contracts/tutorial/ITutorialProgressService.h"
#include "game/modes/ark/gacha/IArkGachaService.h"
#include "game/modes/ark/ui/lobby/ArkLobbyServiceLookup.h"
#include "game/modes/ark/ui/lobby/ArkRewardListPopupPresenter.h"
#include "game/modes/ark/ui/lobby/ArkRulePopupPresenter.h"
#include "game/modes/ark/ui/lobby/ArkStageInfoPopupPresenter.h"
#include "game/modes/ark/ui/lobby/ArkUpgradePopupPresenter.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <array>

// What the lobby's buttons do: the start of the next stage, the close, and the popups that they open,
// after whose close the lobby is drawn again; and the tutorial and the waiting gacha pick that the
// lobby's opening starts.

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

constexpr std::string_view RankingLockedKey = LocalizationKeys::UiArkRankingLockedFormat;

} // namespace

void ArkLobbyPresenter::Leave()
{
    // True asks for the presenter to be let go after the close; the plain Close() of the back
    // button keeps it built.
    Close(true);
}

void ArkLobbyPresenter::OnStartClicked()
{
    if (!_progressService)
    {
        ShowToast(LocalizationKeys::ToastArkStageStartFailed);
        return;
    }
    // A refused start leaves the lobby open and shows no toast from here; the toast above is for a
    // missing progress service.
    if (!_progressService->TryStartStage())
        return;
    // Published before Leave, while the lobby is still open.
    PublishTutorialSignal(StageStartedSignal);
    Leave();
}

void ArkLobbyPresenter::OnCloseClicked()
{
    Close();
}

// The shop's gacha result shows a draw still waiting for its pick; it opens by its name.
void ArkLobbyPresenter::TryRestorePendingGacha()
{
    if (!_gachaService || !_gachaService->HasPending())
        return;
    Contracts::ArkGachaResultPopupData data;
    // The popup gets the fixed PendingGachaId, 1, not an id read from the waiting draw.
    data.GachaId = PendingGachaId;
    data.HasRefreshContext = false;
    OpenNamedPopup(Contracts::ArkShopScreens::GachaResultPopup,
                   std::make_shared<Tavrik::UiService::UiDataRecord<Contracts::ArkGachaResultPopupData>>(data));
}

void ArkLobbyPresenter::TryStartArkTutorial()
{
    // Without both services there is no way to tell whether the tutorial is due, so nothing
    // starts.
    if (!ResolveOnce(_tutorialProgressService) || !ResolveOnce(_tutorialDirectorService))
        return;
    if (_tutorialProgressService->IsCompleted(TutorialClearedFlag))
        return;
    // One cleared stage counts as past the tutorial even when the cleared flag is not set. The
    // second test keeps a sequence that is already current from being started again when the lobby
    // reopens during it.
    if ((_progressService && _progressService->MaxClearedStage() >= 1) ||
        _tutorialDirectorService->CurrentSequenceId() == std::optional<std::string>(TutorialSequenceId))
        return;
    // OpenLobbyPanelAsync publishes this signal just before calling here; it is consumed so that
    // it is not still pending when the sequence starts.
    if (ResolveOnce(_tutorialSignalService))
        _tutorialSignalService->TryConsumePending(LobbyOpenedSignal);
    _tutorialDirectorService->RunFromConfigAsync(std::string(TutorialSequenceId), 0, false);
}

void ArkLobbyPresenter::PublishTutorialSignal(std::string_view signal)
{
    // Without the signal service the signal is dropped, and the caller goes on.
    if (ResolveOnce(_tutorialSignalService))
        _tutorialSignalService->Publish(signal);
}

void ArkLobbyPresenter::OnRuleClicked()
{
    OpenPopupAndRefreshAsync(Tavrik::Services::TypeKey::Of<ArkRulePopupPresenter>(), nullptr);
}

void ArkLobbyPresenter::OnRewardListClicked()
{
    OpenPopupAndRefreshAsync(Tavrik::Services::TypeKey::Of<ArkRewardListPopupPresenter>(), nullptr);
}

void ArkLobbyPresenter::OnStageInfoClicked()
{
    ArkStageInfoPopupData data;
    // Without a progress service the popup shows stage number 1, converted to its config id.
    // RefreshBattleStage falls back the same way, so the two agree.
    data.StageConfigId =
        _progressService ? _progressService->CurrentStageId() : Contracts::ArkStageNumbers::ToStageConfigId(1);
    OpenPopupAndRefreshAsync(Tavrik::Services::TypeKey::Of<ArkStageInfoPopupPresenter>(),
                             std::make_shared<Tavrik::UiService::UiDataRecord<ArkStageInfoPopupData>>(data));
}

void ArkLobbyPresenter::OnAttackPowerClicked()
{
    OpenPopupAndRefreshAsync(
        Tavrik::Services::TypeKey::Of<ArkUpgradePopupPresenter>(),
        std::make_shared<Tavrik::UiService::UiDataRecord<ArkUpgradePopupData>>(ArkUpgradePopupData{.IsHpMode = false}));
}

// The season's intro shows the ranking's rewards alone; the last season's result shows the board that
// its entry brought.
void ArkLobbyPresenter::OnIntroRankingClicked()
{
    OpenPopupAndRefreshAsync(Tavrik::Services::TypeKey::Of<ArkRankingPopupPresenter>(),
                             std::make_shared<Tavrik::UiService::UiDataRecord<ArkRankingPopupData>>(
                                 ArkRankingPopupData{.UsePreviousSeason = false, .RewardOnly = true}));
}

void ArkLobbyPresenter::OnResultRankingClicked()
{
    OpenPopupAndRefreshAsync(Tavrik::Services::TypeKey::Of<ArkRankingPopupPresenter>(),
                             std::make_shared<Tavrik::UiService::UiDataRecord<ArkRankingPopupData>>(
                                 ArkRankingPopupData{.UsePreviousSeason = true, .RewardOnly = false}));
}

void ArkLobbyPresenter::OnLobbyRankingClicked()
{
    // A missing progress service counts as locked. With the limit at 30, a best stage of 29 gets
    // the toast and 30 opens the board.
    if (!_progressService || _progressService->MaxClearedStage() < RankingUnlockClearStage)
    {
        const std::array args{Engine::FormatArg(RankingUnlockClearStage)};
        if (_toastService)
            _toastService->Show(_localization ? _localization->Get(RankingLockedKey, args)
                                              : std::string(RankingLockedKey),
                                ToastDuration);
        return;
    }
    OpenPopupAndRefreshAsync(Tavrik::Services::TypeKey::Of<ArkRankingPopupPresenter>(),
                             std::make_shared<Tavrik::UiService::UiDataRecord<ArkRankingPopupData>>(
                                 ArkRankingPopupData{.UsePreviousSeason = false, .RewardOnly = false}));
}

void ArkLobbyPresenter::OnShopClicked()
{
    Contracts::ArkShopPopupData data;
    data.InitialTab = Contracts::ArkShopPopupTab::Shop;
    OpenNamedPopup(Contracts::ArkShopScreens::ShopPopup,
                   std::make_shared<Tavrik::UiService::UiDataRecord<Contracts::ArkShopPopupData>>(data));
}

void ArkLobbyPresenter::OnPatrolClicked()
{
    OpenNamedPopup(Contracts::ArkShopScreens::PatrolPopup,
                   std::make_shared<Tavrik::UiService::UiDataRecord<Contracts::ArkPatrolPopupData>>(
                       Contracts::ArkPatrolPopupData{}));
}

// The shop's screens are opened by their names, so that the lobby does not link them.
void ArkLobbyPresenter::OpenNamedPopup(std::string_view presenterName,
                                       std::shared_ptr<const Tavrik::UiService::IUiDataRecord> data)
{
    // A name with no registered presenter makes the click do nothing.
    if (const auto type = Tavrik::UiService::PresenterTypes::Find(presenterName))
        OpenPopupAndRefreshAsync(*type, std::move(data));
}

// The record is taken by value, so the coroutine owns its share of it across the awaits after the
// calling handler has returned.
Engine::Task<> ArkLobbyPresenter::OpenPopupAndRefreshAsync(Tavrik::Services::TypeKey type,
                                                           std::shared_ptr<const Tavrik::UiService::IUiDataRecord> data)
{
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui)
        co_return;
    auto popup = data ? co_await ui->OpenUiWithDataAsync(type, std::move(data), DestroyToken())
                      : co_await ui->OpenUiAsync(type, DestroyToken());
    // A popup that did not open skips the wait. DestroyToken ties the wait to the presenter's
    // life.
    while (popup && popup->IsOpen())
        co_await Engine::NextFrame(DestroyToken());
    // The lobby can close while the popup is up, and RefreshAll writes into the view, so both
    // tests come first.
    if (IsAlive() && IsOpen())
        RefreshAll();
}

void ArkLobbyPresenter::DevOpenResultPanel()
{
    // Bypasses the season entry; RefreshResultPanel fills the panel with whatever the season
    // service holds at that moment.
    OpenResultPanelAsync();
}

} // namespace Quellmark::Ui
