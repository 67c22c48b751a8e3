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
class ScrollView;
} // namespace Engine::Ui

namespace Quellmark {
class ProbabilityRowColumn;
class ScrollDragSkipNotifier;
} // namespace Quellmark

namespace Quellmark::Ui {

class SkillGachaProbabilitySlot;

// The skill gacha's rates: a title over a scrolling column of grade groups made from `slotPrefab`,
// with the notice after them, and the close button; a tap beside the panel closes it too.
class SkillGachaProbabilityListPopupView final : public Engine::TemplateBound<SkillGachaProbabilityListPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkillGachaProbabilityListPopupView> Declared{
        "Quellmark.Ui", "SkillGachaProbabilityListPopupView"};

    static void DescribeReferences(Engine::ReferenceList<SkillGachaProbabilityListPopupView>& list);

    void SetTitle(std::string title);
    Engine::Handle<SkillGachaProbabilitySlot> CreateSlot();
    // The notice after the groups, from its template; empty without one.
    Engine::Handle<Engine::SceneObject> CreateFinalText(const Engine::Handle<Engine::SceneObject>& prefab);
    const Engine::Handle<Engine::SceneObject>& FinalTextPrefab() const { return _finalTxtPrefab; }
    ProbabilityRowColumn Rows() const;

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    Engine::Handle<Engine::Ui::Button> BackgroundCloseButton() const;
    ScrollDragSkipNotifier* ScrollDragNotifier();

private:
    Engine::Handle<Engine::Ui::Label> _titleText;
    Engine::Handle<Engine::Ui::ScrollView> _scrollRect;
    Engine::Handle<ScrollDragSkipNotifier> _scrollDragNotifier;
    Engine::Handle<SkillGachaProbabilitySlot> _slotPrefab;
    Engine::Handle<Engine::SceneObject> _finalTxtPrefab;
    Engine::Handle<Engine::Ui::Button> _closeButton;
};

} // namespace Quellmark::Ui
