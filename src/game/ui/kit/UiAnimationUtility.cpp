/*
 * Plays short UI animations (fades, pops, slides, scrolls, counts, looped pulses) and one-shot
 * particle effects. The tweened ones share a path: leave early on an empty handle, write the start
 * state, build a tween or sequence, give it unscaled time and an owner, then await it or let it
 * run. The owner is the means to stop them: KillAll ends what is tagged with it, and the punch,
 * press, scale-loop and fade-loop effects call it first, so two of those on one owner replace each
 * other. UiOneShotVfx uses no tweens; it restarts an object's particle systems and switches the
 * object off once they have died out.
 */
#include "game/ui/kit/UiAnimationUtility.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/core/Numbers.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTweens.h"
#include "framework/ui/Approximately.h"

#include "game/ui/kit/rewards/CurrencyIconView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

namespace Quellmark {

using Engine::Ease;
using Engine::Handle;
using Engine::LoopMode;
using Engine::SceneObject;
using Engine::Sequence;
using Engine::Task;
using Engine::Tween;
using Engine::Tweens;
using Engine::Vector2;

namespace {

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

Handle<SceneObject> ObjectOf(const UiAnimationUtility::Rect& rect)
{
    return rect ? rect->OwnerHandle() : Handle<SceneObject>();
}

void SetScale(const UiAnimationUtility::Rect& rect, float scale)
{
    rect->Owner().Transform().SetLocalScale({scale, scale});
}

Tween ScaleTo(const UiAnimationUtility::Rect& rect, float scale, float duration)
{
    return Tweens::Scale(ObjectOf(rect), {scale, scale}, duration);
}

// Puts a tween or sequence on unscaled time, so a changed game time scale does not slow the UI,
// and ties it to the owner if there is one. Without an owner KillAll cannot reach it.
template <typename T>
T Tagged(T tween, const Engine::OwnerRef& owner)
{
    tween.SetUnscaled();
    if (owner.HasOwner())
        tween.SetOwner(owner);
    return tween;
}

// A coroutine that ends at once, so that functions which are not coroutines themselves can return
// a finished task.
Task<> Completed()
{
    co_return;
}

// Takes the tween by value, so that the coroutine's frame holds it for the whole wait.
Task<> AwaitTween(Tween tween)
{
    co_await tween.Done();
}

std::string Rendered(int value, const std::optional<std::string>& format)
{
    return format ? Engine::Format(*format, value) : std::to_string(value);
}

Tween GlideFloat(Engine::OwnerRef target, std::function<float()> get, std::function<void(float)> set, float end,
                 float duration)
{
    return Tweens::To(std::move(target), std::move(get), std::move(set), end, duration);
}

} // namespace

Task<> UiAnimationUtility::FadeInAsync(Group group, float targetAlpha, float duration, Owner owner)
{
    return FadeToAsync(std::move(group), 0, targetAlpha, duration, std::move(owner));
}

// Not a coroutine itself, so the start alpha is already written when the caller receives the task,
// awaited or not.
Task<> UiAnimationUtility::FadeToAsync(Group group, float fromAlpha, float toAlpha, float duration, Owner owner)
{
    if (!group)
        return Completed();
    group->SetAlpha(Clamp01(fromAlpha));
    if (duration <= 0)
    {
        group->SetAlpha(Clamp01(toAlpha));
        return Completed();
    }
    auto tween = Engine::Ui::TweenAlpha(group, Clamp01(toAlpha), duration).SetEase(Ease::OutQuad);
    return AwaitTween(Tagged(tween, owner));
}

Task<> UiAnimationUtility::PopupBounceInAsync(Rect target, float duration, Owner owner)
{
    if (!target)
        return Completed();
    SetScale(target, 0);
    // OutBack runs a little past 1 before it settles, which makes the bounce.
    return AwaitTween(Tagged(ScaleTo(target, 1, duration).SetEase(Ease::OutBack), owner));
}

Task<> UiAnimationUtility::CellAppearAsync(Rect target, Group canvasGroup, float delay, float duration, Owner owner)
{
    if (!target)
        co_return;
    // Hidden before the delay, or a cell waiting for its turn would stand there at full size.
    SetScale(target, 0);
    if (canvasGroup)
        canvasGroup->SetAlpha(0);
    // The delay is not the owner's: a kill during it leaves the cell waiting unseen for its turn.
    if (delay > 0)
        co_await Engine::RealDelay(delay);
    // The cell may have been destroyed during the delay, so the handle is tested again.
    if (!target)
        co_return;
    Sequence sequence;
    sequence.Append(ScaleTo(target, 1, duration).SetEase(Ease::OutBack));
    // The fade is joined to the scale but shorter: with a duration of 0.3 s it is done after 0.21
    // s, while the cell is still settling.
    if (canvasGroup)
        sequence.Join(Engine::Ui::TweenAlpha(canvasGroup, 1, 0.7f * duration).SetEase(Ease::OutQuad));
    co_await Tagged(sequence, owner).Done();
}

Task<> UiAnimationUtility::IconAppearAsync(Rect target, Group canvasGroup, float delay, float duration, Owner owner)
{
    if (!target)
        co_return;
    SetScale(target, 0);
    if (canvasGroup)
        canvasGroup->SetAlpha(0);
    if (delay > 0)
        co_await Engine::RealDelay(delay);
    if (!target)
        co_return;
    // Read after the delay, so that a layout which moved the icon meanwhile decides where it
    // lands. The icon is still at scale 0 here, so the jump to the offset start is not seen.
    const Vector2 end = target->AnchoredPosition();
    target->SetAnchoredPosition({end.X, end.Y + DefaultSlideOffsetY});
    Sequence sequence;
    sequence.Append(Engine::Ui::TweenAnchoredPosition(target, end, duration).SetEase(Ease::OutQuad));
    sequence.Join(ScaleTo(target, 1, duration).SetEase(Ease::OutBack));
    if (canvasGroup)
        sequence.Join(Engine::Ui::TweenAlpha(canvasGroup, 1, 0.7f * duration).SetEase(Ease::OutQuad));
    co_await Tagged(sequence, owner).Done();
    // A killed entrance leaves the icon where it belongs.
    if (target)
        target->SetAnchoredPosition(end);
}

Task<> UiAnimationUtility::IconAppearAsync(const Engine::Handle<CurrencyIconView>& view, float delay, float duration,
                                           Owner owner)
{
    if (!view)
        return Completed();
    return IconAppearAsync(view->Owner().GetComponent<Engine::Ui::RectTransform>(), view->AppearCanvasGroup(), delay,
                           duration, std::move(owner));
}

void UiAnimationUtility::PlayGridStaggerOf(const std::vector<Handle<Engine::Component>>& cells, float stagger,
                                           float duration, Owner owner)
{
    // The index sets the delay, and an empty cell still uses up its slot: with a stagger of 0.1 s
    // the cell at index 3 starts after 0.3 s even if the one at index 2 is missing.
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        const auto& cell = cells[i];
        if (!cell)
            continue;
        auto rect = cell->Owner().GetComponent<Engine::Ui::RectTransform>();
        auto group = cell->Owner().GetComponent<Engine::Ui::CanvasGroup>();
        // Not awaited: each cell plays on its own once its turn comes.
        (void)CellAppearAsync(rect, group, static_cast<float>(i) * stagger, duration, owner);
    }
}

