/*
 * Carries the state a mode's HUD sends, such as speed step and boss health, to the template's
 * parts, and the two time buttons' taps back to the mode. A button is bound to a handler of this
 * class rather than to the caller's callback, and the handler looks the callback up when the tap
 * comes.
 */
#include "game/ui/kit/battle/BattleHudView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/SampleSprites.h"

namespace Quellmark::Ui {

void BattleHudView::Awake()
{
    SetBossHealthVisible(false);
    // Until this has run the sprite list is empty and SetSpeedStep draws nothing.
    _speedIcons = SampleSprites::Take(_speedIconSamples);
}

void BattleHudView::SetSpeedStep(std::int32_t stepIndex)
{
    BattleHudFace::ShowSpeedStep(_speedIcon, _speedIcons, stepIndex);
}

void BattleHudView::SetBossHealthVisible(bool visible)
{
    SetPartActive(_bossHpRoot, visible);
}

void BattleHudView::SetBossHealth(std::int64_t current, std::int64_t max)
{
    BattleHudFace::ShowBossHealth(_bossHpSlider, current, max);
}

void BattleHudView::SetPauseListener(Engine::Callback<void()> callback)
{
    _pauseCallback = std::move(callback);
    ButtonBinding::Bind(_pauseButton, {this, &BattleHudView::HandlePauseClick});
}

void BattleHudView::SetSpeedListener(Engine::Callback<void()> callback)
{
    _speedCallback = std::move(callback);
    ButtonBinding::Bind(_speedButton, {this, &BattleHudView::HandleSpeedClick});
}

void BattleHudView::RemoveTimeControlListeners()
{
    // The same object and method as in the bind name the handler to take off.
    ButtonBinding::Unbind(_pauseButton, {this, &BattleHudView::HandlePauseClick});
    ButtonBinding::Unbind(_speedButton, {this, &BattleHudView::HandleSpeedClick});
    _pauseCallback = {};
    _speedCallback = {};
}

void BattleHudView::HandlePauseClick()
{
    // Called through a copy, so a listener that replaces or removes the callbacks does not destroy
    // the one running.
    if (auto callback = _pauseCallback)
        callback();
}

void BattleHudView::HandleSpeedClick()
{
    if (auto callback = _speedCallback)
        callback();
}

void BattleHudView::SetTimeControlButtonsVisible(bool visible)
{
    // Both buttons are optional in the template, so an empty handle is skipped.
    for (const auto* button : {&_pauseButton, &_speedButton})
        if (*button)
            (*button)->Owner().SetActive(visible);
}

float BattleHudView::GetBottomPanelSafeAreaOffsetY() const
{
    return _bottomSafeAreaRect ? _bottomSafeAreaRect->AnchoredPosition().Y : 0.0f;
}

} // namespace Quellmark::Ui
