#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>
#include <vector>

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// The language popup's face: a close button and a fixed row of language slots, each a button with
// the language's name and a marker shown while it is not the current language. The current
// language's button cannot be tapped.
class LanguageSelectionView final : public Engine::TemplateBound<LanguageSelectionView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LanguageSelectionView> Declared{"Quellmark.Ui",
                                                                                       "LanguageSelectionView"};
    // One language entry of the template.
    struct Slot
    {
        Engine::Handle<Engine::Ui::Button> Button;
        Engine::Handle<Engine::Ui::Label> Label;
        Engine::Handle<Engine::SceneObject> UnselectedIcon;
    };

    static constexpr int TemplateSlotCount = 4;

    static void DescribeReferences(Engine::ReferenceList<LanguageSelectionView>& list);

    int SlotCount() const;
    void SetCloseListener(Engine::Callback<void()> callback);
    // Each slot's button reports the slot's index.
    void SetSlotListener(Engine::Callback<void(int)> callback);
    // Indexes outside the slots are ignored.
    void ShowSlot(int index, const std::string& label);
    void HideSlot(int index);
    void SetSlotSelected(int index, bool isSelected);
    void RemoveAllListeners();

    // For a template built in code, and for tests.
    void SetSlots(std::vector<Slot> slots) { _slots = std::move(slots); }
    void SetCloseButton(Engine::Handle<Engine::Ui::Button> button) { _closeButton = std::move(button); }
    const Slot* SlotAt(int index) const;

protected:
    void Awake() override;

private:
    void OnCloseClicked();
    void OnSlotClicked(int index);

    Engine::Handle<Engine::Ui::Button> _closeButton;
    // The template's slots, gathered into _slots when the view wakes.
    Engine::Handle<Engine::Ui::Button> _slot0Button;
    Engine::Handle<Engine::Ui::Label> _slot0Label;
    Engine::Handle<Engine::SceneObject> _slot0UnselectedIcon;
    Engine::Handle<Engine::Ui::Button> _slot1Button;
    Engine::Handle<Engine::Ui::Label> _slot1Label;
    Engine::Handle<Engine::SceneObject> _slot1UnselectedIcon;
    Engine::Handle<Engine::Ui::Button> _slot2Button;
    Engine::Handle<Engine::Ui::Label> _slot2Label;
    Engine::Handle<Engine::SceneObject> _slot2UnselectedIcon;
    Engine::Handle<Engine::Ui::Button> _slot3Button;
    Engine::Handle<Engine::Ui::Label> _slot3Label;
    Engine::Handle<Engine::SceneObject> _slot3UnselectedIcon;
    std::vector<Slot> _slots;
    Engine::Callback<void()> _closeCallback;
    Engine::Callback<void(int)> _slotCallback;
};

} // namespace Quellmark::Ui