// Jumps to startScale, goes to peakScale and ends at 1, whatever scale the target had before.
void UiAnimationUtility::PlayPunchScale(Rect target, float startScale, float peakScale, float punchInDuration,
                                        float punchOutDuration, Owner owner)
{
    PlayTwoStepScale(std::move(target), startScale, {peakScale, punchInDuration, Ease::OutQuad},
                     {1, punchOutDuration, Ease::InQuad}, std::move(owner));
}

void UiAnimationUtility::PlayClickPulse(Rect target, float dipScale, float halfDuration, Owner owner)
{
    PlayTwoStepScale(std::move(target), 1, {dipScale, halfDuration, Ease::OutQuad}, {1, halfDuration, Ease::OutQuad},
                     std::move(owner));
}

// The kill comes before the scale is set, since a running tween of the same owner would otherwise
// write over it. It ends everything else tagged with that owner too, not only scale tweens.
void UiAnimationUtility::PlayTwoStepScale(Rect target, float startScale, ScaleStep first, ScaleStep second, Owner owner)
{
    if (!target)
        return;
    KillAll(owner);
    SetScale(target, startScale);
    Sequence sequence;
    sequence.Append(ScaleTo(target, first.Scale, first.Duration).SetEase(first.Curve));
    sequence.Append(ScaleTo(target, second.Scale, second.Duration).SetEase(second.Curve));
    // Nobody awaits the sequence or keeps its handle, so the owner is the only way to stop it
    // early.
    Tagged(sequence, owner);
}

