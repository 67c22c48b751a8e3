/*
 * Puts ready-made texts, sprites and visibility flags onto the parts of the body skin popup and
 * holds no skin data of its own. DescribeReferences ties template names to the handles, and the
 * setters then test those handles, since a template may lack some of the parts. The one real
 * calculation is the panel's height: SetSkillSectionVisible picks a total for the whole frame,
 * measures what the frame adds around the content and gives the content the rest through
 * SetContentHeight.
 */
#include "game/meta/skins/ui/BodySkinDetailPopupView.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/meta/skins/ui/SkinPreviewView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/PopupAnimationComponent.h"
#include "game/ui/kit/RarityLabelView.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

namespace Quellmark::Ui {

// Each string is the name a template uses for the part, so it has to change together with the
// templates. All are Optional, which is why the methods below test a handle before using it.
void BodySkinDetailPopupView::DescribeReferences(Engine::ReferenceList<BodySkinDetailPopupView>& list)
{
    list.Optional("content", &BodySkinDetailPopupView::_content);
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

void BodySkinDetailPopupView::Awake()
{
    // The dim comes in quicker than the kit's, under the same scale-in.
    if (auto entrance = Owner().GetComponent<PopupAnimationComponent>())
        entrance->SetBackgroundFade(DimFadeSeconds, 0, Engine::Ease::OutCubic);
}

// Looked up on the owner at each call, as the dim belongs to the PopupFrame and is not among the
// references above. Without a frame the handle is empty, so callers have to test it.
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
    // Visibility is settled before the label is moved from. With an empty label the badge keeps
    // its last rarity, unseen.
    _rarityLabel->SetVisible(!label.empty());
    if (!label.empty())
        _rarityLabel->SetRarity(rarity, std::move(label));
}

void BodySkinDetailPopupView::SetShardProgress(std::string line)
{
    if (!_shardProgressText)
        return;
    // The emptiness test has to precede the move in the next line.
    SetPartActive(_shardProgressText->OwnerHandle(), !line.empty());
    _shardProgressText->SetText(std::move(line));
}

void BodySkinDetailPopupView::SetStatSectionVisible(bool visible)
{
    SetPartActive(_statSection, visible);
}

// Index 0 is the first row and any other index lands on the second. A row is only ever switched on
// here; hiding both goes through SetStatSectionVisible.
void BodySkinDetailPopupView::SetStatRow(std::size_t index, std::string label, std::string value)
{
    const auto& row = index == 0 ? _statRow0 : _statRow1;
    SetPartActive(row, true);
    SetPlainText(index == 0 ? _statLabel0 : _statLabel1, std::move(label));
    SetPlainText(index == 0 ? _statValue0 : _statValue1, std::move(value));
}

Engine::Handle<Engine::Ui::RectTransform> BodySkinDetailPopupView::FrameBody() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Body() : Engine::Handle<Engine::Ui::RectTransform>();
}

void BodySkinDetailPopupView::SetSkillSectionVisible(bool visible)
{
    SetPartActive(_skillSection, visible);
    if (!_content)
        return;
    // The target is for the whole panel, not the content: 2245 with the skill section, 2245 - 405
    // = 1840 without.
    const float target = visible ? ContainerHeightWithSkill : ContainerHeightWithoutSkill;
    // The panel fits what it holds; what it adds to the content is its title, button and margins.
    float chrome = 0;
    if (const auto body = FrameBody())
    {
        // The section was just switched on or off, so the layout is rebuilt before its sizes are
        // read. With a body of 2000 around a content of 1700, the chrome is 300 and the content
        // gets 2245 - 300 = 1945, or 1540 without the skill.
        Engine::Ui::UiLayout::Rebuild(*body);
        chrome = body->SizeDelta().Y - _content->SizeDelta().Y;
    }
    SetContentHeight(target - chrome);
}

// Needs _content to be set; SetSkillSectionVisible, its caller, returns earlier when it is not.
// Axis 1 is the vertical one.
void BodySkinDetailPopupView::SetContentHeight(float height)
{
    _content->SetSizeWithCurrentAnchors(1, height);
    // In the popup's column the content's height is what it asks of the layout.
    if (auto element = _content->Owner().GetComponent<Engine::Ui::LayoutElement>())
    {
        element->SetPreferredSize(1, height);
        element->SetMinSize(1, height);
    }
}

bool BodySkinDetailPopupView::IsSkillSectionVisible() const
{
    return _skillSection && _skillSection->IsActiveSelf();
}

// Without a frame the content's own height stands in, and 0 if that is absent too.
float BodySkinDetailPopupView::ContainerHeight() const
{
    const auto body = FrameBody();
    if (!body)
        return _content ? _content->SizeDelta().Y : 0;
    Engine::Ui::UiLayout::Rebuild(*body);
    return body->SizeDelta().Y;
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
    // Compared with null before the move empties the pointer. Without a sprite the image is
    // switched off.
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
    // The icon is already hidden here, so its old picture and rarity can stay as they are.
    if (address.empty())
        return;
    _skinIcon->SetCustomData(address, {}, 0);
    _skinIcon->SetShowName(false);
    _skinIcon->SetShowAmount(false);
    _skinIcon->SetRarity(rarity);
}

} // namespace Quellmark::Ui
