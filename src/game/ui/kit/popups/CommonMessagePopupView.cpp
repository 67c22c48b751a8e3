/*
 * Drives the widgets of a message dialog: its captions, the look of the confirm button and the
 * three tap targets. A tap travels from the button to the view's own handler and from there to the
 * callback that a Set...Listener call stored. The dim, the title and the body are not held here
 * but fetched from the PopupFrame on the same object at each use. RemoveListeners must follow each
 * round of Set...Listener calls, since it detaches the handlers and drops the callbacks together.
 */
#include "game/ui/kit/popups/CommonMessagePopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"

namespace Quellmark {

namespace {

// A kit button's caption is the first label under it.
Engine::Handle<Engine::Ui::Label> CaptionOf(const Engine::Handle<Engine::Ui::Button>& button)
{
    return button ? button->Owner().GetComponentInChildren<Engine::Ui::Label>(true)
                  : Engine::Handle<Engine::Ui::Label>();
}

} // namespace

void CommonMessagePopupView::DescribeReferences(Engine::ReferenceList<CommonMessagePopupView>& list)
{
    // Each reference is optional, so a template may lack any of them, and the code below tests the
    // button handles before it reaches through them.
    list.Optional("messageText", &CommonMessagePopupView::_messageText);
    list.Optional("confirmButton", &CommonMessagePopupView::_confirmButton);
    list.Optional("cancelButton", &CommonMessagePopupView::_cancelButton);
    list.Optional("confirmText", &CommonMessagePopupView::_confirmText);
    list.Optional("cancelText", &CommonMessagePopupView::_cancelText);
    list.Optional("dangerLook", &CommonMessagePopupView::_dangerLook);
}

Engine::Handle<Engine::Ui::Button> CommonMessagePopupView::BackgroundButton() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

Engine::Handle<Engine::Ui::Label> CommonMessagePopupView::TitleText() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Title() : Engine::Handle<Engine::Ui::Label>();
}

Engine::Handle<Engine::SceneObject> CommonMessagePopupView::Panel() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    // A frame without a body counts as no panel, and Show and Hide then do nothing.
    return frame && frame->Body() ? frame->Body()->OwnerHandle() : Engine::Handle<Engine::SceneObject>();
}

void CommonMessagePopupView::SetTitle(std::string title)
{
    SetPlainText(TitleText(), std::move(title));
}

void CommonMessagePopupView::SetMessage(std::string message)
{
    SetPlainText(_messageText, std::move(message));
}

void CommonMessagePopupView::SetConfirmText(std::string text)
{
    // An empty text writes nothing, so the label keeps whatever it shows at that moment. A label
    // bound as confirmText wins over the one found under the button.
    if (!text.empty())
        SetPlainText(_confirmText ? _confirmText : CaptionOf(_confirmButton), std::move(text));
}

void CommonMessagePopupView::SetCancelText(std::string text)
{
    if (!text.empty())
        SetPlainText(_cancelText ? _cancelText : CaptionOf(_cancelButton), std::move(text));
}

void CommonMessagePopupView::SetCancelVisible(bool visible)
{
    if (_cancelButton)
        _cancelButton->Owner().SetActive(visible);
}

void CommonMessagePopupView::SetConfirmDanger(bool danger)
{
    // Recorded before the early return, so IsConfirmDanger reports the request even when the
    // template has no danger look to show.
    _confirmDanger = danger;
    if (!_confirmButton || !_dangerLook)
        return;
    // The button's own sprites are saved once, before the first swap. Saving them on each call
    // would go wrong on true followed by false: the second call would store the danger sprites as
    // the normal look and never bring the original back.
    if (!_confirmLook)
        _confirmLook = ButtonLook{.Normal = _confirmButton->NormalSprite(),
                                  .Pressed = _confirmButton->PressedSprite(),
                                  .Disabled = _confirmButton->DisabledSprite()};
    if (danger)
        _confirmButton->SetStateSprites(_dangerLook->NormalSprite(), _dangerLook->PressedSprite(),
                                        _dangerLook->DisabledSprite());
    else
        _confirmButton->SetStateSprites(_confirmLook->Normal, _confirmLook->Pressed, _confirmLook->Disabled);
}

void CommonMessagePopupView::SetConfirmListener(Engine::Callback<void()> callback)
{
    // The callback is replaced but the handler is added, so setting a listener twice without
    // RemoveListeners between leaves two handlers that both run the newer callback.
    _confirmCallback = std::move(callback);
    if (_confirmButton)
        _confirmButton->AddListener({this, &CommonMessagePopupView::OnConfirmClicked});
}

void CommonMessagePopupView::SetCancelListener(Engine::Callback<void()> callback)
{
    _cancelCallback = std::move(callback);
    if (_cancelButton)
        _cancelButton->AddListener({this, &CommonMessagePopupView::OnCancelClicked});
}

void CommonMessagePopupView::SetBackgroundListener(Engine::Callback<void()> callback)
{
    _backgroundCallback = std::move(callback);
    if (auto background = BackgroundButton())
        background->AddListener({this, &CommonMessagePopupView::OnBackgroundClicked});
}

void CommonMessagePopupView::RemoveListeners()
{
    // Detaching needs the same object and method pair that was given to AddListener.
    ButtonBinding::Unbind(_confirmButton, {this, &CommonMessagePopupView::OnConfirmClicked});
    ButtonBinding::Unbind(_cancelButton, {this, &CommonMessagePopupView::OnCancelClicked});
    ButtonBinding::Unbind(BackgroundButton(), {this, &CommonMessagePopupView::OnBackgroundClicked});
    _confirmCallback = {};
    _cancelCallback = {};
    _backgroundCallback = {};
}

void CommonMessagePopupView::Show()
{
    if (auto panel = Panel())
        panel->SetActive(true);
}

void CommonMessagePopupView::Hide()
{
    // Switches only the body's object, not the whole popup.
    if (auto panel = Panel())
        panel->SetActive(false);
}

void CommonMessagePopupView::OnConfirmClicked()
{
    // Calls a local copy, because the action may close the popup, and RemoveListeners would then
    // empty the member while its callback is still running.
    if (auto callback = _confirmCallback)
        callback();
}

void CommonMessagePopupView::OnCancelClicked()
{
    if (auto callback = _cancelCallback)
        callback();
}

void CommonMessagePopupView::OnBackgroundClicked()
{
    if (auto callback = _backgroundCallback)
        callback();
}

} // namespace Quellmark
