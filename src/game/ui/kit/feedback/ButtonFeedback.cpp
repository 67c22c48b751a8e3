/*
 * Two independent components react to the pointer phases of the button on their own object: one
 * scales a visual down and back, the other plays haptics. Both find the button in Awake and
 * unsubscribe in OnDestroy. The press effect remembers whether it is pressed, so that a release is
 * animated just after a press it accepted; the haptics keep no such state.
 */
#include "game/ui/kit/feedback/ButtonFeedback.h"

#include "engine/core/Log.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/MainInstaller.h"
#include "game/platform/haptics/IHapticService.h"
#include "game/ui/kit/UiAnimationUtility.h"

namespace Quellmark {

UiButtonPressEffect::UiButtonPressEffect(Engine::Handle<Engine::Ui::RectTransform> scaleTarget)
    : _scaleTarget(std::move(scaleTarget))
{}

// Copies the settings but neither the button nor the pressed state: the copy finds its own button
// in Awake and starts unpressed. A new setting must be added here too, or copies would fall back
// to its default.
UiButtonPressEffect::UiButtonPressEffect(const UiButtonPressEffect& other)
    : Component(other)
    , _scaleTarget(other._scaleTarget)
    , _pressedScale(other._pressedScale)
    , _pressDuration(other._pressDuration)
    , _releaseDuration(other._releaseDuration)
{}

void UiButtonPressEffect::Awake()
{
    _button = Owner().GetComponent<Engine::Ui::Button>();
    if (!_scaleTarget)
    {
        Engine::Log::Error("[UiButtonPressEffect] {}: _scaleTarget is not set; assign it to the button's visual "
                           "child in the template",
                           Name());
        return;
    }
    if (_button)
        _button->PointerPhases().Add({this, &UiButtonPressEffect::OnPointer});
}

void UiButtonPressEffect::OnPointer(Engine::Ui::PointerPhase phase)
{
    if (!_scaleTarget)
        return;
    if (phase == Engine::Ui::PointerPhase::Down)
    {
        if (_button && !_button->IsInteractable())
            return;
        UiAnimationUtility::PlayPress(_scaleTarget, _pressedScale, _pressDuration, this);
        _isPressed = true;
        return;
    }
    // Any phase other than Down ends the press. Whether the button is interactable is not asked
    // again, so one that is disabled while held still springs back.
    if (!_isPressed)
        return;
    UiAnimationUtility::PlayRelease(_scaleTarget, _releaseDuration, this);
    _isPressed = false;
}

// Being disabled in mid-press would leave the visual shrunk, so the tweens are stopped first and
// the scale is then put back directly. The resting scale is taken to be 1.
void UiButtonPressEffect::OnDisable()
{
    UiAnimationUtility::KillAll(this);
    if (_scaleTarget)
        _scaleTarget->Owner().Transform().SetLocalScale({1, 1});
    _isPressed = false;
}

void UiButtonPressEffect::OnDestroy()
{
    UiAnimationUtility::KillAll(this);
    if (_button)
        _button->PointerPhases().Remove({this, &UiButtonPressEffect::OnPointer});
}

// The copy constructor took over the source's target; without the remap a clone would go on
// scaling the original's visual.
void UiButtonPressEffect::RemapReferences(const Engine::CloneMap& map)
{
    Component::RemapReferences(map);
    _scaleTarget = map.Remap(_scaleTarget);
}

HapticButtonFeedback::HapticButtonFeedback(const HapticButtonFeedback& other)
    : Component(other)
    , _pressHapticId(other._pressHapticId)
    , _releaseHapticId(other._releaseHapticId)
{}

void HapticButtonFeedback::Configure(std::string pressHapticId, std::string releaseHapticId)
{
    _pressHapticId = std::move(pressHapticId);
    _releaseHapticId = std::move(releaseHapticId);
}

void HapticButtonFeedback::AddTo(const Engine::Handle<Engine::Ui::Button>& button, std::string pressHapticId,
                                 std::string releaseHapticId)
{
    if (!button)
        return;
    // A component that is already there is reused, so a second call replaces the ids instead of
    // making the button play twice. The ids are read at play time, so they may be set after Awake.
    auto feedback = button->Owner().GetComponent<HapticButtonFeedback>();
    if (!feedback)
        feedback = button->Owner().AddComponent<HapticButtonFeedback>();
    feedback->Configure(std::move(pressHapticId), std::move(releaseHapticId));
}

void HapticButtonFeedback::Awake()
{
    _button = Owner().GetComponent<Engine::Ui::Button>();
    if (_button)
        _button->PointerPhases().Add({this, &HapticButtonFeedback::OnPointer});
}

void HapticButtonFeedback::OnDestroy()
{
    if (_button)
        _button->PointerPhases().Remove({this, &HapticButtonFeedback::OnPointer});
}

void HapticButtonFeedback::OnPointer(Engine::Ui::PointerPhase phase)
{
    if (phase == Engine::Ui::PointerPhase::Down)
        Play(_pressHapticId);
    else if (phase == Engine::Ui::PointerPhase::Up)
        Play(_releaseHapticId);
}

void HapticButtonFeedback::Play(const std::string& hapticId)
{
    // Tested at each play, so a button disabled between press and release gives no release haptic.
    if (hapticId.empty() || (_button && !_button->IsInteractable()))
        return;
    if (!_haptic)
    {
        // The service is looked up at the first haptic needed and then kept. A failed lookup
        // stores nothing, so the next press tries again.
        auto found = Tavrik::Services::MainInstaller::TryResolve<IHapticService>();
        if (!found || !*found)
            return;
        _haptic = *found;
    }
    _haptic->Play(hapticId);
}

} // namespace Quellmark
