#include "game/meta/skins/ui/BodySkinDetailPopupView.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/skins/ui/SkinPreviewView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/RarityLabelView.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

namespace Quellmark::Ui {

void BodySkinDetailPopupView::DescribeReferences(Engine::ReferenceList<BodySkinDetailPopupView>& list)
{
    list.Optional("popupContainer", &BodySkinDetailPopupView::_popupContainer);
    list.Optional("closeButton", &BodySkinDetailPopupView::_closeButton);
    list.Optional("skinPreview", &BodySkinDetailPopupView::_skinPreview);
    list.Optional("weaponToggleButton", &BodySkinDetailPopupView::_weaponToggleButton);
    list.Optional("skinNameText", &BodySkinDetailPopupView::_skinNameText);
    list.Optional("skinIcon", &BodySkinDetailPopupView::_skinIcon);
    list.Optional("slotLabelText", &BodySkinDetailPopupView::_slotLabelText);
    list.Optional("shardProgressText", &BodySkinDetailPopupView::_shardProgressText);
    list.Optional("rarityLabel", &BodySkinDetailPopupView::_rarityLabel);
    list.Optional("statSection", &BodySkinDetailPopupView::_statSection);
    list.Optional("statRow0", &BodySkinDetailPopupView::_statRow0);
    list.Optional("statRow1", &BodySkinDetailPopupView::_statRow1);
    list.Optional("statLabel0", &BodySkinDetailPopupView::_statLabel0);
    list.Optional("statLabel1", &BodySkinDetailPopupView::_statLabel1);
    list.Optional("statValue0", &BodySkinDetailPopupView::_statValue0);
    list.Optional("statValue1", &BodySkinDetailPopupView::_statValue1);
    list.Optional("skillSection", &BodySkinDetailPopupView::_skillSection);
    list.Optional("skillIconImage", &BodySkinDetailPopupView::_skillIconImage);
    list.Optional("skillLevelText", &BodySkinDetailPopupView::_skillLevelText);
    list.Optional("skillDescriptionText", &BodySkinDetailPopupView::_skillDescriptionText);
}

Engine::Handle<Engine::Ui::Button> BodySkinDetailPopupView::BackgroundButton() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void BodySkinDetailPopupView::SetNames(std::string name, std::string slotLabel)
{
    SetPlainText(_skinNameText, std::move(name));
    SetPlainText(_slotLabelText, std::move(slotLabel));
}

void BodySkinDetailPopupView::SetRarity(RewardRarity rarity, std::string label)
{
    if (!_rarityLabel)
        return;
    _rarityLabel->SetVisible(!label.empty());
    if (!label.empty())
        _rarityLabel->SetRarity(rarity, std::move(label));
}

void BodySkinDetailPopupView::SetShardProgress(std::string line)
{
    if (!_shardProgressText)
        return;
    SetPartActive(_shardProgressText->OwnerHandle(), !line.empty());
    _shardProgressText->SetText(std::move(line));
}

void BodySkinDetailPopupView::SetStatSectionVisible(bool visible)
{
    SetPartActive(_statSection, visible);
}

void BodySkinDetailPopupView::SetStatRow(std::size_t index, std::string label, std::string value)
{
    const auto& row = index == 0 ? _statRow0 : _statRow1;
    SetPartActive(row, true);
    SetPlainText(index == 0 ? _statLabel0 : _statLabel1, std::move(label));
    SetPlainText(index == 0 ? _statValue0 : _statValue1, std::move(value));
}

void BodySkinDetailPopupView::SetSkillSectionVisible(bool visible)
{
    SetPartActive(_skillSection, visible);
    if (!_popupContainer)
        return;
    const float height = visible ? ContainerHeightWithSkill : ContainerHeightWithoutSkill;
    _popupContainer->SetSizeWithCurrentAnchors(1, height);
    // In the popup's column the container's height is what it asks of the layout.
    if (auto element = _popupContainer->Owner().GetComponent<Engine::Ui::LayoutElement>())
    {
        element->SetPreferredSize(1, height);
        element->SetMinSize(1, height);
    }
}

bool BodySkinDetailPopupView::IsSkillSectionVisible() const
{
    return _skillSection && _skillSection->IsActiveSelf();
}

float BodySkinDetailPopupView::ContainerHeight() const
{
    return _popupContainer ? _popupContainer->SizeDelta().Y : 0;
}

void BodySkinDetailPopupView::SetSkill(std::string level, std::string description)
{
    SetPlainText(_skillLevelText, std::move(level));
    // The skill's name is set in bold above its description.
    if (_skillDescriptionText)
        _skillDescriptionText->SetText(std::move(description));
}

void BodySkinDetailPopupView::SetSkillSprite(std::shared_ptr<Engine::Sprite> sprite)
{
    if (!_skillIconImage)
        return;
    _skillIconImage->SetEnabled(sprite != nullptr);
    _skillIconImage->SetSprite(std::move(sprite));
}

void BodySkinDetailPopupView::SetWeaponToggleVisible(bool visible)
{
    if (_weaponToggleButton)
        SetPartActive(_weaponToggleButton->OwnerHandle(), visible);
}

void BodySkinDetailPopupView::SetSkinIcon(const std::string& address, RewardRarity rarity)
{
    if (!_skinIcon)
        return;
    SetPartActive(_skinIcon->OwnerHandle(), !address.empty());
    if (address.empty())
        return;
    _skinIcon->SetCustomData(address, {}, 0);
    _skinIcon->SetShowName(false);
    _skinIcon->SetShowAmount(false);
    _skinIcon->SetRarity(rarity);
}

} // namespace Quellmark::Ui
