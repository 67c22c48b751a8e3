/*
 * Writes a frame's picture, name, description and effect line into the parts of the popup
 * template. Only the close button is a required reference; the setters cope with a template that
 * leaves out the others. The presenter calls the setters again on each refresh, so each one
 * overwrites what was shown before.
 */
#include "game/meta/profile/ui/FrameDescriptionPopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

namespace Quellmark::Ui {

void FrameDescriptionPopupView::DescribeReferences(Engine::ReferenceList<FrameDescriptionPopupView>& list)
{
    list.Required("closeButton", &FrameDescriptionPopupView::_closeButton);
    list.Optional("frameIcon", &FrameDescriptionPopupView::_frameIcon);
    list.Optional("nameText", &FrameDescriptionPopupView::_nameText);
    list.Optional("descriptionText", &FrameDescriptionPopupView::_descriptionText);
    list.Optional("effectText", &FrameDescriptionPopupView::_effectText);
}

Engine::Handle<Engine::Ui::Button> FrameDescriptionPopupView::BackgroundButton() const
{
    // Looked up on the popup's own object at each call; without a PopupFrame the handle is empty.
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void FrameDescriptionPopupView::SetFrame(std::string address, RewardRarity rarity)
{
    if (!_frameIcon)
        return;
    _frameIcon->SetCustomData(std::move(address), {}, 0);
    _frameIcon->SetRarity(RewardRarity::Normal);
    _frameIcon->SetRarity(rarity);
}

void FrameDescriptionPopupView::SetName(std::string name)
{
    SetPlainText(_nameText, std::move(name));
}

void FrameDescriptionPopupView::SetTexts(std::string description, std::string effect)
{
    SetPlainText(_descriptionText, std::move(description));
    if (!_effectText)
        return;
    // An empty effect hides the whole object of the line, so that IsEffectShown then gives false;
    // a later text that isn't empty shows it again.
    SetPartActive(_effectText->OwnerHandle(), !effect.empty());
    SetPlainText(_effectText, std::move(effect));
}

bool FrameDescriptionPopupView::IsEffectShown() const
{
    return _effectText && _effectText->Owner().IsActiveSelf();
}

} // namespace Quellmark::Ui
