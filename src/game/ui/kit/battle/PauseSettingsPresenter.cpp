/*
 * Runs the pause popup: the battle stands still while it is open, and its controls edit the game
 * settings. A tap or a slider move writes only to the settings model; the model's change then
 * comes back through an observer, which updates the view. OnOpened resolves the services before
 * anything uses them, and OnClosed saves the settings and gives the pause back. Giving up goes
 * through a confirmation popup and ends in a defeat.
 */
#include "game/ui/kit/battle/PauseSettingsPresenter.h"

#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/battle/IDamageTextService.h"
#include "game/contracts/flow/IGameStatechart.h"
#include "game/data/models/IGameSettingsModel.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/time/IGameTimeService.h"
#include "game/ui/kit/battle/PauseSettingsView.h"
#include "game/ui/kit/popups/CommonMessagePopupPresenter.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

// Its construction at program start registers the presenter; nothing else here refers to it.
const Tavrik::UiService::PresenterRegistrar<PauseSettingsPresenter> registrar;

} // namespace

void PauseSettingsPresenter::OnOpened()
{
    _gameTimeService = MainInstaller::Resolve<IGameTimeService>();
    _settingsModel = MainInstaller::Resolve<IGameSettingsModel>();
    _damageTextService = MainInstaller::Resolve<Contracts::IDamageTextService>();
    _gameStatechart = MainInstaller::Resolve<Contracts::IGameStatechart>();
    _uiService = MainInstaller::Resolve<Tavrik::UiService::IUiService>();
    _localizationService = MainInstaller::Resolve<ILocalizationService>();

    // The presenter's own address is the pause key, so OnClosed has to release with the same one.
    _gameTimeService->RequestPause(this);
    ObserveSettings();
    BindView(View());
    // Fills the controls once from the model; later changes reach them through the observers.
    ShowCurrentValues(View());
}

void PauseSettingsPresenter::OnClosed()
{
    // The handlers change the model without saving, so this one call covers everything edited
    // while the popup was open.
    _settingsModel->Save();
    _gameTimeService->ReleasePause(this);
}

void PauseSettingsPresenter::ObserveSettings()
{
    auto& settings = *_settingsModel;
    Observe(settings.BgmEnabled(), {this, &PauseSettingsPresenter::OnBgmChanged});
    Observe(settings.SfxEnabled(), {this, &PauseSettingsPresenter::OnSfxChanged});
    Observe(settings.EffectQualityValue(), {this, &PauseSettingsPresenter::OnEffectQualityChanged});
    Observe(settings.DamageTextEnabled(), {this, &PauseSettingsPresenter::OnDamageTextChanged});
    Observe(settings.MasterVolume(), {this, &PauseSettingsPresenter::OnMasterVolumeChanged});
    Observe(settings.BgmVolume(), {this, &PauseSettingsPresenter::OnBgmVolumeChanged});
    Observe(settings.SfxVolume(), {this, &PauseSettingsPresenter::OnSfxVolumeChanged});
}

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
    // The listeners point at this presenter, so the view has to drop them when the popup closes.
    UnbindViewOnClose(&PauseSettingsView::RemoveAllListeners);
}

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
    // Saving and releasing the pause are left to OnClosed, so the close after a confirmed give-up
    // gets them too.
    Close(true);
}

void PauseSettingsPresenter::OnLobbyClicked()
{
    const auto& texts = *_localizationService;
    // The pause popup is not closed here, so its pause still holds while the question is up.
    // Cancel needs no callback: it closes the question and changes nothing else.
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

// Runs from the confirm button of OnLobbyClicked's question, so leaving for the lobby counts as a
// defeat.
void PauseSettingsPresenter::OnGiveUpConfirmed()
{
    // The close destroys this popup; the statechart is held past it for the defeat.
    const auto statechart = _gameStatechart;
    Close(true);
    statechart->TriggerDefeat();
}

void PauseSettingsPresenter::OnBgmToggle()
{
    // Taken by reference, so the flip lands in the model itself. The button's look is not touched
    // here; OnBgmChanged sets it once the value has changed.
    auto& field = _settingsModel->BgmEnabled();
    field.SetValue(!field.Value());
}

void PauseSettingsPresenter::OnSfxToggle()
{
    auto& field = _settingsModel->SfxEnabled();
    field.SetValue(!field.Value());
}

void PauseSettingsPresenter::OnEffectQualitySelected(EffectQuality quality)
{
    // The view hands over the chosen level itself, so unlike the toggles this does not depend on
    // the current value.
    _settingsModel->EffectQualityValue().SetValue(quality);
}

void PauseSettingsPresenter::OnDamageTextToggle()
{
    auto& field = _settingsModel->DamageTextEnabled();
    field.SetValue(!field.Value());
}

void PauseSettingsPresenter::OnMasterVolumeSliderChanged(float value)
{
    // Comes with each value the slider reports, which is why nothing is saved at this point.
    _settingsModel->MasterVolume().SetValue(value);
}

void PauseSettingsPresenter::OnBgmVolumeSliderChanged(float value)
{
    _settingsModel->BgmVolume().SetValue(value);
}

void PauseSettingsPresenter::OnSfxVolumeSliderChanged(float value)
{
    // Each slider has its own field and no volumes are multiplied here: moving the master leaves
    // the BGM and SFX values as they are.
    _settingsModel->SfxVolume().SetValue(value);
}

void PauseSettingsPresenter::OnBgmChanged(const bool&, const bool& current)
{
    // The previous value is ignored, as the view is simply set to the current one, whoever changed
    // the model.
    View().SetBgmState(current);
}

void PauseSettingsPresenter::OnSfxChanged(const bool&, const bool& current)
{
    View().SetSfxState(current);
}

void PauseSettingsPresenter::OnEffectQualityChanged(const EffectQuality&, const EffectQuality& current)
{
    View().SetEffectQualityState(current);
}

void PauseSettingsPresenter::OnDamageTextChanged(const bool&, const bool& current)
{
    View().SetDamageTextState(current);
    // Besides the view, the damage text service has to follow the switch, so that it takes effect
    // in the battle under the popup. ShowCurrentValues sets only the view and does not call the
    // service.
    _damageTextService->SetEnabled(current);
}

void PauseSettingsPresenter::OnMasterVolumeChanged(const float&, const float& current)
{
    // A value set by dragging returns to the same slider through here, and one changed elsewhere
    // moves the slider too.
    View().SetMasterVolumeValue(current);
}

void PauseSettingsPresenter::OnBgmVolumeChanged(const float&, const float& current)
{
    View().SetBgmVolumeValue(current);
}

void PauseSettingsPresenter::OnSfxVolumeChanged(const float&, const float& current)
{
    View().SetSfxVolumeValue(current);
}

} // namespace Quellmark::Ui
