/*
 * Declares a view that keeps no click callbacks: it hands out its button handles for the presenter
 * to bind, and takes texts, number culture and visibility through plain setters.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Format.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <string>

namespace Engine {
// Forward declarations are enough for the handles below; the source file includes the full types
// where it uses them.
class SceneObject;
}
namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// Asks before a weapon parameter is raised a level: the weapon and the parameter, the levels before and after, the
// price and the stones held.
class AncientWeaponEnhanceConfirmPopupView final : public Engine::TemplateBound<AncientWeaponEnhanceConfirmPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AncientWeaponEnhanceConfirmPopupView> Declared{
        "Quellmark.Ui", "AncientWeaponEnhanceConfirmPopupView"};

    static void DescribeReferences(Engine::ReferenceList<AncientWeaponEnhanceConfirmPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& ConfirmButton() const { return _confirmButton; }
    const Engine::Handle<Engine::Ui::Button>& CancelButton() const { return _cancelButton; }
    // Only stores the culture. Texts already written keep their format until the next SetInfo.
    void SetNumberCulture(Engine::NumberCulture culture) { _culture = culture; }
    void SetInfo(std::string displayName, std::string paramName, std::int32_t currentLevel, std::int32_t nextLevel,
                 std::int32_t cost, std::int32_t ownedResonance);
    void Show();
    void Hide();

private:
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Label> _paramNameText;
    Engine::Handle<Engine::Ui::Label> _levelText;
    Engine::Handle<Engine::Ui::Label> _costText;
    Engine::Handle<Engine::Ui::Label> _ownedText;
    Engine::Handle<Engine::Ui::Button> _confirmButton;
    Engine::Handle<Engine::Ui::Button> _cancelButton;
    Engine::Handle<Engine::SceneObject> _panel;
    // Used by SetInfo until SetNumberCulture replaces it, so numbers can be formatted even when no
    // culture was given.
    Engine::NumberCulture _culture = Engine::InvariantCulture;
};

} // namespace Quellmark::Ui
