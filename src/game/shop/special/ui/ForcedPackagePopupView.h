#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
}

namespace Quellmark::Ui {

// The pushed package offer: a frame around the place where the offer's banner cell is made, and the
// close button.
class ForcedPackagePopupView final : public Engine::TemplateBound<ForcedPackagePopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ForcedPackagePopupView> Declared{"Quellmark.Ui",
                                                                                        "ForcedPackagePopupView"};
    static void DescribeReferences(Engine::ReferenceList<ForcedPackagePopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    const Engine::Handle<Engine::SceneObject>& CellRoot() const { return _cellRoot; }
    // The frame's own dim.
    Engine::Handle<Engine::Ui::Button> DimBackground() const;

private:
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::SceneObject> _cellRoot;
};

} // namespace Quellmark::Ui
