#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>

namespace Engine::Ui {
class Button;
class InputField;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// The nickname change: the field for the new name and the change button with what the change costs.
class NicknameChangePopupView final : public Engine::TemplateBound<NicknameChangePopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<NicknameChangePopupView> Declared{"Quellmark.Ui",
                                                                                         "NicknameChangePopupView"};

    static void DescribeReferences(Engine::ReferenceList<NicknameChangePopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& ChangeButton() const { return _changeButton; }
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    // The frame's own dim.
    Engine::Handle<Engine::Ui::Button> DimBackground() const;

    // Empty without a field.
    std::string InputNickname() const;
    void ClearInput();
    // What the empty field shows, already in the current language.
    void SetPlaceholder(std::string text);
    // The label, with inline sprites, that the change button shows.
    void SetCost(std::string text);
    // While a change is on its way the button takes no taps.
    void SetChangePending(bool pending);

private:
    Engine::Handle<Engine::Ui::InputField> _nicknameInput;
    Engine::Handle<Engine::Ui::Button> _changeButton;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Label> _costText;
};

} // namespace Quellmark::Ui
