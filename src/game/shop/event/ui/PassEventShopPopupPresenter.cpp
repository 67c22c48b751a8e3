/*
 * Ties the hosted shop panel's run to the popup's: opening passes the event from the popup data to
 * the panel and starts it, and closing cleans it up. The close button and the frame's background
 * share one close handler.
 */
#include "game/shop/event/ui/PassEventShopPopupPresenter.h"

#include "engine/async/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ui/PresenterTypes.h"
#include "game/shop/event/ui/EventShopPanel.h"
#include "game/ui/kit/KitElements.h"

namespace Quellmark::Ui {

namespace {
const Tavrik::UiService::PresenterRegistrar<PassEventShopPopupPresenter> registrar;
} // namespace

void PassEventShopPopupView::DescribeReferences(Engine::ReferenceList<PassEventShopPopupView>& list)
{
    list.Optional("panel", &PassEventShopPopupView::_panel);
    list.Optional("closeButton", &PassEventShopPopupView::_closeButton);
}

// Gives an empty handle when the view's object has no PopupFrame.
Engine::Handle<Engine::Ui::Button> PassEventShopPopupView::BackgroundCloseButton() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

PassEventShopPopupPresenter::PassEventShopPopupPresenter(const PassEventShopPopupPresenter& other)
    : ViewPresenter(other)
{}

void PassEventShopPopupPresenter::OnInitialized()
{
    Bind(View().CloseButton(), {this, &PassEventShopPopupPresenter::OnCloseClicked});
    Bind(View().BackgroundCloseButton(), {this, &PassEventShopPopupPresenter::OnCloseClicked});
}

void PassEventShopPopupPresenter::OnOpened()
{
    const auto& panel = View().Panel();
    if (!panel)
        return;
    const auto eventType = Data().EventType;
    if (eventType.empty())
    {
        (void)CloseNextFrameAsync();
        return;
    }
    // The event is fixed before Initialize because the panel hides its tabs only for a filter set
    // before it starts.
    panel->SetEventTypeFilter(eventType);
    panel->Initialize();
    panel->Refresh();
}

// Also follows an opening without an event, where the panel was never initialized.
void PassEventShopPopupPresenter::OnClosed()
{
    if (const auto& panel = View().Panel())
        panel->Cleanup();
}

void PassEventShopPopupPresenter::OnCloseClicked()
{
    Close();
}

Engine::Task<> PassEventShopPopupPresenter::CloseNextFrameAsync()
{
    // The presenter may be gone after the wait, so the watch is taken before it and tested first;
    // IsOpen reads the presenter itself.
    const auto life = Lifetime().Watch();
    co_await Engine::NextFrame(DestroyToken());
    if (!life.expired() && IsOpen())
        Close();
}

} // namespace Quellmark::Ui
