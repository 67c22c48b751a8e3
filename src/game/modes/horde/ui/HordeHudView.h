#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/ui/kit/battle/BattleHudFace.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
struct Sprite;
} // namespace Engine
namespace Engine::Ui {
class Button;
class Image;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark::Ui {

class HordeUpgradeButtonView;

// The face of the Horde HUD: the wave and its timer, the run's minerals and gas, the pause and speed
// buttons, the boss bar and the row of six upgrade cells. It shows what the Horde HUD hands it and
// holds no rules.
class HordeHudView final : public Engine::TemplateBound<HordeHudView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<HordeHudView> Declared{"Quellmark.Ui", "HordeHudView"};
    static constexpr float BlinkThresholdSeconds = BattleHudFace::BlinkThresholdSeconds;
    static constexpr float BlinkIntervalSeconds = BattleHudFace::BlinkIntervalSeconds;
    static constexpr std::string_view BossWaveLabel = BattleHudFace::BossWaveLabel;

    static void DescribeReferences(Engine::ReferenceList<HordeHudView>& list);

    void SetMineral(std::int32_t amount);
    void SetGas(std::int32_t amount);
    // "WAVE 3".
    void SetWave(std::int32_t waveIndex);
    void SetWaveTimer(float remainingSeconds, bool awaitingBoss);
    void SetSpeedStep(std::int32_t stepIndex);
    void SetBossHealthVisible(bool visible);
    void SetBossHealth(std::int64_t current, std::int64_t max);
    void SetPauseListener(Engine::Callback<void()> callback);
    void SetSpeedListener(Engine::Callback<void()> callback);
    void RemoveTimeControlListeners();
    void SetTimeControlButtonsVisible(bool visible);
    // None outside the row.
    Engine::Handle<HordeUpgradeButtonView> GetUpgradeButton(std::int32_t index) const;
    static constexpr std::int32_t UpgradeButtonCount() { return 6; }
    float GetBottomPanelSafeAreaOffsetY() const;

    const Engine::Handle<Engine::Ui::Label>& WaveTimerText() const { return _waveTimerText; }
    const Engine::Handle<Engine::SceneObject>& BossHpRoot() const { return _bossHpRoot; }
    const Engine::Handle<Engine::Ui::Image>& BossHpSlider() const { return _bossHpSlider; }
    const Engine::Handle<Engine::Ui::Image>& SpeedIcon() const { return _speedIcon; }
    const std::vector<std::shared_ptr<Engine::Sprite>>& SpeedIcons() const { return _speedIcons; }

protected:
    void Awake() override;

private:
    void OnPauseClicked();
    void OnSpeedClicked();

    Engine::Handle<Engine::Ui::Label> _waveText;
    Engine::Handle<Engine::Ui::Label> _waveTimerText;
    Engine::Handle<Engine::Ui::Label> _mineralText;
    Engine::Handle<Engine::Ui::Label> _gasText;
    Engine::Handle<Engine::Ui::Button> _pauseButton;
    Engine::Handle<Engine::Ui::Button> _speedButton;
    Engine::Handle<Engine::Ui::Image> _speedIcon;
    // The speed steps' sprites come from this hidden group's images, in step order.
    Engine::Handle<Engine::SceneObject> _speedIconSamples;
    std::vector<std::shared_ptr<Engine::Sprite>> _speedIcons;
    Engine::Handle<Engine::SceneObject> _bossHpRoot;
    // Drawn as a filled bar.
    Engine::Handle<Engine::Ui::Image> _bossHpSlider;
    // The cells by kind, gathered at wake into the row in the order of the upgrade kinds.
    Engine::Handle<HordeUpgradeButtonView> _unitUpgrade;
    Engine::Handle<HordeUpgradeButtonView> _speedUpgrade;
    Engine::Handle<HordeUpgradeButtonView> _manaRecoveryUpgrade;
    Engine::Handle<HordeUpgradeButtonView> _criticalUpgrade;
    Engine::Handle<HordeUpgradeButtonView> _mineralDropUpgrade;
    Engine::Handle<HordeUpgradeButtonView> _gasDropUpgrade;
    std::array<Engine::Handle<HordeUpgradeButtonView>, 6> _upgradeButtons;
    Engine::Handle<Engine::Ui::RectTransform> _bottomSafeAreaRect;
    Engine::Callback<void()> _pauseCallback;
    Engine::Callback<void()> _speedCallback;
    std::int32_t _lastWaveTimerSeconds = -1;
};

} // namespace Quellmark::Ui
