/*
 * Shows the account popup's texts and row states and passes button taps on to whoever set the
 * listeners. The references come from the template through DescribeReferences, and Awake fills the
 * title and background from the popup frame where the template gave none. Each tap goes from the
 * button to a private On...Clicked method and from there to the stored callback. RemoveListeners
 * undoes the binding and clears the callbacks. Both platform rows share ApplyState, so they follow
 * the same rules for what is visible.
 */
#include "game/ui/lobby/account/AccountManagementPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"

namespace Quellmark::Ui {
namespace {

// Tolerates an empty handle, so callers need no check of their own.
void SetVisible(const Engine::Handle<Engine::SceneObject>& object, bool visible)
{
    if (object)
        object->SetActive(visible);
}

// Switches the label's whole scene object on or off, not just its text.
void SetLabelVisible(const Engine::Handle<Engine::Ui::Label>& label, bool visible)
{
    if (label)
        label->Owner().SetActive(visible);
}

void SetButtonInteractable(const Engine::Handle<Engine::Ui::Button>& button, bool interactable)
{
    if (button)
        button->SetInteractable(interactable);
}

} // namespace

// Ties each template name to the member that receives it. The strings have to match the names used
// in the template, so renaming a member leaves them alone, while changing a string needs the
// template changed too. The title and the background are optional because Awake has a substitute
// for them.
void AccountManagementPopupView::DescribeReferences(Engine::ReferenceList<AccountManagementPopupView>& list)
{
    list.Optional("titleText", &AccountManagementPopupView::_titleText);
    list.Required("appleAccountPanel", &AccountManagementPopupView::_appleAccountPanel);
    list.Required("appleAccountButton", &AccountManagementPopupView::_appleAccountButton);
    list.Required("appleAccountText", &AccountManagementPopupView::_appleAccountText);
    list.Required("appleAccountEmailText", &AccountManagementPopupView::_appleAccountEmailText);
    list.Required("appleAccountUnlinkText", &AccountManagementPopupView::_appleAccountUnlinkText);
    list.Required("appleAccountCheckBox", &AccountManagementPopupView::_appleAccountCheckBox);
    list.Required("googleAccountButton", &AccountManagementPopupView::_googleAccountButton);
    list.Required("googleAccountText", &AccountManagementPopupView::_googleAccountText);
    list.Required("googleAccountEmailText", &AccountManagementPopupView::_googleAccountEmailText);
    list.Required("googleAccountUnlinkText", &AccountManagementPopupView::_googleAccountUnlinkText);
    list.Required("googleAccountCheckBox", &AccountManagementPopupView::_googleAccountCheckBox);
    list.Required("deleteAccountButton", &AccountManagementPopupView::_deleteAccountButton);
    list.Required("deleteAccountButtonText", &AccountManagementPopupView::_deleteAccountButtonText);
    list.Required("closeButton", &AccountManagementPopupView::_closeButton);
    list.Optional("backgroundButton", &AccountManagementPopupView::_backgroundButton);
}

// Only fills handles that are still empty, so a title or background named by the template wins
// over the frame's. With neither a template entry nor a frame the title handle stays empty and
// SetTitle does nothing.
void AccountManagementPopupView::Awake()
{
    // The popup's own title plate and dim stand in where the template names none.
    if (auto frame = Owner().GetComponent<PopupFrame>())
    {
        if (!_titleText)
            _titleText = frame->Title();
        if (!_backgroundButton)
            _backgroundButton = frame->Background();
    }
}

void AccountManagementPopupView::SetTitle(const std::string& text)
{
    if (_titleText)
        SetPlainText(_titleText, text);
}

void AccountManagementPopupView::SetDeleteButtonText(const std::string& text)
{
    if (_deleteAccountButtonText)
        SetPlainText(_deleteAccountButtonText, text);
}

// Draws one row. The e-mail label and the check mark are visible when linked, the not-linked note
// when not, so the note and the e-mail never show together. With linked false, the e-mail label is
// emptied and hidden, the check mark is hidden and the note appears; the caption is set either
// way.
void AccountManagementPopupView::ApplyState(const AccountLabels& labels, bool linked, const std::string& buttonText,
                                            const std::string& emailText, const std::string& notLinkedText)
{
    if (labels.Caption)
        SetPlainText(labels.Caption, buttonText);
    // Emptied when unlinked, so the hidden label does not keep the text of an earlier account.
    if (labels.Email)
        SetPlainText(labels.Email, linked ? emailText : std::string());
    SetLabelVisible(labels.Email, linked);
    if (labels.NotLinked)
        SetPlainText(labels.NotLinked, notLinkedText);
    SetLabelVisible(labels.NotLinked, !linked);
    SetVisible(labels.CheckBox, linked);
}

void AccountManagementPopupView::SetAppleState(bool linked, const std::string& buttonText, const std::string& emailText,
                                               const std::string& notLinkedText)
{
    SetVisible(_appleAccountPanel, true);
    // AccountLabels holds references to the handles, not copies. The temporary lives only for this
    // call, while the members it refers to live as long as the view.
    ApplyState({_appleAccountText, _appleAccountEmailText, _appleAccountUnlinkText, _appleAccountCheckBox}, linked,
               buttonText, emailText, notLinkedText);
}

// Same as the Apple row, except that there is no panel to switch on.
void AccountManagementPopupView::SetGoogleState(bool linked, const std::string& buttonText,
                                                const std::string& emailText, const std::string& notLinkedText)
{
    ApplyState({_googleAccountText, _googleAccountEmailText, _googleAccountUnlinkText, _googleAccountCheckBox}, linked,
               buttonText, emailText, notLinkedText);
}

// Whoever locks the popup this way still has to handle taps on close and the background itself, as
// those buttons keep working.
void AccountManagementPopupView::SetInteractable(bool interactable)
{
    SetButtonInteractable(_appleAccountButton, interactable);
    SetButtonInteractable(_googleAccountButton, interactable);
    SetButtonInteractable(_deleteAccountButton, interactable);
}

// The button is bound to the view's own method and not to the callback itself. RemoveListeners can
// therefore unbind without knowing the callback, and the other listener setters work the same way.
void AccountManagementPopupView::SetAppleListener(Listener callback)
{
    _appleCallback = std::move(callback);
    ButtonBinding::Bind(_appleAccountButton, {this, &AccountManagementPopupView::OnAppleClicked});
}

void AccountManagementPopupView::SetGoogleListener(Listener callback)
{
    _googleCallback = std::move(callback);
    ButtonBinding::Bind(_googleAccountButton, {this, &AccountManagementPopupView::OnGoogleClicked});
}

void AccountManagementPopupView::SetDeleteListener(Listener callback)
{
    _deleteCallback = std::move(callback);
    ButtonBinding::Bind(_deleteAccountButton, {this, &AccountManagementPopupView::OnDeleteClicked});
}

void AccountManagementPopupView::SetCloseListener(Listener callback)
{
    _closeCallback = std::move(callback);
    ButtonBinding::Bind(_closeButton, {this, &AccountManagementPopupView::OnCloseClicked});
}

// Awake may have taken this button from the popup frame, so the listener has to be set after Awake
// for that substitute to be bound.
void AccountManagementPopupView::SetBackgroundListener(Listener callback)
{
    _backgroundCallback = std::move(callback);
    ButtonBinding::Bind(_backgroundButton, {this, &AccountManagementPopupView::OnBackgroundClicked});
}

// Each Unbind names the same object and method as the matching Bind. A button added to the setters
// needs its line here too, both to unbind it and to clear its callback.
void AccountManagementPopupView::RemoveListeners()
{
    ButtonBinding::Unbind(_appleAccountButton, {this, &AccountManagementPopupView::OnAppleClicked});
    ButtonBinding::Unbind(_googleAccountButton, {this, &AccountManagementPopupView::OnGoogleClicked});
    ButtonBinding::Unbind(_deleteAccountButton, {this, &AccountManagementPopupView::OnDeleteClicked});
    ButtonBinding::Unbind(_closeButton, {this, &AccountManagementPopupView::OnCloseClicked});
    ButtonBinding::Unbind(_backgroundButton, {this, &AccountManagementPopupView::OnBackgroundClicked});
    // Clearing the callbacks drops the references to their target, and a tap that still arrives
    // finds an empty callback and does nothing.
    _appleCallback = {};
    _googleCallback = {};
    _deleteCallback = {};
    _closeCallback = {};
    _backgroundCallback = {};
}

// Calls a local copy because the callback may end in RemoveListeners, which clears the member
// while the call is still running. The other click handlers do the same for the same reason.
void AccountManagementPopupView::OnAppleClicked()
{
    if (auto callback = _appleCallback)
        callback();
}

void AccountManagementPopupView::OnGoogleClicked()
{
    if (auto callback = _googleCallback)
        callback();
}

void AccountManagementPopupView::OnDeleteClicked()
{
    if (auto callback = _deleteCallback)
        callback();
}

void AccountManagementPopupView::OnCloseClicked()
{
    if (auto callback = _closeCallback)
        callback();
}

// Keeps its own callback apart from the close button's, so the two can be given different actions.
void AccountManagementPopupView::OnBackgroundClicked()
{
    if (auto callback = _backgroundCallback)
        callback();
}

} // namespace Quellmark::Ui
