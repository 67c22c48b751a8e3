/*
 * Declares the view of the slot purchase popup, which holds handles to its labels, buttons and
 * panel and the culture for its numbers. The presenter sets the culture, then the info, then shows
 * the panel, and binds its own handlers to the two buttons exposed here.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Format.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <string>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// Asks before a battle slot is bought: the slot's number, the price and the stones held.
class AncientWeaponSlotUnlockConfirmPopupView final
    : public Engine::TemplateBound<AncientWeaponSlotUnlockConfirmPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AncientWeaponSlotUnlockConfirmPopupView> Declared{
        "Quellmark.Ui", "AncientWeaponSlotUnlockConfirmPopupView"};

    static void DescribeReferences(Engine::ReferenceList<AncientWeaponSlotUnlockConfirmPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& ConfirmButton() const { return _confirmButton; }
    const Engine::Handle<Engine::Ui::Button>& CancelButton() const { return _cancelButton; }
    // Only stores the culture: labels already filled keep their old format until the next SetInfo.
    void SetNumberCulture(Engine::NumberCulture culture) { _culture = culture; }
    void SetInfo(std::int32_t slotNumber, std::int32_t cost, std::int32_t ownedResonance);
    void Show();
    void Hide();

private:
    Engine::Handle<Engine::Ui::Label> _slotNumberText;
    Engine::Handle<Engine::Ui::Label> _costText;
    Engine::Handle<Engine::Ui::Label> _ownedText;
    Engine::Handle<Engine::Ui::Button> _confirmButton;
    Engine::Handle<Engine::Ui::Button> _cancelButton;
    // The object that Show and Hide switch; the view's own active state is not touched by them.
    Engine::Handle<Engine::SceneObject> _panel;
    // Starts as invariant, so SetInfo has a culture to format with even if none was set.
    Engine::NumberCulture _culture = Engine::InvariantCulture;
};

} // namespace Quellmark::Ui
