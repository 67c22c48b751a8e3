/*
 * Gives ArkRulePopupPresenter the parts it binds and fills: two ways to close, two containers for
 * ban slots and the body text. The view holds only handles and knows nothing of the season or the
 * services.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// The Ark rules: the rule text and the rows of the season's banned units and modules.
class ArkRulePopupView final : public Engine::TemplateBound<ArkRulePopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkRulePopupView> Declared{"Quellmark.Ui", "ArkRulePopupView"};
    static void DescribeReferences(Engine::ReferenceList<ArkRulePopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    // Returned by value, unlike the other accessors, because the handle comes from the popup frame
    // and not from a member of this view.
    Engine::Handle<Engine::Ui::Button> BackgroundCloseButton() const;
    const Engine::Handle<Engine::SceneObject>& BannedUnitsContainer() const { return _bannedUnitsContainer; }
    const Engine::Handle<Engine::SceneObject>& BannedModulesContainer() const { return _bannedModulesContainer; }

    void SetBody(std::string text);

private:
    // All four references are declared optional, so a handle may be empty and code that uses one
    // has to allow for that.
    Engine::Handle<Engine::Ui::Label> _bodyText;
    Engine::Handle<Engine::SceneObject> _bannedUnitsContainer;
    Engine::Handle<Engine::SceneObject> _bannedModulesContainer;
    Engine::Handle<Engine::Ui::Button> _closeButton;
};

} // namespace Quellmark::Ui
