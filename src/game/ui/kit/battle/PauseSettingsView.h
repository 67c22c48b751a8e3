/*
 * Declares a passive view for the pause popup: input leaves through callbacks, and values come in
 * through setters. The callbacks live in fields while fixed member handlers sit on the controls,
 * so replacing a callback leaves the hook as it is. The view holds no copy of the settings, so its
 * owner has to push the current values in before the popup shows them. RemoveAllListeners ends the
 * exchange.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/data/types/CombatTypes.h"

#include <optional>
#include <string>

namespace Engine::Ui {
class Button;
class Image;
class Label;
class Slider;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// The controls of the pause popup: music, sound and damage-number toggles, the three effect qualities,
// the master, music and effect volumes, the close button with its backdrop and the give-up button. Every
// reference may be missing from the template and is then skipped.
class PauseSettingsView final : public Engine::TemplateBound<PauseSettingsView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<PauseSettingsView> Declared{"Quellmark.Ui", "PauseSettingsView"};

    // Static, since it describes members through pointers to members and needs no view instance.
    static void DescribeReferences(Engine::ReferenceList<PauseSettingsView>& list);

    // Each listener setter replaces the previous callback rather than adding a second one.
    void SetCloseListener(Engine::Callback<void()> callback);
    void SetLobbyListener(Engine::Callback<void()> callback);
    void SetBgmListener(Engine::Callback<void()> callback);
    void SetSfxListener(Engine::Callback<void()> callback);
    void SetDamageTextListener(Engine::Callback<void()> callback);
    // Receives the chosen quality itself, so the listener need not know which button was pressed.
    void SetEffectQualityListener(Engine::Callback<void(EffectQuality)> callback);
    void SetMasterVolumeListener(Engine::Callback<void(float)> callback);
    void SetBgmVolumeListener(Engine::Callback<void(float)> callback);
    void SetSfxVolumeListener(Engine::Callback<void(float)> callback);

    // The volume setters do not trigger the volume listeners, so they can be called from a
    // settings observer without a loop.
    void SetMasterVolumeValue(float value);
    void SetBgmVolumeValue(float value);
    void SetSfxVolumeValue(float value);

    // The toggle setters take the resulting state, not a request to flip: the same value twice
    // leaves the same picture.
    void SetBgmState(bool enabled);
    void SetSfxState(bool enabled);
    void SetDamageTextState(bool enabled);
    void SetEffectQualityState(EffectQuality quality);

    // Also drops listeners that other code put on these controls.
    void RemoveAllListeners();

private:
    // Has to run before _onLabel is dereferenced.
    void EnsureToggleLabels();
    // Shared by music, sound and damage numbers, which differ only in the icon and label passed
    // in.
    void ApplyToggle(const Engine::Handle<Engine::Ui::Image>& onIcon, const Engine::Handle<Engine::Ui::Label>& label,
                     bool enabled);

    // These handlers are what the controls hold. They are identified by object and method, which
    // lets a hook be found and removed again.
    void OnCloseClicked();
    void OnLobbyClicked();
    void OnBgmClicked();
    void OnSfxClicked();
    void OnDamageTextClicked();
    void OnEffectLowClicked();
    void OnEffectMediumClicked();
    void OnEffectHighClicked();
    void OnMasterVolumeChanged(float value);
    void OnBgmVolumeChanged(float value);
    void OnSfxVolumeChanged(float value);

    // A handle stays null when the template gives no such reference, so test it before each use.
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Button> _backgroundButton;
    Engine::Handle<Engine::Ui::Button> _lobbyButton;
    Engine::Handle<Engine::Ui::Button> _bgmButton;
    Engine::Handle<Engine::Ui::Image> _bgmOnIcon;
    Engine::Handle<Engine::Ui::Label> _bgmStateLabel;
    Engine::Handle<Engine::Ui::Button> _sfxButton;
    Engine::Handle<Engine::Ui::Image> _sfxOnIcon;
    Engine::Handle<Engine::Ui::Label> _sfxStateLabel;
    Engine::Handle<Engine::Ui::Button> _effectLowButton;
    Engine::Handle<Engine::Ui::Button> _effectMediumButton;
    Engine::Handle<Engine::Ui::Button> _effectHighButton;
    Engine::Handle<Engine::Ui::Image> _effectLowOnIcon;
    Engine::Handle<Engine::Ui::Image> _effectMediumOnIcon;
    Engine::Handle<Engine::Ui::Image> _effectHighOnIcon;
    Engine::Handle<Engine::Ui::Button> _damageTextButton;
    Engine::Handle<Engine::Ui::Image> _damageTextOnIcon;
    Engine::Handle<Engine::Ui::Label> _damageTextStateLabel;
    Engine::Handle<Engine::Ui::Slider> _masterVolumeSlider;
    Engine::Handle<Engine::Ui::Slider> _bgmVolumeSlider;
    Engine::Handle<Engine::Ui::Slider> _sfxVolumeSlider;

    // Read once per view, so a popup made again after a language change shows the new captions.
    std::optional<std::string> _onLabel;
    // Set together with _onLabel and empty until then; it needs no optional of its own because
    // _onLabel marks both.
    std::string _offLabel;

    // An empty callback means that nobody listens, and the handlers check for that before calling.
    Engine::Callback<void()> _closeCallback;
    Engine::Callback<void()> _lobbyCallback;
    Engine::Callback<void()> _bgmCallback;
    Engine::Callback<void()> _sfxCallback;
    Engine::Callback<void(EffectQuality)> _effectCallback;
    Engine::Callback<void()> _damageTextCallback;
    Engine::Callback<void(float)> _masterVolumeCallback;
    Engine::Callback<void(float)> _bgmVolumeCallback;
    Engine::Callback<void(float)> _sfxVolumeCallback;
};

} // namespace Quellmark::Ui