void UiAnimationUtility::PlayLoopScale(Rect target, float peakScale, float duration, Owner owner)
{
    if (!target)
        return;
    KillAll(owner);
    SetScale(target, 1);
    // Tested after the kill and the reset, so a call with duration 0 stops a running loop and
    // leaves the target at scale 1.
    if (duration <= 0)
        return;
    // Yoyo runs every second pass backwards, so a full cycle from 1 to the peak and back takes
    // twice the duration.
    Tagged(ScaleTo(target, peakScale, duration).SetEase(Ease::InOutSine).SetLoops(Tween::Infinite, LoopMode::Yoyo),
           owner);
}

// Sets no start scale: the press continues from whatever scale the target has, so pressing during
// a release does not make it jump. PlayRelease works the same way.
void UiAnimationUtility::PlayPress(Rect target, float pressedScale, float duration, Owner owner)
{
    if (!target)
        return;
    KillAll(owner);
    Tagged(ScaleTo(target, pressedScale, duration).SetEase(Ease::OutQuad), owner);
}

void UiAnimationUtility::PlayRelease(Rect target, float duration, Owner owner)
{
    if (!target)
        return;
    KillAll(owner);
    Tagged(ScaleTo(target, 1, duration).SetEase(Ease::OutBack), owner);
}

Task<> UiAnimationUtility::ScrollNormalizedAsync(Handle<Engine::Ui::ScrollView> scrollRect, float from, float to,
                                                 float duration, Owner owner)
{
    if (!scrollRect)
        return Completed();
    scrollRect->SetVerticalPosition(Clamp01(from));
    // The lambdas hold their own copies of the handle, because the tween goes on after this
    // function has returned.
    auto tween = GlideFloat(
        scrollRect, [scrollRect] { return scrollRect->VerticalPosition(); },
        [scrollRect](float value) { scrollRect->SetVerticalPosition(value); }, Clamp01(to), duration);
    return AwaitTween(Tagged(tween.SetEase(Ease::OutQuad), owner));
}

Task<> UiAnimationUtility::ScrollHorizontalNormalizedAsync(Handle<Engine::Ui::ScrollView> scrollRect, float from,
                                                           float to, float duration, Owner owner)
{
    if (!scrollRect)
        return Completed();
    // Stopped first, since movement left over from a swipe would compete with the tween for the
    // position.
    scrollRect->StopMovement();
    scrollRect->SetHorizontalPosition(Clamp01(from));
    if (duration <= 0)
    {
        scrollRect->SetHorizontalPosition(Clamp01(to));
        return Completed();
    }
    auto tween = GlideFloat(
        scrollRect, [scrollRect] { return scrollRect->HorizontalPosition(); },
        [scrollRect](float value) { scrollRect->SetHorizontalPosition(value); }, Clamp01(to), duration);
    return AwaitTween(Tagged(tween.SetEase(Ease::OutCubic), owner));
}

