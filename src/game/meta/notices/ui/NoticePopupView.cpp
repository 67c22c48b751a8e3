/*
 * Holds the popup's widgets and passes its button clicks on to callbacks set by the presenter.
 * Each setter stores a callback and attaches a private handler to the button, and that handler
 * calls whatever is stored at the time of the click. RemoveListeners undoes both halves. The
 * title, background and panel belong to a PopupFrame on the same object, which is looked up at
 * each use and may be absent.
 */
#include "game/meta/notices/ui/NoticePopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"

namespace Quellmark::Ui {

void NoticePopupView::DescribeReferences(Engine::ReferenceList<NoticePopupView>& list)
{
    // These handles are used below without a null check, so each is declared as required; the
    // frame's parts are not listed and are checked where they are used.
    list.Required("contentText", &NoticePopupView::_contentText);
    list.Required("linkButton", &NoticePopupView::_linkButton);
    list.Required("linkText", &NoticePopupView::_linkText);
    list.Required("stopTodayGroup", &NoticePopupView::_stopTodayGroup);
    list.Required("stopTodayToggle", &NoticePopupView::_stopTodayToggle);
    list.Required("closeButton", &NoticePopupView::_closeButton);
    list.Required("confirmButton", &NoticePopupView::_confirmButton);
}

Engine::Handle<Engine::Ui::Button> NoticePopupView::BackgroundButton() const
{
    // Without a frame the result is an empty handle, which SetBackgroundListener tests before use.
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

Engine::Handle<Engine::SceneObject> NoticePopupView::Panel() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    // Both the frame and its body must exist; otherwise the handle is empty and Show and Hide do
    // nothing.
    return frame && frame->Body() ? frame->Body()->OwnerHandle() : Engine::Handle<Engine::SceneObject>();
}

void NoticePopupView::SetTitle(std::string title)
{
    // Without a frame there is no title label, and the text is dropped.
    if (auto frame = Owner().GetComponent<PopupFrame>())
        SetPlainText(frame->Title(), std::move(title));
}

void NoticePopupView::SetContent(std::string content)
{
    SetPlainText(_contentText, std::move(content));
}

void NoticePopupView::SetLink(const std::string& link, std::string label)
{
    // Visibility depends on the link alone: a label without a link stays hidden, and a link
    // without a label still shows the button.
    _linkButton->Owner().SetActive(!link.empty());
    if (!label.empty())
        SetPlainText(_linkText, std::move(label));
}

void NoticePopupView::SetStopTodayVisible(bool visible)
{
    _stopTodayGroup->SetActive(visible);
}

bool NoticePopupView::IsStopTodayOn() const
{
    // Reads the switch even while its group is hidden, so the caller has to check whether it was
    // offered.
    return _stopTodayToggle->IsOn();
}

void NoticePopupView::SetLinkListener(Engine::Callback<void()> callback)
{
    // The callback is stored before the handler is attached, so a click finds it in place. Calling
    // this again replaces the callback but attaches the handler once more.
    _linkCallback = std::move(callback);
    _linkButton->AddListener({this, &NoticePopupView::OnLinkClicked});
}

void NoticePopupView::SetCloseListener(Engine::Callback<void()> callback)
{
    _closeCallback = std::move(callback);
    _closeButton->AddListener({this, &NoticePopupView::OnCloseClicked});
}

void NoticePopupView::SetConfirmListener(Engine::Callback<void()> callback)
{
    _confirmCallback = std::move(callback);
    _confirmButton->AddListener({this, &NoticePopupView::OnConfirmClicked});
}

void NoticePopupView::SetBackgroundListener(Engine::Callback<void()> callback)
{
    _backgroundCallback = std::move(callback);
    if (auto background = BackgroundButton())
        background->AddListener({this, &NoticePopupView::OnBackgroundClicked});
}

void NoticePopupView::RemoveListeners()
{
    // Each pair must name the same button and method as its setter, or the handler would stay
    // attached.
    ButtonBinding::Unbind(_linkButton, {this, &NoticePopupView::OnLinkClicked});
    ButtonBinding::Unbind(_closeButton, {this, &NoticePopupView::OnCloseClicked});
    ButtonBinding::Unbind(_confirmButton, {this, &NoticePopupView::OnConfirmClicked});
    ButtonBinding::Unbind(BackgroundButton(), {this, &NoticePopupView::OnBackgroundClicked});
    // Emptying the callbacks also lets go of whatever they captured, and a late click then finds
    // nothing to call.
    _linkCallback = {};
    _closeCallback = {};
    _confirmCallback = {};
    _backgroundCallback = {};
}

void NoticePopupView::Show()
{
    if (auto panel = Panel())
        panel->SetActive(true);
}

void NoticePopupView::Hide()
{
    if (auto panel = Panel())
        panel->SetActive(false);
}

void NoticePopupView::OnLinkClicked()
{
    // Called through a copy, because the callback may lead to RemoveListeners, which empties the
    // member while the call is still running. The three handlers below do the same.
    if (auto callback = _linkCallback)
        callback();
}

void NoticePopupView::OnCloseClicked()
{
    if (auto callback = _closeCallback)
        callback();
}

void NoticePopupView::OnConfirmClicked()
{
    if (auto callback = _confirmCallback)
        callback();
}

void NoticePopupView::OnBackgroundClicked()
{
    if (auto callback = _backgroundCallback)
        callback();
}

} // namespace Quellmark::Ui
