/*
 * Gives the nickname presenter access to the input field, the buttons and the cost label of the
 * template. The change button is the one required part; without a field the name reads as empty,
 * and clearing it or setting its placeholder does nothing.
 */
#include "game/meta/profile/ui/NicknameChangePopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"

namespace Quellmark::Ui {

void NicknameChangePopupView::DescribeReferences(Engine::ReferenceList<NicknameChangePopupView>& list)
{
    list.Optional("nicknameInput", &NicknameChangePopupView::_nicknameInput);
    list.Required("changeButton", &NicknameChangePopupView::_changeButton);
    list.Optional("closeButton", &NicknameChangePopupView::_closeButton);
    list.Optional("costText", &NicknameChangePopupView::_costText);
}

Engine::Handle<Engine::Ui::Button> NicknameChangePopupView::DimBackground() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

std::string NicknameChangePopupView::InputNickname() const
{
    return _nicknameInput ? _nicknameInput->Text() : std::string();
}

void NicknameChangePopupView::ClearInput()
{
    if (_nicknameInput)
        _nicknameInput->SetText({});
}

void NicknameChangePopupView::SetPlaceholder(std::string text)
{
    if (!_nicknameInput)
        return;
    // The placeholder is no reference of its own: it is found by the child name "Placeholder"
    // under the field, so renaming that child in the template leaves the text unset.
    if (auto placeholder = _nicknameInput->Owner().FindChild("Placeholder"))
        SetPlainText(placeholder->GetComponent<Engine::Ui::Label>(), std::move(text));
}

void NicknameChangePopupView::SetCost(std::string text)
{
    SetPlainText(_costText, std::move(text));
}

void NicknameChangePopupView::SetChangePending(bool pending)
{
    // Needs no check, as the reference is declared required.
    _changeButton->SetInteractable(!pending);
}

} // namespace Quellmark::Ui
