#include "game/ui/kit/gallery/KitGalleryPresenter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"

namespace Quellmark {

KitGalleryPresenter::KitGalleryPresenter(const KitGalleryPresenter& other)
    : UiPresenter(other)
{}

KitGalleryView* KitGalleryPresenter::View()
{
    if (!_view)
        _view = Owner().GetComponent<KitGalleryView>();
    return _view.TryGet();
}

Engine::Handle<Engine::SceneObject> KitGalleryPresenter::Body()
{
    auto* view = View();
    return view ? view->Body() : Engine::Handle<Engine::SceneObject>{};
}

void KitGalleryPresenter::SetHeading(const std::string& entryName)
{
    if (auto* view = View())
        view->SetHeading(entryName);
}

void KitGalleryPresenter::OnOpened()
{
    if (auto* view = View())
        ButtonBinding::Bind(view->CloseButton(), {this, &KitGalleryPresenter::CloseClicked});
}

void KitGalleryPresenter::OnClosed()
{
    if (auto* view = View())
        ButtonBinding::Unbind(view->CloseButton(), {this, &KitGalleryPresenter::CloseClicked});
}

void KitGalleryPresenter::CloseClicked()
{
    Close();
}

void KitGalleryView::DescribeReferences(Engine::ReferenceList<KitGalleryView>& list)
{
    list.Required("body", &KitGalleryView::_body);
    list.Required("headingText", &KitGalleryView::_headingText);
    list.Required("closeButton", &KitGalleryView::_closeButton);
}

void KitGalleryView::SetHeading(const std::string& text)
{
    _headingText->SetText(text);
}

} // namespace Quellmark
