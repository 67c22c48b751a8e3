#pragma once

#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/CombatTypes.h"
#include "game/ui/kit/battle/PauseSettingsView.h"

#include <memory>
#include <string_view>

namespace Quellmark::Contracts {
class IGameStatechart;
} // namespace Quellmark::Contracts

namespace Quellmark {
class IGameSettingsModel;
class IGameTimeService;
} // namespace Quellmark

namespace Quellmark::Ui {

// The popup that a battle HUD's pause button opens: the battle stands still while it is open, the
// player switches music, sound and damage numbers, picks the effect quality, sets the volumes or gives
// the run up. Closing it saves the settings and lets the battle go on.
class PauseSettingsPresenter final : public Tavrik::UiService::ViewPresenter<PauseSettingsView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<PauseSettingsPresenter> Declared{"Quellmark.Ui",
                                                                                        "PauseSettingsPresenter"};

    // What the buttons and sliders run.
    void OnCloseClicked();
    void OnLobbyClicked();
    void OnGiveUpConfirmed();
    void OnBgmToggle();
    void OnSfxToggle();
    void OnEffectQualitySelected(EffectQuality quality);
    void OnDamageTextToggle();
    void OnMasterVolumeSliderChanged(float value);
    void OnBgmVolumeSliderChanged(float value);
    void OnSfxVolumeSliderChanged(float value);

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    void ObserveSettings();
    void BindView(PauseSettingsView& view);
    void ShowCurrentValues(PauseSettingsView& view);

    void OnBgmChanged(const bool& previous, const bool& current);
    void OnSfxChanged(const bool& previous, const bool& current);
    void OnEffectQualityChanged(const EffectQuality& previous, const EffectQuality& current);
    void OnDamageTextChanged(const bool& previous, const bool& current);
    void OnMasterVolumeChanged(const float& previous, const float& current);
    void OnBgmVolumeChanged(const float& previous, const float& current);
    void OnSfxVolumeChanged(const float& previous, const float& current);

    std::shared_ptr<IGameTimeService> _gameTimeService;
    std::shared_ptr<IGameSettingsModel> _settingsModel;
    std::shared_ptr<Contracts::IDamageTextService> _damageTextService;
    std::shared_ptr<Contracts::IGameStatechart> _gameStatechart;
    std::shared_ptr<Tavrik::UiService::IUiService> _uiService;
    std::shared_ptr<ILocalizationService> _localizationService;
};

} // namespace Quellmark::Ui
