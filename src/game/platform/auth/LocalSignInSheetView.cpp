/*
 * Writes the sheet's texts and switches its four identity slots on and off. The engine handles are
 * declared to the template by name in DescribeReferences, and SlotButton and SlotLabel turn a slot
 * index into the matching handle. ShowSlot and HideSlot go through those lookups, so an index
 * outside 0 to 3 yields an empty handle and changes nothing.
 */
#include "game/platform/auth/LocalSignInSheetView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace Quellmark {
namespace {

// An empty handle is passed over, which is what lets ShowSlot take an index that has no label.
void Write(const Engine::Handle<Engine::Ui::Label>& label, const std::string& text)
{
    if (label)
        label->SetText(text);
}

} // namespace

void LocalSignInSheetView::DescribeReferences(Engine::ReferenceList<LocalSignInSheetView>& list)
{
    // Each string pairs a template reference with its member, so renaming one here means renaming
    // it in the template too.
    list.Required("platformText", &LocalSignInSheetView::_platformText);
    list.Required("noteText", &LocalSignInSheetView::_noteText);
    list.Required("slot0Button", &LocalSignInSheetView::_slot0Button);
    list.Required("slot0Text", &LocalSignInSheetView::_slot0Text);
    list.Required("slot1Button", &LocalSignInSheetView::_slot1Button);
    list.Required("slot1Text", &LocalSignInSheetView::_slot1Text);
    list.Required("slot2Button", &LocalSignInSheetView::_slot2Button);
    list.Required("slot2Text", &LocalSignInSheetView::_slot2Text);
    list.Required("slot3Button", &LocalSignInSheetView::_slot3Button);
    list.Required("slot3Text", &LocalSignInSheetView::_slot3Text);
    list.Required("newButton", &LocalSignInSheetView::_newButton);
    list.Required("cancelButton", &LocalSignInSheetView::_cancelButton);
}

Engine::Handle<Engine::Ui::Button> LocalSignInSheetView::SlotButton(int index) const
{
    switch (index)
    {
    case 0: return _slot0Button;
    case 1: return _slot1Button;
    case 2: return _slot2Button;
    case 3: return _slot3Button;
    default: return {};
    }
}

Engine::Handle<Engine::Ui::Label> LocalSignInSheetView::SlotLabel(int index) const
{
    switch (index)
    {
    case 0: return _slot0Text;
    case 1: return _slot1Text;
    case 2: return _slot2Text;
    case 3: return _slot3Text;
    default: return {};
    }
}

void LocalSignInSheetView::SetTexts(const std::string& platform, const std::string& note)
{
    Write(_platformText, platform);
    Write(_noteText, note);
}

void LocalSignInSheetView::ShowSlot(int index, const std::string& text)
{
    // The text goes in before the button's object is activated, so a slot does not appear with its
    // previous text.
    Write(SlotLabel(index), text);
    if (auto button = SlotButton(index))
        button->Owner().SetActive(true);
}

void LocalSignInSheetView::HideSlot(int index)
{
    // Deactivates the object that owns the button and leaves the label's text as it was.
    if (auto button = SlotButton(index))
        button->Owner().SetActive(false);
}

} // namespace Quellmark
