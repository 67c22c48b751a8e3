/*
 * Runs the pause popup: it holds the game paused while open and keeps the settings model and the
 * view in step. Data moves in a circle: a view listener writes to the model, the model notifies
 * its observer here, and the observer updates the view, so the model stays the single source of
 * what is shown. OnOpened resolves the services, requests the pause and connects both directions;
 * OnClosed disconnects them, saves and releases the pause. Leaving the battle goes through a
 * separate confirmation popup before defeat is triggered.
 */
#include "game/ui/battle/pause/PauseSettingsPresenter.h"

#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/battle/IDamageTextService.h"
#include "game/contracts/flow/IGameStatechart.h"
#include "game/data/models/IGameSettingsModel.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/time/IGameTimeService.h"
#include "game/ui/battle/pause/PauseSettingsView.h"
#include "game/ui/kit/popups/CommonMessagePopupPresenter.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

// Looked up on first use and again whenever the handle is empty. The result is null if the object
// carries no view, so callers test it.
PauseSettingsView* PauseSettingsPresenter::View()
{
    if (!_view)
        _view = Owner().GetComponent<PauseSettingsView>();
    return _view.TryGet();
}

void PauseSettingsPresenter::OnOpened()
{
    // Resolved on each opening and before anything else, because the handlers and OnClosed use
    // these members without testing them.
    _gameTimeService = MainInstaller::Resolve<IGameTimeService>();
    _settingsModel = MainInstaller::Resolve<IGameSettingsModel>();
    _damageTextService = MainInstaller::Resolve<Contracts::IDamageTextService>();
    _gameStatechart = MainInstaller::Resolve<Contracts::IGameStatechart>();
    _uiService = MainInstaller::Resolve<Tavrik::UiService::IUiService>();
    _localizationService = MainInstaller::Resolve<ILocalizationService>();

    // The request is made in this object's name, and OnClosed must release it with the same
    // pointer.
    _gameTimeService->RequestPause(this);
    // Observers are attached before the view's listeners, so the first change a player makes is
    // already reflected back to the view.
    ObserveSettings();
    if (auto* view = View())
    {
        BindView(*view);
        ShowCurrentValues(*view);
    }
}

// Both directions are disconnected before the save, so the view is no longer driven while the
// popup shuts down. Edits reach the model at once, but this is the one place here that saves them.
void PauseSettingsPresenter::OnClosed()
{
    StopObservingSettings();
    if (auto* view = View())
        view->RemoveAllListeners();
    _settingsModel->Save();
    _gameTimeService->ReleasePause(this);
}

void PauseSettingsPresenter::ObserveSettings()
{
    auto& settings = *_settingsModel;
    settings.BgmEnabled().Observe({this, &PauseSettingsPresenter::OnBgmChanged});
    settings.SfxEnabled().Observe({this, &PauseSettingsPresenter::OnSfxChanged});
    settings.EffectQualityValue().Observe({this, &PauseSettingsPresenter::OnEffectQualityChanged});
    settings.DamageTextEnabled().Observe({this, &PauseSettingsPresenter::OnDamageTextChanged});
    settings.MasterVolume().Observe({this, &PauseSettingsPresenter::OnMasterVolumeChanged});
    settings.BgmVolume().Observe({this, &PauseSettingsPresenter::OnBgmVolumeChanged});
    settings.SfxVolume().Observe({this, &PauseSettingsPresenter::OnSfxVolumeChanged});
}

// Must mirror ObserveSettings entry for entry. An observer missing here would stay registered on
// the settings model with a pointer to this popup after it is gone.
void PauseSettingsPresenter::StopObservingSettings()
{
    auto& settings = *_settingsModel;
    settings.BgmEnabled().StopObserving({this, &PauseSettingsPresenter::OnBgmChanged});
    settings.SfxEnabled().StopObserving({this, &PauseSettingsPresenter::OnSfxChanged});
    settings.EffectQualityValue().StopObserving({this, &PauseSettingsPresenter::OnEffectQualityChanged});
    settings.DamageTextEnabled().StopObserving({this, &PauseSettingsPresenter::OnDamageTextChanged});
    settings.MasterVolume().StopObserving({this, &PauseSettingsPresenter::OnMasterVolumeChanged});
    settings.BgmVolume().StopObserving({this, &PauseSettingsPresenter::OnBgmVolumeChanged});
    settings.SfxVolume().StopObserving({this, &PauseSettingsPresenter::OnSfxVolumeChanged});
}

// None of these are removed one by one; OnClosed drops them together through RemoveAllListeners.
void PauseSettingsPresenter::BindView(PauseSettingsView& view)
{
    view.SetCloseListener({this, &PauseSettingsPresenter::OnCloseClicked});
    view.SetLobbyListener({this, &PauseSettingsPresenter::OnLobbyClicked});
    view.SetBgmListener({this, &PauseSettingsPresenter::OnBgmToggle});
    view.SetSfxListener({this, &PauseSettingsPresenter::OnSfxToggle});
    view.SetEffectQualityListener({this, &PauseSettingsPresenter::OnEffectQualitySelected});
    view.SetDamageTextListener({this, &PauseSettingsPresenter::OnDamageTextToggle});
    view.SetMasterVolumeListener({this, &PauseSettingsPresenter::OnMasterVolumeSliderChanged});
    view.SetBgmVolumeListener({this, &PauseSettingsPresenter::OnBgmVolumeSliderChanged});
    view.SetSfxVolumeListener({this, &PauseSettingsPresenter::OnSfxVolumeSliderChanged});
}

