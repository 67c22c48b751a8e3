/*
 * Fills a popup with a title and one cloned row per item, and empties it again on close. OnSetData
 * clears the old rows before it builds new ones, so the popup can be given data repeatedly without
 * doubling them. The view finds its title and background button on the popup's frame where it can,
 * and the presenter binds both ways of closing to one handler.
 */
#include "game/ui/kit/probability/GachaProbabilityDetailPopupPresenter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/ui/PresenterTypes.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/probability/GachaProbabilitySlot.h"

namespace Quellmark {

namespace {

const Tavrik::UiService::PresenterRegistrar<GachaProbabilityDetailPopupPresenter> registrar;

} // namespace

void GachaProbabilityDetailPopupView::DescribeReferences(Engine::ReferenceList<GachaProbabilityDetailPopupView>& list)
{
    list.Optional("titleText", &GachaProbabilityDetailPopupView::_titleText);
    // These two are required because CreateSlot and ClearSlots use them without a null test.
    list.Required("slotContent", &GachaProbabilityDetailPopupView::_slotContent);
    list.Required("slotPrefab", &GachaProbabilityDetailPopupView::_slotPrefab);
    list.Optional("closeButton", &GachaProbabilityDetailPopupView::_closeButton);
}

Engine::Handle<Engine::Ui::Button> GachaProbabilityDetailPopupView::BackgroundCloseButton() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void GachaProbabilityDetailPopupView::SetTitle(std::string title)
{
    auto frame = Owner().GetComponent<PopupFrame>();
    // The view's own label comes first, then the frame's title.
    SetPlainText(_titleText ? _titleText : (frame ? frame->Title() : Engine::Handle<Engine::Ui::Label>()),
                 std::move(title));
}

Engine::Handle<GachaProbabilitySlot> GachaProbabilityDetailPopupView::CreateSlot()
{
    // The prefab is hidden before it is cloned, so that it does not show as a row itself; each
    // copy is then switched on.
    _slotPrefab->Owner().SetActive(false);
    auto object = Engine::SceneObject::Clone(_slotPrefab->OwnerHandle(), _slotContent);
    object->SetActive(true);
    return object->GetComponent<GachaProbabilitySlot>();
}

void GachaProbabilityDetailPopupView::ClearSlots()
{
    // Runs from the last child to the first, so that a child leaving the list does not shift those
    // still to be visited.
    for (std::size_t i = _slotContent->ChildCount(); i-- > 0;)
    {
        auto child = _slotContent->Child(i);
        child->SetActive(false);
        child->Destroy();
    }
}

void GachaProbabilityDetailPopupPresenter::OnSetData()
{
    auto& view = View();
    view.ClearSlots();
    const auto data = Data();
    view.SetTitle(data.Title);
    // The empty callback gives the rows nothing to call when tapped.
    for (std::size_t i = 0; i < data.Items.size(); ++i)
        if (auto slot = view.CreateSlot())
            slot->Setup(data.Items[i], {}, static_cast<int>(i));
}

void GachaProbabilityDetailPopupPresenter::OnOpened()
{
    Bind(View().CloseButton(), {this, &GachaProbabilityDetailPopupPresenter::OnCloseClicked});
    Bind(View().BackgroundCloseButton(), {this, &GachaProbabilityDetailPopupPresenter::OnCloseClicked});
}

void GachaProbabilityDetailPopupPresenter::OnClosed()
{
    View().ClearSlots();
}

void GachaProbabilityDetailPopupPresenter::OnCloseClicked()
{
    Close();
}

} // namespace Quellmark
