#pragma once

#include "engine/animation/Tween.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/core/Lifetime.h"
#include "engine/scene/Handle.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Component;
class SceneObject;
} // namespace Engine

namespace Engine::Ui {
class CanvasGroup;
class Image;
class Label;
class RectTransform;
class ScrollView;
class Slider;
} // namespace Engine::Ui

namespace Quellmark {

class CurrencyIconView;

// The small animations that every screen plays: fades, pop-ins, staggered cell appearances, press and
// punch scales, endless pulses and bobs, scroll and slider glides, fill bars, count-ups and slides.
// Everything runs on real time, so the UI keeps its pace while a battle is paused or sped up, and is
// tagged with the caller's owner so that a screen stops all it started with one KillAll(this). A
// missing target changes nothing; an awaited animation that is killed lets its caller go on.
class UiAnimationUtility final
{
public:
    using Group = Engine::Handle<Engine::Ui::CanvasGroup>;
    using Rect = Engine::Handle<Engine::Ui::RectTransform>;
    using Owner = Engine::OwnerRef;

    // Where a reward icon starts its entrance, below its place.
    static constexpr float DefaultSlideOffsetY = -80.0f;

    static Engine::Task<> FadeInAsync(Group group, float targetAlpha, float duration, Owner owner);
    static Engine::Task<> FadeToAsync(Group group, float fromAlpha, float toAlpha, float duration, Owner owner);
    static Engine::Task<> PopupBounceInAsync(Rect target, float duration, Owner owner);
    static Engine::Task<> CellAppearAsync(Rect target, Group canvasGroup, float delay, float duration, Owner owner);
    // A reward icon's entrance: it rises the last 80 units into place while it grows from nothing and
    // fades in over the first 70 % of the time.
    static Engine::Task<> IconAppearAsync(Rect target, Group canvasGroup, float delay, float duration, Owner owner);
    // The same for a reward icon of a list, with its own appear group.
    static Engine::Task<> IconAppearAsync(const Engine::Handle<CurrencyIconView>& view, float delay, float duration,
                                          Owner owner);
    // Starts one appearance per cell, the i-th after i × stagger; a missing cell still takes its index.
    template <typename T>
    static void PlayGridStagger(const std::vector<Engine::Handle<T>>* cells, float stagger, float duration, Owner owner)
    {
        if (!cells)
            return;
        std::vector<Engine::Handle<Engine::Component>> erased(cells->begin(), cells->end());
        PlayGridStaggerOf(erased, stagger, duration, std::move(owner));
    }

    static void PlayPunchScale(Rect target, float startScale, float peakScale, float punchInDuration,
                               float punchOutDuration, Owner owner);
    static void PlayClickPulse(Rect target, float dipScale, float halfDuration, Owner owner);
    static void PlayLoopScale(Rect target, float peakScale, float duration, Owner owner);
    static void PlayPress(Rect target, float pressedScale, float duration, Owner owner);
    static void PlayRelease(Rect target, float duration, Owner owner);

    static Engine::Task<> ScrollNormalizedAsync(Engine::Handle<Engine::Ui::ScrollView> scrollRect, float from, float to,
                                                float duration, Owner owner);
    static Engine::Task<> ScrollHorizontalNormalizedAsync(Engine::Handle<Engine::Ui::ScrollView> scrollRect, float from,
                                                          float to, float duration, Owner owner);
    static void PlayLoopFade(Group group, float minAlpha, float maxAlpha, float duration, Owner owner);
    // Does not stop the owner's other tweens; the caller keeps the handle to stop the bob alone.
    static std::optional<Engine::Tween> PlayLoopBob(Rect target, float baseY, float offsetY, float duration,
                                                    Owner owner);
    static Engine::Task<> SliderValueAsync(Engine::Handle<Engine::Ui::Slider> slider, float fromValue, float toValue,
                                           float duration, Owner owner);
    // Tagged with the image itself; `onUpdate` hears every step and the end value, also without an image.
    static void FillAmountTo(Engine::Handle<Engine::Ui::Image> image, float toValue, float duration,
                             Engine::Callback<void(float)> onUpdate = {});
    // `format` is a composite format with the value as its argument 0, such as "{0:N0}".
    static Engine::Task<> IntCountAsync(Engine::Handle<Engine::Ui::Label> text, int fromValue, int toValue,
                                        float duration, Owner owner, std::optional<std::string> format = {});

    static Engine::Task<> SlideInFromRightAsync(Rect target, Group canvasGroup, float offsetX, float delay,
                                                float duration, Owner owner);
    static Engine::Task<> SlideInFromLeftAsync(Rect target, Group canvasGroup, float offsetX, float delay,
                                               float duration, Owner owner);
    static Engine::Task<> SlideUpInAsync(Rect target, Group canvasGroup, float offsetY, float duration, Owner owner);
    // Leaves the element where it ends; the caller resets it before reuse.
    static Engine::Task<> SlideOutToLeftAsync(Rect target, Group canvasGroup, float offsetX, float duration,
                                              Owner owner);

    // Switches the object off and on again, so that whatever it plays on activation starts over.
    static void RetriggerOnEnableEffect(Engine::Handle<Engine::SceneObject> effect);
    // Stops every tween tagged with, or animating, `owner`, without completing it.
    static void KillAll(const Owner& owner);

private:
    struct ScaleStep
    {
        float Scale = 1;
        float Duration = 0;
        Engine::Ease Curve = Engine::Ease::OutQuad;
    };

    // Stops the owner's tweens, then scales from `startScale` through two steps.
    static void PlayTwoStepScale(Rect target, float startScale, ScaleStep first, ScaleStep second, Owner owner);
    static void PlayGridStaggerOf(const std::vector<Engine::Handle<Engine::Component>>& cells, float stagger,
                                  float duration, Owner owner);
    static Engine::Task<> SlideInAsync(Rect target, Group canvasGroup, float offsetX, float delay, float duration,
                                       Owner owner);
};

// Replays the particle effects placed inside the UI once, one pass each even where they loop elsewhere,
// and switches their root off when their last particle is gone.
class UiOneShotVfx final
{
public:
    static constexpr float FallbackLifetimeSeconds = 1.5f;
    static constexpr float LingerCheckSeconds = 0.1f;

    static void Play(Engine::Handle<Engine::SceneObject> root);

private:
    static Engine::Task<> SwitchOffWhenDoneAsync(Engine::Handle<Engine::SceneObject> root, float lifetime);
};

} // namespace Quellmark
