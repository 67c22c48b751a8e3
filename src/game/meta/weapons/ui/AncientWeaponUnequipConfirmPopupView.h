/*
 * Declares the popup's passive half: it holds handles to the template's objects and offers the
 * presenter its buttons, a way to set the name and a switch for the panel. It handles no clicks
 * and takes no decisions itself.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Format.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <string>

namespace Engine {
// Forward declarations are enough for the handles here; the .cpp includes the full types before it
// calls into them.
class SceneObject;
}
namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// Asks before a weapon is taken out of its slot.
class AncientWeaponUnequipConfirmPopupView final : public Engine::TemplateBound<AncientWeaponUnequipConfirmPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AncientWeaponUnequipConfirmPopupView> Declared{
        "Quellmark.Ui", "AncientWeaponUnequipConfirmPopupView"};

    static void DescribeReferences(Engine::ReferenceList<AncientWeaponUnequipConfirmPopupView>& list);

    // The buttons are handed out as handles because the presenter attaches the click handlers when
    // the popup opens.
    const Engine::Handle<Engine::Ui::Button>& ConfirmButton() const { return _confirmButton; }
    const Engine::Handle<Engine::Ui::Button>& CancelButton() const { return _cancelButton; }
    void SetNumberCulture(Engine::NumberCulture culture) { _culture = culture; }
    void SetInfo(std::string displayName);
    // Show and Hide change the panel's active state and nothing else, so a name set before Show is
    // still there when the panel appears.
    void Show();
    void Hide();

private:
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Label> _messageText;
    Engine::Handle<Engine::Ui::Button> _confirmButton;
    Engine::Handle<Engine::Ui::Button> _cancelButton;
    Engine::Handle<Engine::SceneObject> _panel;
    Engine::NumberCulture _culture = Engine::InvariantCulture;
};

} // namespace Quellmark::Ui
