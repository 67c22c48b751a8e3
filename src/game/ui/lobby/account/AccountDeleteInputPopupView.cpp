/*
 * Shows a warning and a text field, and forwards typing and button clicks to callbacks set from
 * outside. Awake completes the handles that the template left out, so it has to run before the
 * setters can reach those elements. The setters store a callback and attach a private handler to
 * the widget; RemoveListeners detaches the handlers and drops the callbacks. Show prepares the
 * field for a fresh entry. Whether the text is right is judged by the listener, not here.
 */
#include "game/ui/lobby/account/AccountDeleteInputPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"

namespace Quellmark::Ui {
void AccountDeleteInputPopupView::DescribeReferences(Engine::ReferenceList<AccountDeleteInputPopupView>& list)
{
    using View = AccountDeleteInputPopupView;
    // Each optional entry has a fallback in Awake; the required ones have none.
    list.Optional("popupContainer", &View::_popupContainer);
    list.Optional("backgroundCanvasGroup", &View::_backgroundCanvasGroup);
    list.Optional("backgroundButton", &View::_backgroundButton);
    list.Optional("titleText", &View::_titleText);
    list.Required("warningMessageText", &View::_warningMessageText);
    list.Required("deleteInputField", &View::_deleteInputField);
    list.Optional("placeholderText", &View::_placeholderText);
    list.Required("confirmButton", &View::_confirmButton);
    list.Required("cancelButton", &View::_cancelButton);
    list.Required("closeButton", &View::_closeButton);
    list.Required("confirmButtonText", &View::_confirmButtonText);
    list.Required("cancelButtonText", &View::_cancelButtonText);
}

void AccountDeleteInputPopupView::Awake()
{
    // The popup's own body, dim and title plate stand in where the template names none.
    if (auto frame = Owner().GetComponent<PopupFrame>())
    {
        // The frame's body is a component, while the container is switched on and off as a scene
        // object, so its owner is taken.
        if (!_popupContainer && frame->Body())
            _popupContainer = frame->Body()->OwnerHandle();
        if (!_backgroundButton)
            _backgroundButton = frame->Background();
        // The dim's canvas group is looked up on the object that carries the frame's background
        // button, and stays empty if that object has none.
        if (!_backgroundCanvasGroup && frame->Background())
            _backgroundCanvasGroup = frame->Background()->Owner().GetComponent<Engine::Ui::CanvasGroup>();
        if (!_titleText)
            _titleText = frame->Title();
    }
    // Relies on the field's object having a child called "Placeholder"; without it the hint text
    // has no label.
    if (!_placeholderText && _deleteInputField)
        if (auto placeholder = _deleteInputField->Owner().FindChild("Placeholder"))
            _placeholderText = placeholder->GetComponent<Engine::Ui::Label>();
}

std::string AccountDeleteInputPopupView::InputText() const
{
    // Without a field the result is an empty string, which can never equal the keyword, so
    // confirming stays impossible.
    return _deleteInputField ? _deleteInputField->Text() : std::string();
}

void AccountDeleteInputPopupView::SetTitle(const std::string& text)
{
    SetPlainText(_titleText, text);
}

void AccountDeleteInputPopupView::SetWarningMessage(const std::string& text)
{
    SetPlainText(_warningMessageText, text);
}

void AccountDeleteInputPopupView::SetPlaceholder(const std::string& text)
{
    SetPlainText(_placeholderText, text);
}

void AccountDeleteInputPopupView::SetConfirmText(const std::string& text)
{
    SetPlainText(_confirmButtonText, text);
}

void AccountDeleteInputPopupView::SetCancelText(const std::string& text)
{
    SetPlainText(_cancelButtonText, text);
}

// Kept apart from SetInteractable because confirm depends on the typed text, not just on whether
// the popup is busy.
void AccountDeleteInputPopupView::SetConfirmInteractable(bool interactable)
{
    if (_confirmButton)
        _confirmButton->SetInteractable(interactable);
}

void AccountDeleteInputPopupView::SetInteractable(bool interactable)
{
    if (_cancelButton)
        _cancelButton->SetInteractable(interactable);
    if (_backgroundButton)
        _backgroundButton->SetInteractable(interactable);
    if (_deleteInputField)
        _deleteInputField->SetInteractable(interactable);
}

void AccountDeleteInputPopupView::SetInputChangedListener(Engine::Callback<void(std::string)> callback)
{
    // Stored even when there is no field; it is then simply not called.
    _inputChangedCallback = std::move(callback);
    if (!_deleteInputField)
        return;
    // The field reports its text by const reference while the stored callback takes a string by
    // value, so a handler of this view stands between them.
    const Engine::Callback<void(const std::string&)> handler{this, &AccountDeleteInputPopupView::OnInputChanged};
    // Removing first keeps a single subscription when the listener is set again; otherwise one
    // change of the text would be reported twice.
    _deleteInputField->ValueChanged().Remove(handler);
    _deleteInputField->ValueChanged().Add(handler);
}

void AccountDeleteInputPopupView::SetConfirmListener(Listener callback)
{
    _confirmCallback = std::move(callback);
    ButtonBinding::Bind(_confirmButton, {this, &AccountDeleteInputPopupView::OnConfirmClicked});
}

void AccountDeleteInputPopupView::SetCancelListener(Listener callback)
{
    _cancelCallback = std::move(callback);
    ButtonBinding::Bind(_cancelButton, {this, &AccountDeleteInputPopupView::OnCancelClicked});
}

void AccountDeleteInputPopupView::SetCloseListener(Listener callback)
{
    _closeCallback = std::move(callback);
    ButtonBinding::Bind(_closeButton, {this, &AccountDeleteInputPopupView::OnCloseClicked});
}

void AccountDeleteInputPopupView::SetBackgroundListener(Listener callback)
{
    _backgroundCallback = std::move(callback);
    ButtonBinding::Bind(_backgroundButton, {this, &AccountDeleteInputPopupView::OnBackgroundClicked});
}

void AccountDeleteInputPopupView::RemoveListeners()
{
    // The handler is matched by object and method, so this has to name the same pair that
    // SetInputChangedListener added.
    if (_deleteInputField)
        _deleteInputField->ValueChanged().Remove({this, &AccountDeleteInputPopupView::OnInputChanged});
    ButtonBinding::Unbind(_confirmButton, {this, &AccountDeleteInputPopupView::OnConfirmClicked});
    ButtonBinding::Unbind(_cancelButton, {this, &AccountDeleteInputPopupView::OnCancelClicked});
    ButtonBinding::Unbind(_closeButton, {this, &AccountDeleteInputPopupView::OnCloseClicked});
    ButtonBinding::Unbind(_backgroundButton, {this, &AccountDeleteInputPopupView::OnBackgroundClicked});
    _inputChangedCallback = {};
    _confirmCallback = {};
    _cancelCallback = {};
    _closeCallback = {};
    _backgroundCallback = {};
}

void AccountDeleteInputPopupView::Show()
{
    if (_backgroundCanvasGroup)
        _backgroundCanvasGroup->SetAlpha(1);
    if (_deleteInputField)
    {
        // The limit must not fall below the keyword's length. At 10, the six letters of "DELETE"
        // fit with four to spare, so a player can also type too much and has to correct it.
        _deleteInputField->SetCharacterLimit(InputCharacterLimit);
        // Clears what an earlier opening left behind. No change is reported, so the caller sets
        // the confirm button's state itself.
        _deleteInputField->SetTextWithoutNotify({});
        _deleteInputField->Focus();
    }
    if (_popupContainer)
        _popupContainer->SetActive(true);
}

void AccountDeleteInputPopupView::Hide()
{
    // Only the container is switched off; the dim's alpha and the typed text stay as they are
    // until the next Show.
    if (_popupContainer)
        _popupContainer->SetActive(false);
}

void AccountDeleteInputPopupView::OnInputChanged(const std::string& text)
{
    if (auto callback = _inputChangedCallback)
        callback(text);
}

void AccountDeleteInputPopupView::OnConfirmClicked()
{
    if (auto callback = _confirmCallback)
        callback();
}

void AccountDeleteInputPopupView::OnCancelClicked()
{
    // Runs a copy, since cancelling closes the popup and RemoveListeners may empty the member
    // during the call. The other click handlers do the same.
    if (auto callback = _cancelCallback)
        callback();
}

void AccountDeleteInputPopupView::OnCloseClicked()
{
    // Close, cancel and the dim have separate callbacks, so a listener may treat them differently
    // even where one handler now serves all three.
    if (auto callback = _closeCallback)
        callback();
}

void AccountDeleteInputPopupView::OnBackgroundClicked()
{
    // Does nothing until a listener is set, and again after RemoveListeners.
    if (auto callback = _backgroundCallback)
        callback();
}

} // namespace Quellmark::Ui
