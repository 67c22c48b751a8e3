#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

namespace Engine::Ui {
class Button;
}

namespace Quellmark::Ui {

// The Horde rules, written out in the popup's template; the view only hands out its two ways to close.
class HordeRulePopupView final : public Engine::TemplateBound<HordeRulePopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<HordeRulePopupView> Declared{"Quellmark.Ui",
                                                                                    "HordeRulePopupView"};
    static void DescribeReferences(Engine::ReferenceList<HordeRulePopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    // The frame's own dim.
    Engine::Handle<Engine::Ui::Button> BackgroundCloseButton() const;

private:
    Engine::Handle<Engine::Ui::Button> _closeButton;
};

} // namespace Quellmark::Ui
