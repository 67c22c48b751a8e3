/*
 * Plays a popup's entrance with tween sequences kept by name in a map. OnEnable hides the parts,
 * waits a frame and runs ShowWithAnimation, which starts one sequence for the body and, if there
 * is a background, another for the dim. The entries stay in the map while the sequences run, so
 * that OnDisable and OnDestroy can kill them, and are removed at the end or on an exception.
 */
#include "game/ui/kit/PopupAnimationComponent.h"

#include "engine/async/Waits.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTweens.h"

namespace Quellmark {

namespace {

const std::string ShowKey = "show";
const std::string BackgroundShowKey = "bg_show";

} // namespace

// Running sequences are not copied: they belong to the original, and the copy plays its own when
// enabled.
PopupAnimationComponent::PopupAnimationComponent(const PopupAnimationComponent& other)
    : Component(other)
    , _canvasGroup(other._canvasGroup)
    , _contentTransform(other._contentTransform)
    , _backgroundGroup(other._backgroundGroup)
    , _bgTargetAlpha(other._bgTargetAlpha)
    , _bgFadeDuration(other._bgFadeDuration)
    , _bgFadeDelay(other._bgFadeDelay)
    , _bgEase(other._bgEase)
    , _bgBlocksRaycastsWhenShown(other._bgBlocksRaycastsWhenShown)
{}

void PopupAnimationComponent::SetBackground(Engine::Handle<Engine::Ui::CanvasGroup> backgroundGroup)
{
    _backgroundGroup = std::move(backgroundGroup);
}

void PopupAnimationComponent::SetBackgroundFade(float duration, float delay, Engine::Ease ease)
{
    _bgFadeDuration = duration;
    _bgFadeDelay = delay;
    _bgEase = ease;
}

void PopupAnimationComponent::OnEnable()
{
    PlayShowAnimation();
}

void PopupAnimationComponent::OnDisable()
{
    KillAllSequences();
}

void PopupAnimationComponent::OnDestroy()
{
    KillAllSequences();
    if (_canvasGroup)
        Engine::Tweens::Kill(_canvasGroup);
    if (_backgroundGroup)
        Engine::Tweens::Kill(_backgroundGroup);
    // The scale tween targets the owning object, not the transform, so both are cleared.
    if (_contentTransform)
    {
        Engine::Tweens::Kill(_contentTransform);
        Engine::Tweens::Kill(_contentTransform->OwnerHandle());
    }
}

void PopupAnimationComponent::RemapReferences(const Engine::CloneMap& map)
{
    Component::RemapReferences(map);
    _canvasGroup = map.Remap(_canvasGroup);
    _contentTransform = map.Remap(_contentTransform);
    _backgroundGroup = map.Remap(_backgroundGroup);
}

void PopupAnimationComponent::PrepareHiddenState()
{
    if (_backgroundGroup)
    {
        _backgroundGroup->SetAlpha(0);
        // The dim catches input from the start, even while transparent; OnBackgroundShown later
        // applies the configured choice.
        _backgroundGroup->SetBlocksInput(true);
        _backgroundGroup->SetInteractable(true);
    }
    if (_canvasGroup)
        _canvasGroup->SetAlpha(0);
    if (_contentTransform)
        _contentTransform->Owner().Transform().SetLocalScale({InitialScale, InitialScale});
}

void PopupAnimationComponent::PlayShowAnimation()
{
    // Hiding happens before the wait, so the popup is not seen at full size during the frame in
    // between.
    PrepareHiddenState();
    (void)ShowNextFrameAsync();
}

Engine::Task<> PopupAnimationComponent::ShowNextFrameAsync()
{
    const auto destroyed = DestroyToken();
    co_await Engine::NextFrame();
    // The popup may have been destroyed or switched off during the wait; the token is checked
    // before the component is touched.
    if (destroyed.IsCancellationRequested() || !IsActiveAndEnabled())
        co_return;
    co_await ShowWithAnimation();
}

Engine::Task<> PopupAnimationComponent::ShowWithAnimation()
{
    if (!_canvasGroup || !_contentTransform)
        co_return;
    // A repeated call stops the earlier entrance before its map entries are replaced.
    KillSequence(ShowKey);
    KillSequence(BackgroundShowKey);

    std::optional<Engine::Sequence> background;
    if (_backgroundGroup)
    {
        Engine::Sequence sequence;
        if (_bgFadeDelay > 0)
            sequence.AppendInterval(_bgFadeDelay);
        sequence.Append(Engine::Ui::TweenAlpha(_backgroundGroup, _bgTargetAlpha, _bgFadeDuration).SetEase(_bgEase));
        sequence.SetUnscaled().OnComplete(Engine::Callback<void()>(this, &PopupAnimationComponent::OnBackgroundShown));
        _activeSequences[BackgroundShowKey] = sequence;
        background = sequence;
    }
    Engine::Sequence show;
    show.Append(Engine::Ui::TweenAlpha(_canvasGroup, 1, AnimationFadeDuration));
    // Joined to the fade, so both start together: the body is opaque after 0.2 and reaches its
    // size at 0.25, overshooting a little because of OutBack.
    show.Join(Engine::Tweens::Scale(_contentTransform->OwnerHandle(), Engine::Vector2::One(), AnimationScaleDuration)
                  .SetEase(Engine::Ease::OutBack));
    show.SetUnscaled();
    _activeSequences[ShowKey] = show;

    try
    {
        // The layout is rebuilt only after both sequences. With the default dim fade of 0.35 and
        // no delay, the dim is the last to end.
        co_await show.Done();
        if (background)
            co_await background->Done();
        RefreshContentLayout();
    }
    catch (...)
    {
        RemoveSequence(ShowKey);
        RemoveSequence(BackgroundShowKey);
        throw;
    }
    RemoveSequence(ShowKey);
    RemoveSequence(BackgroundShowKey);
}

void PopupAnimationComponent::OnBackgroundShown()
{
    if (_backgroundGroup)
        _backgroundGroup->SetBlocksInput(_bgBlocksRaycastsWhenShown);
}

void PopupAnimationComponent::RefreshContentLayout()
{
    if (_contentTransform)
        Engine::Ui::UiLayout::Rebuild(*_contentTransform);
}

void PopupAnimationComponent::KillSequence(const std::string& key)
{
    auto found = _activeSequences.find(key);
    if (found == _activeSequences.end())
        return;
    // Copied before the erase, which makes the iterator invalid, and killed once the map no longer
    // holds it.
    auto sequence = found->second;
    _activeSequences.erase(found);
    sequence.Kill();
}

void PopupAnimationComponent::RemoveSequence(const std::string& key)
{
    _activeSequences.erase(key);
}

void PopupAnimationComponent::KillAllSequences()
{
    // Moved out first, so changes to the member map during a kill can't disturb this loop.
    auto sequences = std::move(_activeSequences);
    _activeSequences.clear();
    for (auto& [key, sequence] : sequences)
        sequence.Kill();
}

} // namespace Quellmark
