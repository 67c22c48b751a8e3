/*
 * Gives the presenter its way to the popup's scene objects and clones rows into the scrolling
 * column. Rows wraps the scroll view anew on each call, so no column object is stored here. The
 * title and the background button can come from a PopupFrame on the same owner.
 */
#include "game/meta/skills/gacha/ui/SkillGachaProbabilityListPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/meta/skills/gacha/ui/SkillGachaProbabilitySlot.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/ScrollDragSkipNotifier.h"
#include "game/ui/kit/probability/ProbabilityRowColumn.h"

namespace Quellmark::Ui {

void SkillGachaProbabilityListPopupView::DescribeReferences(
    Engine::ReferenceList<SkillGachaProbabilityListPopupView>& list)
{
    // Only the scroll view and the slot template are required; CreateSlot dereferences the
    // template without a test. The optional ones can be empty, so their users must check.
    list.Optional("titleText", &SkillGachaProbabilityListPopupView::_titleText);
    list.Required("scrollRect", &SkillGachaProbabilityListPopupView::_scrollRect);
    list.Required("slotPrefab", &SkillGachaProbabilityListPopupView::_slotPrefab);
    list.Optional("finalTxtPrefab", &SkillGachaProbabilityListPopupView::_finalTxtPrefab);
    list.Optional("closeButton", &SkillGachaProbabilityListPopupView::_closeButton);
}

ProbabilityRowColumn SkillGachaProbabilityListPopupView::Rows() const
{
    return ProbabilityRowColumn(_scrollRect);
}

void SkillGachaProbabilityListPopupView::SetTitle(std::string title)
{
    auto frame = Owner().GetComponent<PopupFrame>();
    // The view's own label wins over the frame's title; with neither, an empty handle is passed
    // on.
    SetPlainText(_titleText ? _titleText : (frame ? frame->Title() : Engine::Handle<Engine::Ui::Label>()),
                 std::move(title));
}

Engine::Handle<SkillGachaProbabilitySlot> SkillGachaProbabilityListPopupView::CreateSlot()
{
    // The reference names a component but the column clones whole objects, hence the step to its
    // owner and the lookup on the copy.
    auto object = Rows().CloneRow(_slotPrefab->OwnerHandle());
    return object ? object->GetComponent<SkillGachaProbabilitySlot>() : Engine::Handle<SkillGachaProbabilitySlot>();
}

Engine::Handle<Engine::SceneObject>
SkillGachaProbabilityListPopupView::CreateFinalText(const Engine::Handle<Engine::SceneObject>& prefab)
{
    return Rows().CloneRow(prefab);
}

Engine::Handle<Engine::Ui::Button> SkillGachaProbabilityListPopupView::BackgroundCloseButton() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

ScrollDragSkipNotifier* SkillGachaProbabilityListPopupView::ScrollDragNotifier()
{
    return Rows().DragNotifier(_scrollDragNotifier);
}

} // namespace Quellmark::Ui
