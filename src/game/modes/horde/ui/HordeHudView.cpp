/*
 * Writes the run's numbers into the HUD's labels and hands out the upgrade cells by index. The
 * references are all optional, and waking gathers the six cells into one array, so
 * GetUpgradeButton may return an empty handle and its callers have to test it.
 */
#include "game/modes/horde/ui/HordeHudView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/modes/horde/ui/HordeUpgradeButtonView.h"
#include "game/ui/kit/ButtonBinding.h"

#include <string>

namespace Quellmark::Ui {

void HordeHudView::DescribeReferences(Engine::ReferenceList<HordeHudView>& list)
{
    list.Optional("waveText", &HordeHudView::_waveText);
    list.Optional("waveTimerText", &HordeHudView::_waveTimerText);
    list.Optional("mineralText", &HordeHudView::_mineralText);
    list.Optional("gasText", &HordeHudView::_gasText);
    list.Optional("unitUpgrade", &HordeHudView::_unitUpgrade);
    list.Optional("speedUpgrade", &HordeHudView::_speedUpgrade);
    list.Optional("manaRecoveryUpgrade", &HordeHudView::_manaRecoveryUpgrade);
    list.Optional("criticalUpgrade", &HordeHudView::_criticalUpgrade);
    list.Optional("mineralDropUpgrade", &HordeHudView::_mineralDropUpgrade);
    list.Optional("gasDropUpgrade", &HordeHudView::_gasDropUpgrade);
    DescribeHudReferences(list);
}

void HordeHudView::Awake()
{
    // Blanks the template's own text, so that it is not seen before the first values arrive.
    for (const auto* label : {&_waveText, &_waveTimerText, &_mineralText, &_gasText})
        SetPlainText(*label, "");
    BattleHudView::Awake();
    // The order has to match HordeHudPresenter::UpgradeButtonTypes, as the presenter asks for
    // cells by that index; 3 is the critical upgrade in both.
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
    // The index is printed as it comes, with no 1 added.
    SetPlainText(_waveText, "WAVE " + std::to_string(waveIndex));
}

void HordeHudView::SetWaveTimer(float remainingSeconds, bool awaitingBoss)
{
    BattleHudFace::ShowWaveTimer(_waveTimerText, remainingSeconds, awaitingBoss, _lastWaveTimerSeconds);
}

Engine::Handle<HordeUpgradeButtonView> HordeHudView::GetUpgradeButton(std::int32_t index) const
{
    // Tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= UpgradeButtonCount())
        return {};
    return _upgradeButtons[static_cast<std::size_t>(index)];
}

} // namespace Quellmark::Ui
