#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <string>

namespace Engine::Ui {
class Button;
class RectTransform;
enum class PointerPhase;
} // namespace Engine::Ui

namespace Quellmark {

class IHapticService;

// Shrinks a button's visual while it is held and springs it back when it is let go or the finger
// slides off. A button that cannot be used neither shrinks nor springs.
class UiButtonPressEffect final : public Engine::Component
{
public:
    static constexpr float MinPressedScale = 0.5f;
    static constexpr float MaxPressedScale = 1.0f;
    static constexpr float MinDuration = 0.01f;
    static constexpr float PivotCenter = 0.5f;
    static constexpr float PivotTolerance = 0.05f;

    UiButtonPressEffect() = default;
    explicit UiButtonPressEffect(Engine::Handle<Engine::Ui::RectTransform> scaleTarget);
    UiButtonPressEffect(const UiButtonPressEffect& other);

    bool IsPressed() const { return _isPressed; }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void OnPointer(Engine::Ui::PointerPhase phase);

    Engine::Handle<Engine::Ui::RectTransform> _scaleTarget;
    float _pressedScale = 0.94f;
    float _pressDuration = 0.06f;
    float _releaseDuration = 0.12f;
    Engine::Handle<Engine::Ui::Button> _button;
    bool _isPressed = false;
};

// Plays one haptic pattern when a button is pressed and another when the press ends; an empty id
// plays nothing, and a button that cannot be used plays neither.
class HapticButtonFeedback final : public Engine::Component
{
public:
    HapticButtonFeedback() = default;
    HapticButtonFeedback(const HapticButtonFeedback& other);

    void Configure(std::string pressHapticId, std::string releaseHapticId);
    // Gives a button its haptics, adding the component when it has none; a missing button is skipped.
    static void AddTo(const Engine::Handle<Engine::Ui::Button>& button, std::string pressHapticId,
                      std::string releaseHapticId);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPointer(Engine::Ui::PointerPhase phase);
    void Play(const std::string& hapticId);

    std::string _pressHapticId;
    std::string _releaseHapticId;
    Engine::Handle<Engine::Ui::Button> _button;
    std::shared_ptr<IHapticService> _haptic;
};

} // namespace Quellmark
