/*
 * Puts a research node's texts, icon and button state on the popup, with the values handed in
 * ready for display. The research and close buttons are required references, the other parts
 * optional. SetContent, SetIcon and SetResearchState write separate parts, so their order does not
 * matter.
 */
#include "game/meta/research/ui/SkillResearchNodePopupView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/LocalizedTextView.h"

namespace Quellmark::Ui {

void SkillResearchNodePopupView::DescribeReferences(Engine::ReferenceList<SkillResearchNodePopupView>& list)
{
    list.Optional("titleLabel", &SkillResearchNodePopupView::_titleLabel);
    list.Optional("descriptionLabel", &SkillResearchNodePopupView::_descriptionLabel);
    list.Optional("icon", &SkillResearchNodePopupView::_icon);
    list.Required("researchButton", &SkillResearchNodePopupView::_researchButton);
    list.Optional("buttonLabel", &SkillResearchNodePopupView::_buttonLabel);
    list.Optional("costLabel", &SkillResearchNodePopupView::_costLabel);
    list.Optional("researchedDim", &SkillResearchNodePopupView::_researchedDim);
    list.Required("closeButton", &SkillResearchNodePopupView::_closeButton);
}

// Only the first number is wrapped in the colour tag: 3 left for a cost of 5 colours the 3. The
// comparison is strict, so 5 left for a cost of 5 stays plain.
std::string SkillResearchNodePopupView::FormatCost(std::int32_t remainingPoints, std::int32_t requiredPoints)
{
    auto remaining = std::to_string(remainingPoints);
    if (remainingPoints < requiredPoints)
        remaining = "<color=" + std::string(InsufficientPointColor) + ">" + remaining + "</color>";
    return remaining + "/" + std::to_string(requiredPoints);
}

Engine::Handle<Engine::Ui::Button> SkillResearchNodePopupView::DimBackground() const
{
    // The background button belongs to the popup frame on this same object; without a frame the
    // handle is empty.
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void SkillResearchNodePopupView::SetContent(std::string title, std::string description)
{
    SetPlainText(_titleLabel, std::move(title));
    SetPlainText(_descriptionLabel, std::move(description));
}

void SkillResearchNodePopupView::SetIcon(std::shared_ptr<Engine::Sprite> sprite)
{
    if (!_icon)
        return;
    // Read before the move, which can leave the pointer empty; tested afterwards, a valid sprite
    // could end up disabled.
    const bool shown = static_cast<bool>(sprite);
    _icon->SetSprite(std::move(sprite));
    _icon->SetEnabled(shown);
}

void SkillResearchNodePopupView::SetResearchState(bool isAcquired, std::int32_t remainingPoints,
                                                  std::int32_t requiredPoints, bool isBulk)
{
    // An acquired node's button stays, greyed, under the researched dim, whose caption stands in for the
    // button's own texts.
    _researchButton->SetInteractable(!isAcquired);
    // The dim and both labels are set for either state, so a view filled again for another node
    // keeps nothing from an acquired one.
    if (_researchedDim)
        _researchedDim->SetActive(isAcquired);
    if (_buttonLabel)
    {
        _buttonLabel->SetKey(
            std::string(isBulk ? LocalizationKeys::UiResearchButtonBulk : LocalizationKeys::UiResearchButton));
        _buttonLabel->Owner().SetActive(!isAcquired);
    }
    if (_costLabel)
        _costLabel->Owner().SetActive(!isAcquired);
    // The cost label is hidden for an acquired node, so its old text may stay.
    if (!isAcquired)
        SetPlainText(_costLabel, FormatCost(remainingPoints, requiredPoints));
}

} // namespace Quellmark::Ui
