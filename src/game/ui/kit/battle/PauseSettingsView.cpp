/*
 * Links the pause popup's buttons and sliders to callbacks supplied from outside, and shows the
 * setting values that are pushed in. A listener setter stores the callback and hooks a private
 * handler to the control, so a click or drag runs from control to handler to callback. A click
 * changes no icon or caption here: the display moves when a state or value setter is called.
 * RemoveAllListeners undoes both halves, the hooks on the controls and the stored callbacks.
 */
#include "game/ui/kit/battle/PauseSettingsView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "framework/services/MainInstaller.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

namespace Quellmark::Ui {

namespace {

// Keys, not captions: EnsureToggleLabels looks them up when a toggle caption is first needed.
constexpr std::string_view ToggleOnKey = LocalizationKeys::UiCommonToggleOn;
constexpr std::string_view ToggleOffKey = LocalizationKeys::UiCommonToggleOff;

// Removing the same handler before adding it keeps one registration however often a listener
// setter runs. Without the removal, a second SetBgmListener call would make one click flip the
// music twice.
void Hook(const Engine::Handle<Engine::Ui::Button>& button, Engine::Callback<void()> handler)
{
    if (!button)
        return;
    button->RemoveListener(handler);
    button->AddListener(std::move(handler));
}

// The slider form of the same remove-then-add rule; the handler also receives the slider's new
// value.
void Hook(const Engine::Handle<Engine::Ui::Slider>& slider, Engine::Callback<void(float)> handler)
{
    if (!slider)
        return;
    slider->ValueChanged().Remove(handler);
    slider->ValueChanged().Add(std::move(handler));
}

// Touches the scene object only when its own active flag differs from the wanted state, so
// repeating a state causes no further activation call.
void ShowIcon(const Engine::Handle<Engine::Ui::Image>& icon, bool shown)
{
    if (icon && icon->Owner().IsActiveSelf() != shown)
        icon->Owner().SetActive(shown);
}

// Sets the slider without raising its change event. With a notifying call, a value coming from the
// settings would travel back through the volume callback as if the player had dragged the slider.
void SetSilently(const Engine::Handle<Engine::Ui::Slider>& slider, float value)
{
    if (slider)
        slider->SetValueWithoutNotify(value);
}

} // namespace

// Pairs each template reference name with the handle it fills. All are optional, so a handle may
// be null, and the code below tests it before use.
void PauseSettingsView::DescribeReferences(Engine::ReferenceList<PauseSettingsView>& list)
{
    list.Optional("closeButton", &PauseSettingsView::_closeButton);
    list.Optional("backgroundButton", &PauseSettingsView::_backgroundButton);
    list.Optional("lobbyButton", &PauseSettingsView::_lobbyButton);
    list.Optional("bgmButton", &PauseSettingsView::_bgmButton);
    list.Optional("bgmOnIcon", &PauseSettingsView::_bgmOnIcon);
    list.Optional("bgmStateLabel", &PauseSettingsView::_bgmStateLabel);
    list.Optional("sfxButton", &PauseSettingsView::_sfxButton);
    list.Optional("sfxOnIcon", &PauseSettingsView::_sfxOnIcon);
    list.Optional("sfxStateLabel", &PauseSettingsView::_sfxStateLabel);
    list.Optional("effectLowButton", &PauseSettingsView::_effectLowButton);
    list.Optional("effectMediumButton", &PauseSettingsView::_effectMediumButton);
    list.Optional("effectHighButton", &PauseSettingsView::_effectHighButton);
    list.Optional("effectLowOnIcon", &PauseSettingsView::_effectLowOnIcon);
    list.Optional("effectMediumOnIcon", &PauseSettingsView::_effectMediumOnIcon);
    list.Optional("effectHighOnIcon", &PauseSettingsView::_effectHighOnIcon);
    list.Optional("damageTextButton", &PauseSettingsView::_damageTextButton);
    list.Optional("damageTextOnIcon", &PauseSettingsView::_damageTextOnIcon);
    list.Optional("damageTextStateLabel", &PauseSettingsView::_damageTextStateLabel);
    list.Optional("masterVolumeSlider", &PauseSettingsView::_masterVolumeSlider);
    list.Optional("bgmVolumeSlider", &PauseSettingsView::_bgmVolumeSlider);
    list.Optional("sfxVolumeSlider", &PauseSettingsView::_sfxVolumeSlider);
}

// The close button and the backdrop share one handler and one callback, so a tap on either closes
// the popup in the same way.
void PauseSettingsView::SetCloseListener(Engine::Callback<void()> callback)
{
    // The callback is replaced even when the control is missing; the hooked handler reads this
    // field at click time, so a later call swaps the action without a new hook.
    _closeCallback = std::move(callback);
    Hook(_closeButton, {this, &PauseSettingsView::OnCloseClicked});
    Hook(_backgroundButton, {this, &PauseSettingsView::OnCloseClicked});
}

void PauseSettingsView::SetLobbyListener(Engine::Callback<void()> callback)
{
    _lobbyCallback = std::move(callback);
    Hook(_lobbyButton, {this, &PauseSettingsView::OnLobbyClicked});
}

void PauseSettingsView::SetBgmListener(Engine::Callback<void()> callback)
{
    _bgmCallback = std::move(callback);
    Hook(_bgmButton, {this, &PauseSettingsView::OnBgmClicked});
}

void PauseSettingsView::SetSfxListener(Engine::Callback<void()> callback)
{
    _sfxCallback = std::move(callback);
    Hook(_sfxButton, {this, &PauseSettingsView::OnSfxClicked});
}

void PauseSettingsView::SetDamageTextListener(Engine::Callback<void()> callback)
{
    _damageTextCallback = std::move(callback);
    Hook(_damageTextButton, {this, &PauseSettingsView::OnDamageTextClicked});
}

// Three buttons feed a single callback; each has its own handler, which supplies the quality that
// the button stands for.
void PauseSettingsView::SetEffectQualityListener(Engine::Callback<void(EffectQuality)> callback)
{
    _effectCallback = std::move(callback);
    Hook(_effectLowButton, {this, &PauseSettingsView::OnEffectLowClicked});
    Hook(_effectMediumButton, {this, &PauseSettingsView::OnEffectMediumClicked});
    Hook(_effectHighButton, {this, &PauseSettingsView::OnEffectHighClicked});
}

void PauseSettingsView::SetMasterVolumeListener(Engine::Callback<void(float)> callback)
{
    _masterVolumeCallback = std::move(callback);
    Hook(_masterVolumeSlider, {this, &PauseSettingsView::OnMasterVolumeChanged});
}

void PauseSettingsView::SetBgmVolumeListener(Engine::Callback<void(float)> callback)
{
    _bgmVolumeCallback = std::move(callback);
    Hook(_bgmVolumeSlider, {this, &PauseSettingsView::OnBgmVolumeChanged});
}

void PauseSettingsView::SetSfxVolumeListener(Engine::Callback<void(float)> callback)
{
    _sfxVolumeCallback = std::move(callback);
    Hook(_sfxVolumeSlider, {this, &PauseSettingsView::OnSfxVolumeChanged});
}

// Changes the slider's position only; the master volume callback does not run.
void PauseSettingsView::SetMasterVolumeValue(float value)
{
    SetSilently(_masterVolumeSlider, value);
}

void PauseSettingsView::SetBgmVolumeValue(float value)
{
    SetSilently(_bgmVolumeSlider, value);
}

void PauseSettingsView::SetSfxVolumeValue(float value)
{
    SetSilently(_sfxVolumeSlider, value);
}

void PauseSettingsView::SetBgmState(bool enabled)
{
    ApplyToggle(_bgmOnIcon, _bgmStateLabel, enabled);
}

void PauseSettingsView::SetSfxState(bool enabled)
{
    ApplyToggle(_sfxOnIcon, _sfxStateLabel, enabled);
}

void PauseSettingsView::SetDamageTextState(bool enabled)
{
    ApplyToggle(_damageTextOnIcon, _damageTextStateLabel, enabled);
}

// Compares the quality with each icon's own value, so at most one icon is on. For Medium the three
// calls pass false, true, false, which also turns off the icon chosen before.
void PauseSettingsView::SetEffectQualityState(EffectQuality quality)
{
    ShowIcon(_effectLowOnIcon, quality == EffectQuality::Low);
    ShowIcon(_effectMediumOnIcon, quality == EffectQuality::Medium);
    ShowIcon(_effectHighOnIcon, quality == EffectQuality::High);
}

// Clears every listener on these controls, including ones added elsewhere, not just the handlers
// hooked here. Afterwards the listener setters must run again before the popup reacts to input.
void PauseSettingsView::RemoveAllListeners()
{
    // The list holds pointers to the handles, so the outer dereference reaches the handle and the
    // test on it skips a control that the template lacks.
    for (const auto* button : {&_closeButton, &_backgroundButton, &_lobbyButton, &_bgmButton, &_sfxButton,
                               &_effectLowButton, &_effectMediumButton, &_effectHighButton, &_damageTextButton})
        if (*button)
            (*button)->RemoveAllListeners();
    for (const auto* slider : {&_masterVolumeSlider, &_bgmVolumeSlider, &_sfxVolumeSlider})
        if (*slider)
            (*slider)->ValueChanged().Clear();
    // Emptying the callbacks drops whatever they captured or point to, and a handler that still
    // runs finds an empty callback and does nothing.
    _closeCallback = {};
    _lobbyCallback = {};
    _bgmCallback = {};
    _sfxCallback = {};
    _effectCallback = {};
    _damageTextCallback = {};
    _masterVolumeCallback = {};
    _bgmVolumeCallback = {};
    _sfxVolumeCallback = {};
}

// Fills both captions on first use and keeps them for the life of the view. _onLabel doubles as
// the mark that both are loaded, so the two must be set together.
void PauseSettingsView::EnsureToggleLabels()
{
    if (_onLabel)
        return;
    // When the service cannot be resolved, the plain "ON" and "OFF" are stored instead, and they
    // stay even if the service appears later.
    const auto localization = Tavrik::Services::MainInstaller::TryResolve<ILocalizationService>();
    _onLabel = localization ? (*localization)->Get(ToggleOnKey) : std::string("ON");
    _offLabel = localization ? (*localization)->Get(ToggleOffKey) : std::string("OFF");
}

// The icon and the caption are independent: a toggle with no label still switches its icon, and
// one with no icon still changes its text.
void PauseSettingsView::ApplyToggle(const Engine::Handle<Engine::Ui::Image>& onIcon,
                                    const Engine::Handle<Engine::Ui::Label>& label, bool enabled)
{
    ShowIcon(onIcon, enabled);
    if (!label)
        return;
    // Must come before the text is chosen, because it guarantees that the optional _onLabel holds
    // a value when it is dereferenced. It is skipped for a missing label, so no lookup is made in
    // vain.
    EnsureToggleLabels();
    label->SetText(enabled ? *_onLabel : _offLabel);
}

// An empty callback is ignored here and in the handlers below, so a control without a listener has
// no effect.
void PauseSettingsView::OnCloseClicked()
{
    if (_closeCallback)
        _closeCallback();
}

void PauseSettingsView::OnLobbyClicked()
{
    if (_lobbyCallback)
        _lobbyCallback();
}

void PauseSettingsView::OnBgmClicked()
{
    if (_bgmCallback)
        _bgmCallback();
}

void PauseSettingsView::OnSfxClicked()
{
    if (_sfxCallback)
        _sfxCallback();
}

void PauseSettingsView::OnDamageTextClicked()
{
    if (_damageTextCallback)
        _damageTextCallback();
}

// The low, medium and high handlers only report the choice; the icons change when
// SetEffectQualityState is called.
void PauseSettingsView::OnEffectLowClicked()
{
    if (_effectCallback)
        _effectCallback(EffectQuality::Low);
}

void PauseSettingsView::OnEffectMediumClicked()
{
    if (_effectCallback)
        _effectCallback(EffectQuality::Medium);
}

void PauseSettingsView::OnEffectHighClicked()
{
    if (_effectCallback)
        _effectCallback(EffectQuality::High);
}

// Passes the slider's value on as it is, with no scaling or clamping.
void PauseSettingsView::OnMasterVolumeChanged(float value)
{
    if (_masterVolumeCallback)
        _masterVolumeCallback(value);
}

void PauseSettingsView::OnBgmVolumeChanged(float value)
{
    if (_bgmVolumeCallback)
        _bgmVolumeCallback(value);
}

void PauseSettingsView::OnSfxVolumeChanged(float value)
{
    if (_sfxVolumeCallback)
        _sfxVolumeCallback(value);
}

} // namespace Quellmark::Ui
