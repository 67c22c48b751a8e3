#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

namespace Engine::Ui {
class Canvas;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark::Ui {

class StageSelectCellView;
class StageUnlockCellCinematicView;

// The stage unlock popup's canvas and the parts of the cell made for it: its rectangle, its cell view
// and its lock-break.
class StageUnlockPopupView final : public Engine::TemplateBound<StageUnlockPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<StageUnlockPopupView> Declared{"Quellmark.Ui",
                                                                                      "StageUnlockPopupView"};
    static void DescribeReferences(Engine::ReferenceList<StageUnlockPopupView>& list);

    // An absent instance changes nothing.
    void AttachCellInstance(const Engine::Handle<Engine::SceneObject>& instance);
    void ClearCellInstance();

    Engine::Handle<Engine::Ui::Canvas> Canvas() const;
    const Engine::Handle<Engine::Ui::RectTransform>& CellRect() const { return _cellRect; }
    const Engine::Handle<StageSelectCellView>& Cell() const { return _cell; }
    const Engine::Handle<StageUnlockCellCinematicView>& CellCinematic() const { return _cellCinematic; }

private:
    Engine::Handle<Engine::Ui::Canvas> _canvas;
    Engine::Handle<Engine::Ui::RectTransform> _cellRect;
    Engine::Handle<StageSelectCellView> _cell;
    Engine::Handle<StageUnlockCellCinematicView> _cellCinematic;
};

} // namespace Quellmark::Ui
