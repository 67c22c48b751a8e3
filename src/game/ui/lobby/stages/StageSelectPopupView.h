#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

namespace Engine::Ui {
class Button;
class RectTransform;
class ScrollView;
} // namespace Engine::Ui

namespace Quellmark::Ui {

class StageSelectCellView;

// The stage list's parts: the scrolling column that the cells are made in, from the hidden cell
// that the template holds, and the close button; the dim is the popup frame's own.
class StageSelectPopupView final : public Engine::TemplateBound<StageSelectPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<StageSelectPopupView> Declared{"Quellmark.Ui",
                                                                                      "StageSelectPopupView"};
    static void DescribeReferences(Engine::ReferenceList<StageSelectPopupView>& list);

    const Engine::Handle<Engine::Ui::ScrollView>& VerticalScroll() const { return _verticalScroll; }
    // The scroll's own content and viewport unless the template names others.
    Engine::Handle<Engine::Ui::RectTransform> Content() const;
    Engine::Handle<Engine::Ui::RectTransform> Viewport() const;
    const Engine::Handle<StageSelectCellView>& CellPrefab() const { return _cellPrefab; }
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    Engine::Handle<Engine::Ui::Button> DimBackground() const;

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::Ui::ScrollView> _verticalScroll;
    Engine::Handle<Engine::Ui::RectTransform> _content;
    Engine::Handle<Engine::Ui::RectTransform> _viewport;
    Engine::Handle<StageSelectCellView> _cellPrefab;
    Engine::Handle<Engine::Ui::Button> _closeButton;
};

} // namespace Quellmark::Ui
