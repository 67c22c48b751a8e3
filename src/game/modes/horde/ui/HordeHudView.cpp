#include "game/modes/horde/ui/HordeHudView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/modes/horde/ui/HordeUpgradeButtonView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/SampleSprites.h"

namespace Quellmark::Ui {

void HordeHudView::DescribeReferences(Engine::ReferenceList<HordeHudView>& list)
{
    list.Optional("waveText", &HordeHudView::_waveText);
    list.Optional("waveTimerText", &HordeHudView::_waveTimerText);
    list.Optional("mineralText", &HordeHudView::_mineralText);
    list.Optional("gasText", &HordeHudView::_gasText);
    list.Optional("pauseButton", &HordeHudView::_pauseButton);
    list.Optional("speedButton", &HordeHudView::_speedButton);
    list.Optional("speedIcon", &HordeHudView::_speedIcon);
    list.Optional("speedIcons", &HordeHudView::_speedIconSamples);
    list.Optional("bossHpRoot", &HordeHudView::_bossHpRoot);
    list.Optional("bossHpSlider", &HordeHudView::_bossHpSlider);
    list.Optional("unitUpgrade", &HordeHudView::_unitUpgrade);
    list.Optional("speedUpgrade", &HordeHudView::_speedUpgrade);
    list.Optional("manaRecoveryUpgrade", &HordeHudView::_manaRecoveryUpgrade);
    list.Optional("criticalUpgrade", &HordeHudView::_criticalUpgrade);
    list.Optional("mineralDropUpgrade", &HordeHudView::_mineralDropUpgrade);
    list.Optional("gasDropUpgrade", &HordeHudView::_gasDropUpgrade);
    list.Optional("bottomSafeAreaRect", &HordeHudView::_bottomSafeAreaRect);
}

void HordeHudView::Awake()
{
    for (const auto* label : {&_waveText, &_waveTimerText, &_mineralText, &_gasText})
        SetPlainText(*label, "");
    SetBossHealthVisible(false);
    _speedIcons = SampleSprites::Take(_speedIconSamples);
    _upgradeButtons = {_unitUpgrade,     _speedUpgrade,       _manaRecoveryUpgrade,
                       _criticalUpgrade, _mineralDropUpgrade, _gasDropUpgrade};
}

void HordeHudView::SetMineral(std::int32_t amount)
{
    SetPlainText(_mineralText, std::to_string(amount));
}

void HordeHudView::SetGas(std::int32_t amount)
{
    SetPlainText(_gasText, std::to_string(amount));
}

void HordeHudView::SetWave(std::int32_t waveIndex)
{
    SetPlainText(_waveText, "WAVE " + std::to_string(waveIndex));
}

void HordeHudView::SetWaveTimer(float remainingSeconds, bool awaitingBoss)
{
    BattleHudFace::ShowWaveTimer(_waveTimerText, remainingSeconds, awaitingBoss, _lastWaveTimerSeconds);
}

void HordeHudView::SetSpeedStep(std::int32_t stepIndex)
{
    BattleHudFace::ShowSpeedStep(_speedIcon, _speedIcons, stepIndex);
}

void HordeHudView::SetBossHealthVisible(bool visible)
{
    SetPartActive(_bossHpRoot, visible);
}

void HordeHudView::SetBossHealth(std::int64_t current, std::int64_t max)
{
    BattleHudFace::ShowBossHealth(_bossHpSlider, current, max);
}

void HordeHudView::SetPauseListener(Engine::Callback<void()> callback)
{
    _pauseCallback = std::move(callback);
    ButtonBinding::Bind(_pauseButton, {this, &HordeHudView::OnPauseClicked});
}

void HordeHudView::SetSpeedListener(Engine::Callback<void()> callback)
{
    _speedCallback = std::move(callback);
    ButtonBinding::Bind(_speedButton, {this, &HordeHudView::OnSpeedClicked});
}

void HordeHudView::RemoveTimeControlListeners()
{
    ButtonBinding::Unbind(_pauseButton, {this, &HordeHudView::OnPauseClicked});
    ButtonBinding::Unbind(_speedButton, {this, &HordeHudView::OnSpeedClicked});
    _pauseCallback = {};
    _speedCallback = {};
}

void HordeHudView::OnPauseClicked()
{
    if (auto callback = _pauseCallback)
        callback();
}

void HordeHudView::OnSpeedClicked()
{
    if (auto callback = _speedCallback)
        callback();
}

void HordeHudView::SetTimeControlButtonsVisible(bool visible)
{
    if (_pauseButton)
        _pauseButton->Owner().SetActive(visible);
    if (_speedButton)
        _speedButton->Owner().SetActive(visible);
}

Engine::Handle<HordeUpgradeButtonView> HordeHudView::GetUpgradeButton(std::int32_t index) const
{
    if (index < 0 || index >= UpgradeButtonCount())
        return {};
    return _upgradeButtons[static_cast<std::size_t>(index)];
}

float HordeHudView::GetBottomPanelSafeAreaOffsetY() const
{
    return _bottomSafeAreaRect ? _bottomSafeAreaRect->AnchoredPosition().Y : 0.0f;
}

} // namespace Quellmark::Ui
