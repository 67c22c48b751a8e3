#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/ui/kit/battle/BattleHudFace.h"

#include <cstdint>
#include <memory>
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

// The face of the Ark HUD: the stage number, the countdown of the stage's time limit, the speed icon,
// the boss bar and the pause and speed buttons. It shows what the Ark HUD hands it and holds no rules.
class ArkHudView final : public Engine::TemplateBound<ArkHudView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkHudView> Declared{"Quellmark.Ui", "ArkHudView"};
    static constexpr float BlinkThresholdSeconds = BattleHudFace::BlinkThresholdSeconds;
    static constexpr float BlinkIntervalSeconds = BattleHudFace::BlinkIntervalSeconds;

    static void DescribeReferences(Engine::ReferenceList<ArkHudView>& list);

    // "STAGE 12"; the label is the same in every language.
    void SetStage(std::int32_t stageNumber);
    // The remaining time as mm:ss, whole seconds rounded up; white above four seconds, then blinking.
    void SetTimeLimit(float remainingSeconds);
    void SetSpeedStep(std::int32_t stepIndex);
    void SetBossHealthVisible(bool visible);
    void SetBossHealth(std::int64_t current, std::int64_t max);
    void SetPauseListener(Engine::Callback<void()> callback);
    void SetSpeedListener(Engine::Callback<void()> callback);
    void SetTimeControlButtonsVisible(bool visible);
    void RemoveTimeControlListeners();
    float GetBottomPanelSafeAreaOffsetY() const;

    // White above the threshold; at and below it red and white by turns on the app's real-time clock,
    // which neither the battle's speed nor its pauses hold.
    static Engine::Color EvaluateTimerColor(float remainingSeconds);

    const Engine::Handle<Engine::Ui::Label>& StageText() const { return _stageText; }
    const Engine::Handle<Engine::Ui::Label>& TimeLimitText() const { return _timeLimitText; }
    const Engine::Handle<Engine::SceneObject>& BossHpRoot() const { return _bossHpRoot; }
    const Engine::Handle<Engine::Ui::Image>& BossHpSlider() const { return _bossHpSlider; }
    const Engine::Handle<Engine::Ui::Image>& SpeedIcon() const { return _speedIcon; }
    const std::vector<std::shared_ptr<Engine::Sprite>>& SpeedIcons() const { return _speedIcons; }

protected:
    void Awake() override;

private:
    void ClearInitialLabels();
    void HandlePauseClick();
    void HandleSpeedClick();

    Engine::Handle<Engine::Ui::Label> _stageText;
    Engine::Handle<Engine::Ui::Label> _timeLimitText;
    Engine::Handle<Engine::SceneObject> _bossHpRoot;
    // Drawn as a filled bar.
    Engine::Handle<Engine::Ui::Image> _bossHpSlider;
    Engine::Handle<Engine::Ui::Button> _pauseButton;
    Engine::Handle<Engine::Ui::Button> _speedButton;
    Engine::Handle<Engine::Ui::Image> _speedIcon;
    // The speed steps' sprites come from this hidden group's images, in step order.
    Engine::Handle<Engine::SceneObject> _speedIconSamples;
    std::vector<std::shared_ptr<Engine::Sprite>> _speedIcons;
    Engine::Handle<Engine::Ui::RectTransform> _bottomSafeAreaRect;
    Engine::Callback<void()> _pauseCallback;
    Engine::Callback<void()> _speedCallback;
    std::int32_t _lastTimerSeconds = -1;
};

} // namespace Quellmark::Ui
