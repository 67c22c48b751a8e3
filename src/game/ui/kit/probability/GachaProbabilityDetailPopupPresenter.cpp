#include "game/ui/kit/probability/GachaProbabilityDetailPopupPresenter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/probability/GachaProbabilitySlot.h"

namespace Quellmark {

void GachaProbabilityDetailPopupView::DescribeReferences(Engine::ReferenceList<GachaProbabilityDetailPopupView>& list)
{
    list.Optional("titleText", &GachaProbabilityDetailPopupView::_titleText);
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
    SetPlainText(_titleText ? _titleText : (frame ? frame->Title() : Engine::Handle<Engine::Ui::Label>()),
                 std::move(title));
}

Engine::Handle<GachaProbabilitySlot> GachaProbabilityDetailPopupView::CreateSlot()
{
    _slotPrefab->Owner().SetActive(false);
    auto object = Engine::SceneObject::Clone(_slotPrefab->OwnerHandle(), _slotContent);
    object->SetActive(true);
    return object->GetComponent<GachaProbabilitySlot>();
}

void GachaProbabilityDetailPopupView::ClearSlots()
{
    for (std::size_t i = _slotContent->ChildCount(); i-- > 0;)
    {
        auto child = _slotContent->Child(i);
        child->SetActive(false);
        child->Destroy();
    }
}

GachaProbabilityDetailPopupView* GachaProbabilityDetailPopupPresenter::View()
{
    if (!_view)
        _view = Owner().GetComponent<GachaProbabilityDetailPopupView>();
    return _view.TryGet();
}

void GachaProbabilityDetailPopupPresenter::OnSetData()
{
    auto* view = View();
    if (!view)
        return;
    view->ClearSlots();
    const auto data = Data();
    view->SetTitle(data.Title);
    for (std::size_t i = 0; i < data.Items.size(); ++i)
        if (auto slot = view->CreateSlot())
            slot->Setup(data.Items[i], {}, static_cast<int>(i));
}

void GachaProbabilityDetailPopupPresenter::OnOpened()
{
    if (auto* view = View())
    {
        ButtonBinding::Bind(view->CloseButton(), {this, &GachaProbabilityDetailPopupPresenter::OnCloseClicked});
        ButtonBinding::Bind(view->BackgroundCloseButton(),
                            {this, &GachaProbabilityDetailPopupPresenter::OnCloseClicked});
    }
}

void GachaProbabilityDetailPopupPresenter::OnClosed()
{
    if (auto* view = View())
    {
        ButtonBinding::Unbind(view->CloseButton(), {this, &GachaProbabilityDetailPopupPresenter::OnCloseClicked});
        ButtonBinding::Unbind(view->BackgroundCloseButton(),
                              {this, &GachaProbabilityDetailPopupPresenter::OnCloseClicked});
        view->ClearSlots();
    }
}

void GachaProbabilityDetailPopupPresenter::OnCloseClicked()
{
    Close();
}

} // namespace Quellmark
