/*
 * Applies to one slot what the dungeon popup's presenter decides: lock, red dot path and reward
 * icons. It holds no unlock rule of its own, and the setters can be called in any order because
 * each touches different elements. References are optional, so a template may leave out the
 * overlay, badge or an icon.
 */
#include "game/ui/lobby/dungeon/DungeonSlotView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

#include <array>

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<DungeonSlotView> registrar{"DungeonSlotView"};

} // namespace

void DungeonSlotView::DescribeReferences(Engine::ReferenceList<DungeonSlotView>& list)
{
    list.Optional("enterButton", &DungeonSlotView::_enterButton);
    list.Optional("redDot", &DungeonSlotView::_redDot);
    list.Optional("lockedOverlay", &DungeonSlotView::_lockedOverlay);
    list.Optional("lockConditionText", &DungeonSlotView::_lockConditionText);
    list.Optional("rewardIcon1", &DungeonSlotView::_rewardIcon1);
    list.Optional("rewardIcon2", &DungeonSlotView::_rewardIcon2);
    list.Optional("rewardIcon3", &DungeonSlotView::_rewardIcon3);
}

void DungeonSlotView::SetLocked(bool locked, const std::string& conditionText)
{
    // The overlay is switched only when its state differs, so repeating the same lock state does
    // not toggle the object again.
    if (_lockedOverlay && _lockedOverlay->IsActiveSelf() != locked)
        _lockedOverlay->SetActive(locked);
    if (locked)
        SetPlainText(_lockConditionText, conditionText);
}

void DungeonSlotView::SetRedDotPath(const std::string& nodePath)
{
    if (_redDot)
        _redDot->SetNodePath(nodePath);
}

void DungeonSlotView::SetRewardKinds(std::span<const StageRewardType> kinds)
{
    const std::array icons{_rewardIcon1, _rewardIcon2, _rewardIcon3};
    // Icon i takes kind i: two kinds fill the first two icons and hide the third, and a fourth
    // kind would be ignored. A missing icon is skipped without shifting the others, so its kind is
    // not shown.
    for (std::size_t i = 0; i < icons.size(); ++i)
    {
        if (!icons[i])
            continue;
        const bool shown = i < kinds.size();
        icons[i]->Owner().SetActive(shown);
        if (shown)
            icons[i]->SetData(kinds[i], 0);
    }
}

} // namespace Quellmark::Ui
