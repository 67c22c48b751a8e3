#pragma once

#include "engine/animation/Ease.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <optional>

namespace Engine::Ui {
class CanvasGroup;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {

// The entrance of a panel (as a rule a lobby tab's content) each time it becomes active: a scale, fade
// and slide from a start state to where the panel rests. While the screen fader still covers the screen
// the panel waits in its start state, so that the entrance is seen. Leaving always snaps back to rest.
class TabAppearTween final : public Engine::Component
{
public:
    struct Settings
    {
        float Duration = 0.3f;
        float Delay = 0;
        Engine::Ease Ease = Engine::Ease::OutBack;
        bool UseUnscaledTime = true;
        bool WaitWhileScreenCovered = true;
        bool EnableScale = true;
        Engine::Vector2 FromScale{0, 0};
        bool EnableFade = false;
        float FromAlpha = 0;
        bool EnableSlide = false;
        Engine::Vector2 SlideOffset{0, -200};
    };

    TabAppearTween() = default;
    TabAppearTween(const TabAppearTween& other);

    void Configure(Settings settings);
    void SetCanvasGroup(Engine::Handle<Engine::Ui::CanvasGroup> group) { _canvasGroup = std::move(group); }

    // Plays the entrance now.
    void Play();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void CaptureRest();
    void ApplyFromState();
    void RestoreRest();
    void CancelDeferredStart();
    Engine::Task<> PlayWhenUncoveredAsync(Engine::CancellationToken token);
    static bool IsScreenCovered();

    float _duration = 0.3f;
    float _delay = 0;
    Engine::Ease _ease = Engine::Ease::OutBack;
    bool _useUnscaledTime = true;
    bool _waitWhileScreenCovered = true;
    bool _enableScale = true;
    Engine::Vector2 _fromScale{0, 0};
    bool _enableFade = false;
    Engine::Handle<Engine::Ui::CanvasGroup> _canvasGroup;
    float _fromAlpha = 0;
    bool _enableSlide = false;
    Engine::Vector2 _slideOffset{0, -200};

    Engine::Handle<Engine::Ui::RectTransform> _rect;
    Engine::Vector2 _restScale = Engine::Vector2::One();
    Engine::Vector2 _restAnchoredPos;
    float _restAlpha = 1;
    bool _restCaptured = false;
    std::optional<Engine::CancellationSource> _deferCts;
};

} // namespace Quellmark
