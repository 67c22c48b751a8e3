#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"

#include <array>
#include <string>

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

// The local sign-in sheet's face: the platform it stands in for with a plain note, four identity
// buttons, a button for a new identity and one to back out.
class LocalSignInSheetView final : public Engine::TemplateBound<LocalSignInSheetView>
{
public:
    static constexpr int SlotCount = 4;

    static void DescribeReferences(Engine::ReferenceList<LocalSignInSheetView>& list);

    void SetTexts(const std::string& platform, const std::string& note);
    // Indexes outside the slots are ignored.
    void ShowSlot(int index, const std::string& text);
    void HideSlot(int index);
    void SetSlotListener(Engine::Callback<void(int)> callback);
    void SetNewListener(Engine::Callback<void()> callback);
    void SetCancelListener(Engine::Callback<void()> callback);
    void RemoveListeners();

private:
    Engine::Handle<Engine::Ui::Button> SlotButton(int index) const;
    Engine::Handle<Engine::Ui::Label> SlotLabel(int index) const;
    void OnSlot0() { OnSlot(0); }
    void OnSlot1() { OnSlot(1); }
    void OnSlot2() { OnSlot(2); }
    void OnSlot3() { OnSlot(3); }
    void OnSlot(int index);
    void OnNew();
    void OnCancel();

    Engine::Handle<Engine::Ui::Label> _platformText;
    Engine::Handle<Engine::Ui::Label> _noteText;
    Engine::Handle<Engine::Ui::Button> _slot0Button;
    Engine::Handle<Engine::Ui::Label> _slot0Text;
    Engine::Handle<Engine::Ui::Button> _slot1Button;
    Engine::Handle<Engine::Ui::Label> _slot1Text;
    Engine::Handle<Engine::Ui::Button> _slot2Button;
    Engine::Handle<Engine::Ui::Label> _slot2Text;
    Engine::Handle<Engine::Ui::Button> _slot3Button;
    Engine::Handle<Engine::Ui::Label> _slot3Text;
    Engine::Handle<Engine::Ui::Button> _newButton;
    Engine::Handle<Engine::Ui::Button> _cancelButton;
    Engine::Callback<void(int)> _slotCallback;
    Engine::Callback<void()> _newCallback;
    Engine::Callback<void()> _cancelCallback;
};

} // namespace Quellmark
