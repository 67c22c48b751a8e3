#pragma once

#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <map>
#include <string>

namespace Engine::Ui {
class CanvasGroup;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {

// The standard entrance of a popup, on its root object: each time the popup becomes active it hides
// at once and, a frame later, fades its dim in while the body fades in and bounces from 80 % to full
// size. The presenter needs to do nothing; switching the popup off stops the entrance where it is.
class PopupAnimationComponent final : public Engine::Component
{
public:
    static constexpr float InitialScale = 0.8f;
    static constexpr float AnimationFadeDuration = 0.2f;
    static constexpr float AnimationScaleDuration = 0.25f;

    PopupAnimationComponent() = default;
    PopupAnimationComponent(const PopupAnimationComponent& other);

    // What the template sets; the backdrop is optional.
    void SetCanvasGroup(Engine::Handle<Engine::Ui::CanvasGroup> group) { _canvasGroup = std::move(group); }
    void SetContentTransform(Engine::Handle<Engine::Ui::RectTransform> body) { _contentTransform = std::move(body); }
    void SetBackground(Engine::Handle<Engine::Ui::CanvasGroup> backgroundGroup);
    void SetBackgroundTargetAlpha(float alpha) { _bgTargetAlpha = alpha; }
    void SetBackgroundFade(float duration, float delay, Engine::Ease ease);
    // Whether the dim still catches taps once its fade has ended.
    void SetBackgroundBlocksTapsWhenShown(bool blocks) { _bgBlocksRaycastsWhenShown = blocks; }

    void PlayShowAnimation();
    // Finishes when the entrance has played or been stopped.
    Engine::Task<> ShowWithAnimation();
    void RefreshContentLayout();
    void KillSequence(const std::string& key);
    void RemoveSequence(const std::string& key);
    void KillAllSequences();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void PrepareHiddenState();
    Engine::Task<> ShowNextFrameAsync();
    void OnBackgroundShown();

    Engine::Handle<Engine::Ui::CanvasGroup> _canvasGroup;
    Engine::Handle<Engine::Ui::RectTransform> _contentTransform;
    Engine::Handle<Engine::Ui::CanvasGroup> _backgroundGroup;
    float _bgTargetAlpha = 1;
    float _bgFadeDuration = 0.35f;
    float _bgFadeDelay = 0;
    Engine::Ease _bgEase = Engine::Ease::OutCubic;
    bool _bgBlocksRaycastsWhenShown = true;
    std::map<std::string, Engine::Sequence> _activeSequences;
};

} // namespace Quellmark
