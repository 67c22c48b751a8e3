/*
 * Hands the view's heading and body through to the caller and closes the screen when its close
 * button is clicked. The view's references are matched by the names given in `DescribeReferences`,
 * and the button is bound when the screen opens.
 */
#include "game/ui/kit/gallery/KitGalleryPresenter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/ui/PresenterTypes.h"

namespace Quellmark {

namespace {
// Constructed at program start, so the presenter is registered without a call.
const Tavrik::UiService::PresenterRegistrar<KitGalleryPresenter> registrar;
} // namespace

Engine::Handle<Engine::SceneObject> KitGalleryPresenter::Body() const
{
    return View().Body();
}

void KitGalleryPresenter::SetHeading(const std::string& entryName)
{
    View().SetHeading(entryName);
}

void KitGalleryPresenter::OnOpened()
{
    Bind(View().CloseButton(), {this, &KitGalleryPresenter::CloseClicked});
}

void KitGalleryPresenter::CloseClicked()
{
    Close();
}

void KitGalleryView::DescribeReferences(Engine::ReferenceList<KitGalleryView>& list)
{
    list.Required("body", &KitGalleryView::_body);
    // `SetHeading` uses the label without a null check and relies on it being required.
    list.Required("headingText", &KitGalleryView::_headingText);
    list.Required("closeButton", &KitGalleryView::_closeButton);
}

void KitGalleryView::SetHeading(const std::string& text)
{
    _headingText->SetText(text);
}

} // namespace Quellmark
