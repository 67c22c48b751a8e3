/*
 * Writes the unlock popup's four ready-made texts to its labels and hands out its buttons;
 * formatting and decisions are left to the presenter.
 */
#include "game/ui/lobby/units/UnitUnlockConfirmPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"

namespace Quellmark::Ui {

void UnitUnlockConfirmPopupView::DescribeReferences(Engine::ReferenceList<UnitUnlockConfirmPopupView>& list)
{
    list.Optional("titleText", &UnitUnlockConfirmPopupView::_titleText);
    list.Optional("nameText", &UnitUnlockConfirmPopupView::_nameText);
    list.Optional("gemCostText", &UnitUnlockConfirmPopupView::_gemCostText);
    list.Optional("currentGemText", &UnitUnlockConfirmPopupView::_currentGemText);
    list.Optional("confirmButton", &UnitUnlockConfirmPopupView::_confirmButton);
    list.Optional("cancelButton", &UnitUnlockConfirmPopupView::_cancelButton);
}

// The background button belongs to the PopupFrame on this same object. Without a frame the handle
// is empty.
Engine::Handle<Engine::Ui::Button> UnitUnlockConfirmPopupView::BackgroundButton() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

// The strings are taken by value and moved on, so temporaries passed by the caller need no copy.
void UnitUnlockConfirmPopupView::SetInfo(std::string title, std::string name, std::string gemCost,
                                         std::string currentGem)
{
    SetPlainText(_titleText, std::move(title));
    SetPlainText(_nameText, std::move(name));
    // Each amount label is tested by itself, so a template that lacks one still shows the other.
    if (_gemCostText)
        _gemCostText->SetText(std::move(gemCost));
    if (_currentGemText)
        _currentGemText->SetText(std::move(currentGem));
}

std::string UnitUnlockConfirmPopupView::GemCostText() const
{
    // An empty result can mean a missing label as well as an empty text.
    return _gemCostText ? _gemCostText->Text() : std::string();
}

std::string UnitUnlockConfirmPopupView::CurrentGemText() const
{
    return _currentGemText ? _currentGemText->Text() : std::string();
}

} // namespace Quellmark::Ui
