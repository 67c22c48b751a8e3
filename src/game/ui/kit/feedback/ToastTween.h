#pragma once

#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine::Ui {
class CanvasGroup;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {

// The show, hold and hide motion of toasts and short banners. It never hides its object: callers do,
// once the sequence it hands them has ended.
class ToastTween final : public Engine::Component
{
public:
    ToastTween() = default;
    ToastTween(const ToastTween& other);

    // The panel's tween, added when it has none, moving the panel's rectangle and fading its canvas group.
    static Engine::Handle<ToastTween> On(Engine::SceneObject& panel);

    void SetTarget(Engine::Handle<Engine::Ui::RectTransform> target) { _target = std::move(target); }
    void SetCanvasGroup(Engine::Handle<Engine::Ui::CanvasGroup> group) { _canvasGroup = std::move(group); }

    Engine::Sequence PlayShow();
    Engine::Sequence PlayHide();
    Engine::Sequence PlayLifecycle(float holdDuration);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void CaptureRest();
    void AppendShow(Engine::Sequence& sequence);
    void AppendHide(Engine::Sequence& sequence);
    Engine::Sequence Started();

    Engine::Handle<Engine::Ui::RectTransform> _target;
    Engine::Handle<Engine::Ui::CanvasGroup> _canvasGroup;
    bool _useUnscaledTime = true;
    float _showDuration = 0.25f;
    Engine::Ease _showEase = Engine::Ease::OutBack;
    float _showFromScale = 0.5f;
    float _showFadeDuration = 0.15f;
    float _hideDuration = 0.2f;
    Engine::Ease _hideEase = Engine::Ease::InBack;
    float _hideToScale = 0.5f;
    float _hideFadeDuration = 0.2f;
    Engine::Vector2 _restScale = Engine::Vector2::One();
    float _restAlpha = 1;
    bool _restCaptured = false;
};

} // namespace Quellmark
