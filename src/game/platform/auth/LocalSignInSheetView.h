#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <array>
#include <string>

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

// The local sign-in sheet's face: the platform it stands in for with a plain note, four identity
// buttons, a button for a new identity and one to back out, which its presenter binds.
class LocalSignInSheetView final : public Engine::TemplateBound<LocalSignInSheetView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LocalSignInSheetView> Declared{"Quellmark",
                                                                                      "LocalSignInSheetView"};
    static constexpr int SlotCount = 4;

    static void DescribeReferences(Engine::ReferenceList<LocalSignInSheetView>& list);

    void SetTexts(const std::string& platform, const std::string& note);
    // Indexes outside the slots are ignored.
    void ShowSlot(int index, const std::string& text);
    void HideSlot(int index);
    // None for an index outside the slots.
    Engine::Handle<Engine::Ui::Button> SlotButton(int index) const;
    const Engine::Handle<Engine::Ui::Button>& NewButton() const { return _newButton; }
    const Engine::Handle<Engine::Ui::Button>& CancelButton() const { return _cancelButton; }

private:
    Engine::Handle<Engine::Ui::Label> SlotLabel(int index) const;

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
};

} // namespace Quellmark
