#include "game/modes/ark/ui/battle/ArkHudView.h"

#include "engine/async/Loop.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/SampleSprites.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Quellmark::Ui {

void ArkHudView::DescribeReferences(Engine::ReferenceList<ArkHudView>& list)
{
    list.Optional("stageText", &ArkHudView::_stageText);
    list.Optional("timeLimitText", &ArkHudView::_timeLimitText);
    list.Optional("bossHpRoot", &ArkHudView::_bossHpRoot);
    list.Optional("bossHpSlider", &ArkHudView::_bossHpSlider);
    list.Optional("pauseButton", &ArkHudView::_pauseButton);
    list.Optional("speedButton", &ArkHudView::_speedButton);
    list.Optional("speedIcon", &ArkHudView::_speedIcon);
    list.Optional("speedIcons", &ArkHudView::_speedIconSamples);
    list.Optional("bottomSafeAreaRect", &ArkHudView::_bottomSafeAreaRect);
}

void ArkHudView::Awake()
{
    ClearInitialLabels();
    SetBossHealthVisible(false);
    _speedIcons = SampleSprites::Take(_speedIconSamples);
}

void ArkHudView::ClearInitialLabels()
{
    SetPlainText(_stageText, "");
    SetPlainText(_timeLimitText, "");
}

void ArkHudView::SetStage(std::int32_t stageNumber)
{
    SetPlainText(_stageText, "STAGE " + std::to_string(stageNumber));
}

void ArkHudView::SetTimeLimit(float remainingSeconds)
{
    if (!_timeLimitText)
        return;
    const float clamped = std::max(remainingSeconds, 0.0f);
    const auto whole = static_cast<std::int32_t>(std::ceil(clamped));
    if (whole != _lastTimerSeconds)
    {
        _lastTimerSeconds = whole;
        _timeLimitText->SetText(BattleHudFace::FormatTimer(clamped));
    }
    _timeLimitText->SetColor(EvaluateTimerColor(clamped));
}

Engine::Color ArkHudView::EvaluateTimerColor(float remainingSeconds)
{
    if (remainingSeconds > BlinkThresholdSeconds)
        return Engine::Color::White();
    const auto quarters =
        static_cast<long long>(std::floor(Engine::Loop::Current().UnscaledTime() / (BlinkIntervalSeconds * 0.5f)));
    return quarters % 2 == 0 ? Engine::Color{1, 0, 0, 1} : Engine::Color::White();
}

void ArkHudView::SetSpeedStep(std::int32_t stepIndex)
{
    BattleHudFace::ShowSpeedStep(_speedIcon, _speedIcons, stepIndex);
}

void ArkHudView::SetBossHealthVisible(bool visible)
{
    SetPartActive(_bossHpRoot, visible);
}

void ArkHudView::SetBossHealth(std::int64_t current, std::int64_t max)
{
    BattleHudFace::ShowBossHealth(_bossHpSlider, current, max);
}

void ArkHudView::SetPauseListener(Engine::Callback<void()> callback)
{
    _pauseCallback = std::move(callback);
    ButtonBinding::Bind(_pauseButton, {this, &ArkHudView::HandlePauseClick});
}

void ArkHudView::SetSpeedListener(Engine::Callback<void()> callback)
{
    _speedCallback = std::move(callback);
    ButtonBinding::Bind(_speedButton, {this, &ArkHudView::HandleSpeedClick});
}

void ArkHudView::RemoveTimeControlListeners()
{
    ButtonBinding::Unbind(_pauseButton, {this, &ArkHudView::HandlePauseClick});
    ButtonBinding::Unbind(_speedButton, {this, &ArkHudView::HandleSpeedClick});
    _pauseCallback = {};
    _speedCallback = {};
}

void ArkHudView::HandlePauseClick()
{
    if (auto callback = _pauseCallback)
        callback();
}

void ArkHudView::HandleSpeedClick()
{
    if (auto callback = _speedCallback)
        callback();
}

void ArkHudView::SetTimeControlButtonsVisible(bool visible)
{
    for (const auto* button : {&_pauseButton, &_speedButton})
        if (*button)
            (*button)->Owner().SetActive(visible);
}

float ArkHudView::GetBottomPanelSafeAreaOffsetY() const
{
    return _bottomSafeAreaRect ? _bottomSafeAreaRect->AnchoredPosition().Y : 0.0f;
}

} // namespace Quellmark::Ui