void UiAnimationUtility::PlayLoopFade(Group group, float minAlpha, float maxAlpha, float duration, Owner owner)
{
    if (!group)
        return;
    KillAll(owner);
    // The loop starts at the upper alpha and fades down first. As in PlayLoopScale, a duration of
    // 0 only stops the old loop and leaves this value.
    group->SetAlpha(Clamp01(maxAlpha));
    if (duration <= 0)
        return;
    Tagged(Engine::Ui::TweenAlpha(group, Clamp01(minAlpha), duration)
               .SetEase(Ease::InOutSine)
               .SetLoops(Tween::Infinite, LoopMode::Yoyo),
           owner);
}

// Kills nothing first, unlike the scale and fade loops, so it can join other tweens of the same
// owner; the returned tween lets the caller stop the bob alone. The base height is passed in
// because a height read in mid-bob would shift the whole movement.
std::optional<Tween> UiAnimationUtility::PlayLoopBob(Rect target, float baseY, float offsetY, float duration,
                                                     Owner owner)
{
    if (!target)
        return std::nullopt;
    const Vector2 start{target->AnchoredPosition().X, baseY};
    target->SetAnchoredPosition(start);
    auto tween = Engine::Ui::TweenAnchoredPosition(target, {start.X, baseY + offsetY}, duration)
                     .SetEase(Ease::InOutSine)
                     .SetLoops(Tween::Infinite, LoopMode::Yoyo);
    return Tagged(tween, owner);
}

Task<> UiAnimationUtility::SliderValueAsync(Handle<Engine::Ui::Slider> slider, float fromValue, float toValue,
                                            float duration, Owner owner)
{
    if (!slider)
        return Completed();
    fromValue = Clamp01(fromValue);
    toValue = Clamp01(toValue);
    slider->SetValue(fromValue);
    // Nearly equal values skip the tween, and the exact end value is still written.
    if (duration <= 0 || Tavrik::UiService::Approximately(fromValue, toValue))
    {
        slider->SetValue(toValue);
        return Completed();
    }
    auto tween = GlideFloat(
        slider, [slider] { return slider->Value(); }, [slider](float value) { slider->SetValue(value); }, toValue,
        duration);
    return AwaitTween(Tagged(tween.SetEase(Ease::OutQuad), owner));
}

// The image itself is the owner here, so a new call replaces the fill still running on it. The
// callback gets each value after it is applied.
void UiAnimationUtility::FillAmountTo(Handle<Engine::Ui::Image> image, float toValue, float duration,
                                      Engine::Callback<void(float)> onUpdate)
{
    toValue = Clamp01(toValue);
    if (image)
    {
        // Also needed when the value is set at once below: the old tween would overwrite it on its
        // next step.
        Tweens::Kill(image);
        if (duration > 0 && !Tavrik::UiService::Approximately(image->FillAmount(), toValue))
        {
            auto tween = GlideFloat(
                image, [image] { return image->FillAmount(); },
                [image, onUpdate](float value) {
                    image->SetFillAmount(value);
                    if (onUpdate)
                        onUpdate(value);
                },
                toValue, duration);
            tween.SetEase(Ease::OutQuad).SetUnscaled().SetOwner(image);
            return;
        }
        image->SetFillAmount(toValue);
    }
    // Reached without a tween, also when there is no image, so the callback hears the final value
    // in any case.
    if (onUpdate)
        onUpdate(toValue);
}

