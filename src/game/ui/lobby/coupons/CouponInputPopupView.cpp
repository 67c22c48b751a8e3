/*
 * Shows the coupon popup and keeps its input field to a valid code. Show empties the field and
 * subscribes HandleInputChanged, which passes each change through SanitizeCouponCode and writes
 * the result back when it differs. Button taps go through private handlers to the callbacks the
 * presenter set, and RemoveListeners ends both the button bindings and the field subscription. The
 * template references are all optional, so much of the code checks a handle before using it.
 */
#include "game/ui/lobby/coupons/CouponInputPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"

namespace Quellmark::Ui {

void CouponInputPopupView::DescribeReferences(Engine::ReferenceList<CouponInputPopupView>& list)
{
    list.Optional("panel", &CouponInputPopupView::_panel);
    list.Optional("titleText", &CouponInputPopupView::_titleText);
    list.Optional("couponInputField", &CouponInputPopupView::_couponInputField);
    list.Optional("placeholderText", &CouponInputPopupView::_placeholderText);
    list.Optional("confirmButton", &CouponInputPopupView::_confirmButton);
    list.Optional("cancelButton", &CouponInputPopupView::_cancelButton);
    list.Optional("confirmText", &CouponInputPopupView::_confirmText);
    list.Optional("cancelText", &CouponInputPopupView::_cancelText);
}

// Compares against plain ASCII ranges, so the result does not depend on the locale as std::isalnum
// would.
bool CouponInputPopupView::IsAllowedCouponChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Drops what is not allowed and upper-cases the rest: "ab-12 c" becomes "AB12C". Running it on its
// own result changes nothing, which HandleInputChanged relies on to see that a text is already
// clean.
std::string CouponInputPopupView::SanitizeCouponCode(std::string_view rawText)
{
    std::string code;
    for (char c : rawText)
    {
        // Counts the characters kept, not those read. Five dashes followed by 20 letters keep all
        // 20 letters, while 25 letters keep the first 20.
        if (code.size() >= CouponCodeMaxLength)
            break;
        // A byte of a character outside ASCII is never one of these, so such letters are dropped whole.
        if (IsAllowedCouponChar(c))
            code.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    return code;
}

std::string CouponInputPopupView::CouponCode() const
{
    return _couponInputField ? _couponInputField->Text() : std::string();
}

void CouponInputPopupView::SetTitle(std::string text)
{
    SetPlainText(_titleText, std::move(text));
}

// A label found under the field is stored in the member, so later calls skip the search.
void CouponInputPopupView::SetPlaceholder(std::string text)
{
    // The field's own placeholder serves where the template names no label of its own.
    if (!_placeholderText && _couponInputField)
        if (auto placeholder = _couponInputField->Owner().FindChild("Placeholder"))
            _placeholderText = placeholder->GetComponent<Engine::Ui::Label>();
    SetPlainText(_placeholderText, std::move(text));
}

void CouponInputPopupView::SetConfirmText(std::string text)
{
    if (!text.empty())
        SetPlainText(_confirmText, std::move(text));
}

void CouponInputPopupView::SetCancelText(std::string text)
{
    if (!text.empty())
        SetPlainText(_cancelText, std::move(text));
}

void CouponInputPopupView::SetInteractable(bool interactable)
{
    if (_confirmButton)
        _confirmButton->SetInteractable(interactable);
    if (_cancelButton)
        _cancelButton->SetInteractable(interactable);
    if (_couponInputField)
        _couponInputField->SetInteractable(interactable);
}

// Looks up the popup frame's background on first use and remembers it. The handle is still empty
// when there is no frame, and the search is then repeated at the next call.
Engine::Handle<Engine::Ui::Button> CouponInputPopupView::BackgroundButton()
{
    if (!_backgroundButton)
        if (auto frame = Owner().GetComponent<PopupFrame>())
            _backgroundButton = frame->Background();
    return _backgroundButton;
}

// Unbinding first keeps a single binding when the listener is set more than once, so one tap makes
// one call. The cancel and background setters follow the same pattern.
void CouponInputPopupView::SetConfirmListener(Engine::Callback<void()> callback)
{
    _confirmCallback = std::move(callback);
    ButtonBinding::Unbind(_confirmButton, {this, &CouponInputPopupView::HandleConfirmClick});
    ButtonBinding::Bind(_confirmButton, {this, &CouponInputPopupView::HandleConfirmClick});
}

void CouponInputPopupView::SetCancelListener(Engine::Callback<void()> callback)
{
    _cancelCallback = std::move(callback);
    ButtonBinding::Unbind(_cancelButton, {this, &CouponInputPopupView::HandleCancelClick});
    ButtonBinding::Bind(_cancelButton, {this, &CouponInputPopupView::HandleCancelClick});
}

void CouponInputPopupView::SetBackgroundListener(Engine::Callback<void()> callback)
{
    _backgroundCallback = std::move(callback);
    auto background = BackgroundButton();
    ButtonBinding::Unbind(background, {this, &CouponInputPopupView::HandleBackgroundClick});
    ButtonBinding::Bind(background, {this, &CouponInputPopupView::HandleBackgroundClick});
}

// Undoes the three button bindings and the subscription made in Show, each with the same object
// and method that added it.
void CouponInputPopupView::RemoveListeners()
{
    ButtonBinding::Unbind(_confirmButton, {this, &CouponInputPopupView::HandleConfirmClick});
    ButtonBinding::Unbind(_cancelButton, {this, &CouponInputPopupView::HandleCancelClick});
    ButtonBinding::Unbind(BackgroundButton(), {this, &CouponInputPopupView::HandleBackgroundClick});
    if (_couponInputField)
        _couponInputField->ValueChanged().Remove({this, &CouponInputPopupView::HandleInputChanged});
    _confirmCallback = {};
    _cancelCallback = {};
    _backgroundCallback = {};
}

void CouponInputPopupView::Show()
{
    if (_couponInputField)
    {
        // Set without notifying, as clearing the field is not player input that needs sanitizing.
        _couponInputField->SetTextWithoutNotify(std::string());
        const Engine::Callback<void(const std::string&)> handler{this, &CouponInputPopupView::HandleInputChanged};
        // Removing before adding leaves one subscription however often Show runs.
        _couponInputField->ValueChanged().Remove(handler);
        _couponInputField->ValueChanged().Add(handler);
    }
    if (_panel)
        _panel->Owner().SetActive(true);
}

// Only hides the panel; the field stays subscribed until RemoveListeners.
void CouponInputPopupView::Hide()
{
    if (_panel)
        _panel->Owner().SetActive(false);
}

// Typing "ab c" arrives here as such and is written back as "ABC". A text that is already clean
// returns early, so the field is not rewritten without need.
void CouponInputPopupView::HandleInputChanged(const std::string& value)
{
    if (_isSanitizing || !_couponInputField)
        return;
    std::string clean = SanitizeCouponCode(value);
    if (clean == value)
        return;
    // Blocks re-entry: a change reported while the field is being rewritten returns at the top
    // instead of sanitizing again.
    _isSanitizing = true;
    _couponInputField->SetTextWithoutNotify(std::move(clean));
    _isSanitizing = false;
}

// Calls a copy because the callback can lead to RemoveListeners, which clears the member in the
// middle of the call. The two handlers below do likewise.
void CouponInputPopupView::HandleConfirmClick()
{
    if (auto callback = _confirmCallback)
        callback();
}

void CouponInputPopupView::HandleCancelClick()
{
    if (auto callback = _cancelCallback)
        callback();
}

void CouponInputPopupView::HandleBackgroundClick()
{
    if (auto callback = _backgroundCallback)
        callback();
}

} // namespace Quellmark::Ui
