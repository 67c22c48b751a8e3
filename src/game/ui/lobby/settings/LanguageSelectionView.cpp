/*
 * Keeps the language popup's slots as one list and turns taps on them and on the close button into
 * calls to the callbacks it was given. Awake has to run before the slots are used, because it
 * gathers the template's separate handles into that list. The methods that show, hide or mark a
 * slot ignore an index outside the list. Button listeners stay until RemoveAllListeners takes them
 * off.
 */
#include "game/ui/lobby/settings/LanguageSelectionView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark::Ui {

// All references are optional, but a missing slot button shortens the list in Awake, while a
// missing icon only leaves its slot without that mark.
void LanguageSelectionView::DescribeReferences(Engine::ReferenceList<LanguageSelectionView>& list)
{
    list.Optional("closeButton", &LanguageSelectionView::_closeButton);
    list.Optional("slot0Button", &LanguageSelectionView::_slot0Button);
    list.Optional("slot0Label", &LanguageSelectionView::_slot0Label);
    list.Optional("slot0UnselectedIcon", &LanguageSelectionView::_slot0UnselectedIcon);
    list.Optional("slot1Button", &LanguageSelectionView::_slot1Button);
    list.Optional("slot1Label", &LanguageSelectionView::_slot1Label);
    list.Optional("slot1UnselectedIcon", &LanguageSelectionView::_slot1UnselectedIcon);
    list.Optional("slot2Button", &LanguageSelectionView::_slot2Button);
    list.Optional("slot2Label", &LanguageSelectionView::_slot2Label);
    list.Optional("slot2UnselectedIcon", &LanguageSelectionView::_slot2UnselectedIcon);
    list.Optional("slot3Button", &LanguageSelectionView::_slot3Button);
    list.Optional("slot3Label", &LanguageSelectionView::_slot3Label);
    list.Optional("slot3UnselectedIcon", &LanguageSelectionView::_slot3UnselectedIcon);
}

void LanguageSelectionView::Awake()
{
    _slots = {
        Slot{_slot0Button, _slot0Label, _slot0UnselectedIcon}, Slot{_slot1Button, _slot1Label, _slot1UnselectedIcon},
        Slot{_slot2Button, _slot2Label, _slot2UnselectedIcon}, Slot{_slot3Button, _slot3Label, _slot3UnselectedIcon}};
    // A template with fewer slots ends at its first missing one.
    for (std::size_t i = 0; i < _slots.size(); ++i)
    {
        // Without slot2Button the list is cut to two entries, and slot 3 is dropped even if the
        // template has it. This keeps the indices free of gaps.
        if (!_slots[i].Button)
        {
            _slots.resize(i);
            break;
        }
    }
}

int LanguageSelectionView::SlotCount() const
{
    return static_cast<int>(_slots.size());
}

// Null for an index out of range. The pointer leads into the list itself, so it holds only until
// the list is changed.
const LanguageSelectionView::Slot* LanguageSelectionView::SlotAt(int index) const
{
    if (index < 0 || index >= SlotCount())
        return nullptr;
    return &_slots[static_cast<std::size_t>(index)];
}

void LanguageSelectionView::SetCloseListener(Engine::Callback<void()> callback)
{
    // The callback is kept in the view and looked up at each tap; the button itself gets a fixed
    // handler.
    _closeCallback = std::move(callback);
    if (!_closeButton)
        return;
    // Clearing first keeps a second call from leaving two handlers, which would make one tap run
    // the callback twice.
    _closeButton->RemoveAllListeners();
    _closeButton->AddListener({this, &LanguageSelectionView::OnCloseClicked});
}

void LanguageSelectionView::SetSlotListener(Engine::Callback<void(int)> callback)
{
    _slotCallback = std::move(callback);
    for (int i = 0; i < SlotCount(); ++i)
    {
        const auto& button = _slots[static_cast<std::size_t>(i)].Button;
        if (!button)
            continue;
        button->RemoveAllListeners();
        // The index is captured by value, so each button reports its own slot after the loop has
        // moved on.
        button->AddListener({Engine::OwnerRef(this), [this, i] { OnSlotClicked(i); }});
    }
}

void LanguageSelectionView::ShowSlot(int index, const std::string& label)
{
    const auto* slot = SlotAt(index);
    if (!slot)
        return;
    // The label is set before the button is switched on, so the slot does not appear with its old
    // text.
    SetPlainText(slot->Label, label);
    if (slot->Button)
        slot->Button->Owner().SetActive(true);
}

void LanguageSelectionView::HideSlot(int index)
{
    const auto* slot = SlotAt(index);
    if (slot && slot->Button)
        slot->Button->Owner().SetActive(false);
}

// The selected slot loses its unselected icon and stops taking taps, so the current language
// cannot be picked again.
void LanguageSelectionView::SetSlotSelected(int index, bool isSelected)
{
    const auto* slot = SlotAt(index);
    if (!slot)
        return;
    if (slot->UnselectedIcon)
        slot->UnselectedIcon->SetActive(!isSelected);
    if (slot->Button)
        slot->Button->SetInteractable(!isSelected);
}

void LanguageSelectionView::RemoveAllListeners()
{
    if (_closeButton)
        _closeButton->RemoveAllListeners();
    for (const auto& slot : _slots)
    {
        if (slot.Button)
            slot.Button->RemoveAllListeners();
    }
    // With the callbacks emptied as well, a click handler that still runs finds nothing to call.
    _closeCallback = {};
    _slotCallback = {};
}

void LanguageSelectionView::OnCloseClicked()
{
    // Calls a copy, because closing the popup can run RemoveAllListeners, which empties the member
    // during the call.
    if (auto callback = _closeCallback)
        callback();
}

void LanguageSelectionView::OnSlotClicked(int index)
{
    // Copied for the same reason: picking a language closes the popup from inside this call.
    if (auto callback = _slotCallback)
        callback(index);
}

} // namespace Quellmark::Ui