Task<> UiAnimationUtility::IntCountAsync(Handle<Engine::Ui::Label> text, int fromValue, int toValue, float duration,
                                         Owner owner, std::optional<std::string> format)
{
    if (!text)
        co_return;
    text->SetText(Rendered(fromValue, format));
    if (fromValue == toValue || duration <= 0)
    {
        text->SetText(Rendered(toValue, format));
        co_return;
    }
    // The tween runs over the share of the way; the amount itself stays an integer, since a float
    // holds no whole number above 2^24 exactly.
    auto shown = std::make_shared<int>(fromValue);
    // Subtracted in 64 bits, since from -2,000,000,000 to 2,000,000,000 the distance of
    // 4,000,000,000 does not fit an int.
    const auto span = static_cast<double>(static_cast<std::int64_t>(toValue) - fromValue);
    Engine::Callback<void(float)> step(Engine::OwnerRef(text), [text, shown, format, fromValue, span](float share) {
        // From 100 to 200 a share of 0.504 gives 50.4, rounded to 50, so 150 is shown. The label
        // is written only when this whole number changes, which spares formatting the same text
        // again.
        const auto current = static_cast<int>(fromValue + Engine::RoundToInt64(span * share));
        if (current == *shown)
            return;
        *shown = current;
        if (text)
            text->SetText(Rendered(current, format));
    });
    auto tween = Tweens::Value(0.0f, 1.0f, duration, std::move(step));
    co_await Tagged(tween.SetEase(Ease::OutQuad), owner).Done();
}

Task<> UiAnimationUtility::SlideInAsync(Rect target, Group canvasGroup, float offsetX, float delay, float duration,
                                        Owner owner)
{
    if (!target)
        return Completed();
    // The current position is taken as the resting place, so the caller must have the target in
    // its final spot before the call.
    const Vector2 end = target->AnchoredPosition();
    target->SetAnchoredPosition({end.X + offsetX, end.Y});
    if (canvasGroup)
        canvasGroup->SetAlpha(0);
    Sequence sequence;
    // The wait is part of the owned sequence, so killing the owner during the delay also cancels
    // the slide. CellAppearAsync differs: its delay runs outside the tween.
    if (delay > 0)
        sequence.AppendInterval(delay);
    sequence.Append(Engine::Ui::TweenAnchoredPosition(target, end, duration).SetEase(Ease::OutCubic));
    if (canvasGroup)
        sequence.Join(Engine::Ui::TweenAlpha(canvasGroup, 1, 0.6f * duration).SetEase(Ease::OutQuad));
    return AwaitTween(Tagged(sequence, owner));
}

Task<> UiAnimationUtility::SlideInFromRightAsync(Rect target, Group canvasGroup, float offsetX, float delay,
                                                 float duration, Owner owner)
{
    // The sign of offsetX is ignored: 300 and -300 both start 300 to the right of the resting
    // place, and in SlideInFromLeftAsync both start 300 to the left.
    return SlideInAsync(std::move(target), std::move(canvasGroup), std::fabs(offsetX), delay, duration,
                        std::move(owner));
}

Task<> UiAnimationUtility::SlideInFromLeftAsync(Rect target, Group canvasGroup, float offsetX, float delay,
                                                float duration, Owner owner)
{
    return SlideInAsync(std::move(target), std::move(canvasGroup), -std::fabs(offsetX), delay, duration,
                        std::move(owner));
}

Task<> UiAnimationUtility::SlideUpInAsync(Rect target, Group canvasGroup, float offsetY, float duration, Owner owner)
{
    if (!target)
        return Completed();
    const Vector2 end = target->AnchoredPosition();
    // Starts below the resting place whatever the sign of offsetY, as a larger y is higher up.
    target->SetAnchoredPosition({end.X, end.Y - std::fabs(offsetY)});
    if (canvasGroup)
        canvasGroup->SetAlpha(0);
    if (duration <= 0)
    {
        target->SetAnchoredPosition(end);
        if (canvasGroup)
            canvasGroup->SetAlpha(1);
        return Completed();
    }
    Sequence sequence;
    sequence.Append(Engine::Ui::TweenAnchoredPosition(target, end, duration).SetEase(Ease::OutCubic));
    if (canvasGroup)
        sequence.Join(Engine::Ui::TweenAlpha(canvasGroup, 1, 0.8f * duration).SetEase(Ease::OutQuad));
    return AwaitTween(Tagged(sequence, owner));
}