// Gives the view its starting values, since the observers are there to report later changes. A new
// setting needs a line here as well as in the observe, stop and bind methods.
void PauseSettingsPresenter::ShowCurrentValues(PauseSettingsView& view)
{
    auto& settings = *_settingsModel;
    view.SetBgmState(settings.BgmEnabled().Value());
    view.SetSfxState(settings.SfxEnabled().Value());
    view.SetEffectQualityState(settings.EffectQualityValue().Value());
    view.SetDamageTextState(settings.DamageTextEnabled().Value());
    view.SetMasterVolumeValue(settings.MasterVolume().Value());
    view.SetBgmVolumeValue(settings.BgmVolume().Value());
    view.SetSfxVolumeValue(settings.SfxVolume().Value());
}

void PauseSettingsPresenter::OnCloseClicked()
{
    Close(true);
}

// Asks first and changes nothing itself: only OnGiveUpConfirmed ends the battle. Cancelling has no
// callback, so it closes the question and leaves this pause popup open. The texts are looked up on
// each click.
void PauseSettingsPresenter::OnLobbyClicked()
{
    const auto& texts = *_localizationService;
    _uiService->OpenUiAsync<CommonMessagePopupPresenter>(CommonMessagePopupData{
        .Title = texts.Get(LocalizationKeys::UiPauseGiveUpConfirmTitle),
        .Message = texts.Get(LocalizationKeys::UiPauseGiveUpConfirmMessage),
        .ConfirmText = texts.Get(LocalizationKeys::UiPauseGiveUpConfirmGiveUp),
        .CancelText = texts.Get(LocalizationKeys::UiPauseGiveUpConfirmContinue),
        .ShowCancel = true,
        .CloseOnBackground = true,
        .KeepOpenOnCancel = false,
        .KeepOpenOnConfirm = false,
        .OnConfirm = {this, &PauseSettingsPresenter::OnGiveUpConfirmed},
        .OnCancel = {},
        .Danger = true,
    });
}

void PauseSettingsPresenter::OnGiveUpConfirmed()
{
    // The close destroys this popup; the statechart is held past it for the defeat.
    const auto statechart = _gameStatechart;
    Close(true);
    statechart->TriggerDefeat();
}

// Flips the value held by the model, not one read from the view. If music is on, SetValue(false)
// leads to OnBgmChanged, which then shows it as off; the view is not touched here.
void PauseSettingsPresenter::OnBgmToggle()
{
    auto& field = _settingsModel->BgmEnabled();
    field.SetValue(!field.Value());
}

void PauseSettingsPresenter::OnSfxToggle()
{
    auto& field = _settingsModel->SfxEnabled();
    field.SetValue(!field.Value());
}

// Stores the chosen quality directly instead of flipping it, as this setting has named choices and
// not just on and off.
void PauseSettingsPresenter::OnEffectQualitySelected(EffectQuality quality)
{
    _settingsModel->EffectQualityValue().SetValue(quality);
}

void PauseSettingsPresenter::OnDamageTextToggle()
{
    auto& field = _settingsModel->DamageTextEnabled();
    field.SetValue(!field.Value());
}

// The slider value is passed on as it comes, with no clamping or scaling here, so the view and the
// model must use the same range.
void PauseSettingsPresenter::OnMasterVolumeSliderChanged(float value)
{
    _settingsModel->MasterVolume().SetValue(value);
}

void PauseSettingsPresenter::OnBgmVolumeSliderChanged(float value)
{
    _settingsModel->BgmVolume().SetValue(value);
}

void PauseSettingsPresenter::OnSfxVolumeSliderChanged(float value)
{
    _settingsModel->SfxVolume().SetValue(value);
}

// Also runs when other code changes the setting while the popup is open, so the view follows the
// model whatever the source. The previous value is not needed and stays unnamed.
void PauseSettingsPresenter::OnBgmChanged(const bool&, const bool& current)
{
    if (auto* view = View())
        view->SetBgmState(current);
}

void PauseSettingsPresenter::OnSfxChanged(const bool&, const bool& current)
{
    if (auto* view = View())
        view->SetSfxState(current);
}

void PauseSettingsPresenter::OnEffectQualityChanged(const EffectQuality&, const EffectQuality& current)
{
    if (auto* view = View())
        view->SetEffectQualityState(current);
}

// The one observer with an effect beyond the view: it also switches the damage text service, so
// the choice applies at once. That call sits outside the view test and runs even when there is no
// view.
void PauseSettingsPresenter::OnDamageTextChanged(const bool&, const bool& current)
{
    if (auto* view = View())
        view->SetDamageTextState(current);
    _damageTextService->SetEnabled(current);
}

void PauseSettingsPresenter::OnMasterVolumeChanged(const float&, const float& current)
{
    if (auto* view = View())
        view->SetMasterVolumeValue(current);
}

void PauseSettingsPresenter::OnBgmVolumeChanged(const float&, const float& current)
{
    if (auto* view = View())
        view->SetBgmVolumeValue(current);
}

// Sends the stored volume back to the slider that may have caused the change, so both end up on
// the model's value.
void PauseSettingsPresenter::OnSfxVolumeChanged(const float&, const float& current)
{
    if (auto* view = View())
        view->SetSfxVolumeValue(current);
}

} // namespace Quellmark::Ui
