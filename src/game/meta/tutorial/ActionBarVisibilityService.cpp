/*
 * Keeps a list of wanted slot states and forwards each change to the attached view. Every change
 * goes through SetSlotVisible, which records it whether or not a view is there, so states set
 * between two screens reach the next one through SetView. ClearView drops only the pointer and
 * keeps the list.
 */
#include "game/meta/tutorial/ActionBarVisibilityService.h"

#include <algorithm>

namespace Quellmark {

std::optional<Contracts::ActionBarSlot> ActionBarVisibilityService::TryParseSlot(std::string_view name)
{
    const auto value = EnumNamesOf(Contracts::ActionBarSlot{}).ValueOf(name, true);
    if (!value)
        return std::nullopt;
    return static_cast<Contracts::ActionBarSlot>(*value);
}

void ActionBarVisibilityService::SetView(Contracts::IActionBarSlotView* view)
{
    _view = view;
    if (!_view)
        return;
    // Slots that were never set are not in the list, so the view keeps its own state for them.
    for (const auto& [slot, visible] : _wanted)
        _view->SetSlotVisible(slot, visible);
}

void ActionBarVisibilityService::SetSlotVisible(Contracts::ActionBarSlot slot, bool visible)
{
    const auto found = std::ranges::find(_wanted, slot, &std::pair<Contracts::ActionBarSlot, bool>::first);
    if (found == _wanted.end())
        _wanted.emplace_back(slot, visible);
    else
        found->second = visible;
    if (_view)
        _view->SetSlotVisible(slot, visible);
}

void ActionBarVisibilityService::ShowAllSlots()
{
    for (const auto slot : AllSlots)
        SetSlotVisible(slot, true);
}

void ActionBarVisibilityService::HideAllSlots()
{
    for (const auto slot : AllSlots)
        SetSlotVisible(slot, false);
}

void ActionBarVisibilityService::ResetForTutorial()
{
    // Turns GachaCreate on and the other four slots off.
    for (const auto slot : AllSlots)
        SetSlotVisible(slot, slot == Contracts::ActionBarSlot::GachaCreate);
}

} // namespace Quellmark
