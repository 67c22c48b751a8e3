/*
 * Writes the texts, sprites and visibility of the weapon skin popup into its template parts. Awake
 * collects the rarity frames and adjusts the fade of the dim; after that the presenter drives the
 * view through the setters, which do not depend on one another except that a stat row shows only
 * inside a visible stat section. Empty input generally hides a part instead of leaving a blank
 * one: a null sprite, an empty rarity label or an empty shard line takes its part off the screen.
 */
#include "game/meta/skins/ui/WeaponSkinDetailPopupView.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/PopupAnimationComponent.h"
#include "game/ui/kit/RarityLabelView.h"
#include "game/ui/kit/SampleSprites.h"

namespace Quellmark::Ui {

namespace {

void ShowSprite(const Engine::Handle<Engine::Ui::Image>& image, std::shared_ptr<Engine::Sprite> sprite)
{
    if (!image)
        return;
    // Enabling reads the pointer before the next line moves it away; in the other order the image
    // would be disabled for any sprite.
    image->SetEnabled(sprite != nullptr);
    image->SetSprite(std::move(sprite));
}

} // namespace

// The keys have to match the part names in the template. iconRarityFrames is not shown as such:
// Awake takes the frame sprites from it.
void WeaponSkinDetailPopupView::DescribeReferences(Engine::ReferenceList<WeaponSkinDetailPopupView>& list)
{
    list.Optional("closeButton", &WeaponSkinDetailPopupView::_closeButton);
    list.Optional("weaponPreviewImage", &WeaponSkinDetailPopupView::_weaponPreviewImage);
    list.Optional("skinNameText", &WeaponSkinDetailPopupView::_skinNameText);
    list.Optional("iconImage", &WeaponSkinDetailPopupView::_iconImage);
    list.Optional("iconFrameImage", &WeaponSkinDetailPopupView::_iconFrameImage);
    list.Optional("iconRarityFrames", &WeaponSkinDetailPopupView::_iconRarityFrames);
    list.Optional("slotLabelText", &WeaponSkinDetailPopupView::_slotLabelText);
    list.Optional("shardProgressText", &WeaponSkinDetailPopupView::_shardProgressText);
    list.Optional("rarityLabel", &WeaponSkinDetailPopupView::_rarityLabel);
    list.Optional("descriptionText", &WeaponSkinDetailPopupView::_descriptionText);
    list.Optional("statSection", &WeaponSkinDetailPopupView::_statSection);
    list.Optional("statRow0", &WeaponSkinDetailPopupView::_statRow0);
    list.Optional("statLabel0", &WeaponSkinDetailPopupView::_statLabel0);
    list.Optional("statValue0", &WeaponSkinDetailPopupView::_statValue0);
}

void WeaponSkinDetailPopupView::Awake()
{
    // One frame a reward rarity, Normal first.
    if (_iconRarityFrames)
        _rarityFrames = SampleSprites::Take(_iconRarityFrames);
    // The dim comes in quicker than the kit's, under the same scale-in.
    if (auto entrance = Owner().GetComponent<PopupAnimationComponent>())
        entrance->SetBackgroundFade(DimFadeSeconds, 0, Engine::Ease::OutCubic);
}

// The dim belongs to the popup frame on the same object and not to this view's references. Without
// a frame the result is an empty handle, so the close button is then the remaining way to close
// from here.
Engine::Handle<Engine::Ui::Button> WeaponSkinDetailPopupView::BackgroundButton() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void WeaponSkinDetailPopupView::SetNames(std::string name, std::string slotLabel)
{
    SetPlainText(_skinNameText, std::move(name));
    SetPlainText(_slotLabelText, std::move(slotLabel));
}

void WeaponSkinDetailPopupView::SetIconFrame(RewardRarity rarity)
{
    if (!_iconFrameImage)
        return;
    const auto index = static_cast<std::size_t>(rarity);
    // The sign is tested on the signed value because a negative rarity turns into a huge index
    // when cast. With five frames, rarity 2 uses the third one; rarity 5 is past the end and
    // counts as unknown, as does a place in the list that holds no sprite.
    const bool known = static_cast<std::int32_t>(rarity) >= 0 && index < _rarityFrames.size() && _rarityFrames[index];
    if (known)
        _iconFrameImage->SetSprite(_rarityFrames[index]);
    // An unknown rarity leaves the previous sprite in the image but disables it, so the frame of
    // another rarity is not seen.
    _iconFrameImage->SetEnabled(known);
}

bool WeaponSkinDetailPopupView::IsIconFrameShown() const
{
    return _iconFrameImage && _iconFrameImage->IsEnabled();
}

void WeaponSkinDetailPopupView::SetRarity(RewardRarity rarity, std::string label)
{
    if (!_rarityLabel)
        return;
    // The label text decides visibility. With an empty one the rarity is not passed on at all, so
    // the part keeps its earlier look while hidden.
    _rarityLabel->SetVisible(!label.empty());
    if (!label.empty())
        _rarityLabel->SetRarity(rarity, std::move(label));
}

void WeaponSkinDetailPopupView::SetShardProgress(std::string line)
{
    if (!_shardProgressText)
        return;
    // The test has to precede the move below. The whole object is switched off, so an empty line
    // takes its text object with it.
    SetPartActive(_shardProgressText->OwnerHandle(), !line.empty());
    _shardProgressText->SetText(std::move(line));
}

void WeaponSkinDetailPopupView::SetDescription(std::string description)
{
    SetPlainText(_descriptionText, std::move(description));
}

// Switches the section alone; the row inside is filled separately by SetStatRow.
void WeaponSkinDetailPopupView::SetStatSectionVisible(bool visible)
{
    SetPartActive(_statSection, visible);
}

bool WeaponSkinDetailPopupView::IsStatSectionVisible() const
{
    return _statSection && _statSection->IsActiveSelf();
}

void WeaponSkinDetailPopupView::SetStatRow(std::string label, std::string value)
{
    // Activates the row in case the template has it switched off. It is not turned off again here,
    // as hiding the section covers it.
    SetPartActive(_statRow0, true);
    SetPlainText(_statLabel0, std::move(label));
    SetPlainText(_statValue0, std::move(value));
}

void WeaponSkinDetailPopupView::SetIconSprite(std::shared_ptr<Engine::Sprite> sprite)
{
    ShowSprite(_iconImage, std::move(sprite));
}

void WeaponSkinDetailPopupView::SetPreviewSprite(std::shared_ptr<Engine::Sprite> sprite)
{
    ShowSprite(_weaponPreviewImage, std::move(sprite));
}

} // namespace Quellmark::Ui