// The target stays at its shifted place afterwards. A caller that wants to slide it in again has
// to put it back first, because SlideInAsync takes the position it finds as the end.
Task<> UiAnimationUtility::SlideOutToLeftAsync(Rect target, Group canvasGroup, float offsetX, float duration,
                                               Owner owner)
{
    if (!target)
        return Completed();
    const Vector2 from = target->AnchoredPosition();
    Sequence sequence;
    sequence.Append(Engine::Ui::TweenAnchoredPosition(target, {from.X - std::fabs(offsetX), from.Y}, duration)
                        .SetEase(Ease::InCubic));
    if (canvasGroup)
        sequence.Join(Engine::Ui::TweenAlpha(canvasGroup, 0, duration).SetEase(Ease::InQuad));
    return AwaitTween(Tagged(sequence, owner));
}

void UiAnimationUtility::RetriggerOnEnableEffect(Handle<SceneObject> effect)
{
    if (!effect)
        return;
    // Switching off and on again makes the enable handlers run anew even if the object was already
    // active.
    effect->SetActive(false);
    effect->SetActive(true);
}

// An empty owner kills nothing, so effects played without one neither stop others nor are stopped
// here.
void UiAnimationUtility::KillAll(const Owner& owner)
{
    if (owner.HasOwner())
        Tweens::Kill(owner);
}

void UiOneShotVfx::Play(Handle<SceneObject> root)
{
    if (!root)
        return;
    root->SetActive(false);
    root->SetActive(true);
    float lifetime = 0;
    for (const auto& system : root->GetComponentsInChildren<Engine::ParticleSystem>(true))
    {
        if (!system)
            continue;
        auto& settings = system->Settings();
        // The switch-off wait below counts real time, so the particles must run on unscaled time
        // for the estimate to match.
        settings.UnscaledTime = true;
        // One pass, whatever the template says: a looping system would never let the root switch off.
        settings.Loop = false;
        // The latest moment a particle can still live: duration 1, delay up to 0.2 and lifetime up
        // to 0.5 give 1.7 s. The longest system decides for the whole object.
        lifetime = std::max(lifetime, settings.Duration + settings.StartDelay.Max + settings.StartLifetime.Max);
        system->Play(false);
    }
    if (lifetime <= 0)
        lifetime = FallbackLifetimeSeconds;
    (void)SwitchOffWhenDoneAsync(root, lifetime);
}

// Waits out the estimate, then polls until no system has live particles, and switches the root
// off. Each Play starts its own wait, so after a replay the earlier one can wake in the middle of
// the new pass; the polling keeps it from cutting that pass short.
Task<> UiOneShotVfx::SwitchOffWhenDoneAsync(Handle<SceneObject> root, float lifetime)
{
    const auto systems = root->GetComponentsInChildren<Engine::ParticleSystem>(true);
    try
    {
        // Destroying the root cancels the wait, and the catch then leaves without touching it.
        co_await Engine::RealDelay(lifetime, root->DestroyToken());
    }
    catch (const Engine::CancelledError&)
    {
        co_return;
    }
    if (!root)
        co_return;
    // Particles that outlive the estimate (a replay restarted the pass) are let die out first.
    const auto anyAlive = [&systems] {
        return std::ranges::any_of(systems, [](const auto& system) { return system && system->IsAlive(false); });
    };
    // The root is tested on every round, as it can go away between two checks.
    while (root && anyAlive())
    {
        try
        {
            co_await Engine::RealDelay(LingerCheckSeconds, root->DestroyToken());
        }
        catch (const Engine::CancelledError&)
        {
            co_return;
        }
    }
    if (root)
        root->SetActive(false);
}

} // namespace Quellmark
