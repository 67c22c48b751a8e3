/*
 * Puts ready-made text, sprites and flags into the parts of one skin tab, without looking up a
 * skin or deciding what it is worth showing. DescribeReferences ties part names in the template to
 * the handles, Awake prepares the shard icon and the sample cell, and the setters then fill the
 * parts in any order. The setters here keep no copy of what they are given, so the queries at the
 * end read the state back from the scene parts. A handle may be empty: code that calls through one
 * tests it first, while SetPartActive and SetPlainText are handed theirs untested.
 */
#include "game/meta/skins/ui/SkinTabPanelView.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/skins/ui/SkinIconCellView.h"
#include "game/meta/skins/ui/SkinPreviewView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/RewardRarityExtensions.h"
#include "game/ui/kit/rewards/SkinDetailBinder.h"

#include <array>

namespace Quellmark::Ui {

namespace {

// Registers the class under its name as a static object, before any code of the tab runs; the
// string has to match the name that templates use.
const Engine::TemplateClassRegistrar<SkinTabPanelView> registrar{"SkinTabPanelView"};

// Reads the part's own active flag, the one the setters switch. A part the template left out
// counts as not shown.
bool Shown(const Engine::Handle<Engine::SceneObject>& part)
{
    return part && part->IsActiveSelf();
}

void ShowSprite(const Engine::Handle<Engine::Ui::Image>& image, std::shared_ptr<Engine::Sprite> sprite)
{
    if (!image)
        return;
    // The null test has to come before the move on the next line, which leaves the pointer empty.
    // A null sprite both disables the image and drops the picture it held.
    image->SetEnabled(sprite != nullptr);
    image->SetSprite(std::move(sprite));
}

} // namespace

// Each string is the key of a part in the template and has to stay in step with it. All are
// optional, so a missing part leaves its handle empty instead of being needed for the tab to work.
void SkinTabPanelView::DescribeReferences(Engine::ReferenceList<SkinTabPanelView>& list)
{
    list.Optional("skinNameText", &SkinTabPanelView::_skinNameText);
    list.Optional("starContainer0", &SkinTabPanelView::_starContainer0);
    list.Optional("starContainer1", &SkinTabPanelView::_starContainer1);
    list.Optional("starContainer2", &SkinTabPanelView::_starContainer2);
    list.Optional("effectOverviewButton", &SkinTabPanelView::_effectOverviewButton);
    list.Optional("preview", &SkinTabPanelView::_preview);
    list.Optional("weaponPreviewImage", &SkinTabPanelView::_weaponPreviewImage);
    list.Optional("prevButton", &SkinTabPanelView::_prevButton);
    list.Optional("nextButton", &SkinTabPanelView::_nextButton);
    list.Optional("weaponSetPreviewButton", &SkinTabPanelView::_weaponSetPreviewButton);
    list.Optional("statInfoBox", &SkinTabPanelView::_statInfoBox);
    list.Optional("effect1Box", &SkinTabPanelView::_effect1Box);
    list.Optional("effect2Box", &SkinTabPanelView::_effect2Box);
    list.Optional("effect1DescText", &SkinTabPanelView::_effect1DescText);
    list.Optional("effect1ValueText", &SkinTabPanelView::_effect1ValueText);
    list.Optional("effect2DescText", &SkinTabPanelView::_effect2DescText);
    list.Optional("effect2ValueText", &SkinTabPanelView::_effect2ValueText);
    list.Optional("unlockButtonBox", &SkinTabPanelView::_unlockButtonBox);
    list.Optional("unlockButton", &SkinTabPanelView::_unlockButton);
    list.Optional("equipButtonsBox", &SkinTabPanelView::_equipButtonsBox);
    list.Optional("equipButton", &SkinTabPanelView::_equipButton);
    list.Optional("equipButtonLabel", &SkinTabPanelView::_equipButtonLabel);
    list.Optional("rankUpButton", &SkinTabPanelView::_rankUpButton);
    list.Optional("unlockShardIcon", &SkinTabPanelView::_unlockShardIcon);
    list.Optional("unlockShardCountText", &SkinTabPanelView::_unlockShardCountText);
    list.Optional("unlockRedDot", &SkinTabPanelView::_unlockRedDot);
    list.Optional("rankUpRedDot", &SkinTabPanelView::_rankUpRedDot);
    list.Optional("skinSkillBox", &SkinTabPanelView::_skinSkillBox);
    list.Optional("skinSkillIcon", &SkinTabPanelView::_skinSkillIcon);
    list.Optional("skinSkillButton", &SkinTabPanelView::_skinSkillButton);
    list.Optional("gridContent", &SkinTabPanelView::_gridContent);
    list.Optional("cellPrefab", &SkinTabPanelView::_cellPrefab);
}

void SkinTabPanelView::Awake()
{
    // A tap on the shard opens the detail of the skin it unlocks.
    if (_unlockShardIcon)
        SkinDetailBinder::Bind(_unlockShardIcon.TryGet());
    // The cell in the template is a sample to copy from, so it is hidden itself and does not
    // appear as an extra entry in the grid.
    if (_cellPrefab)
        SetPartActive(_cellPrefab->OwnerHandle(), false);
}

void SkinTabPanelView::SetSelectedHeader(std::string name, std::int32_t rank)
{
    SetPlainText(_skinNameText, std::move(name));
    // One container a rank, in rank order, so the container at index i stands for rank i + 1. Rank
    // 2 turns on index 1 and turns the other two off; a rank of 0 or above 3 matches none and
    // leaves all three off.
    const std::array rows{_starContainer0, _starContainer1, _starContainer2};
    for (std::size_t i = 0; i < rows.size(); ++i)
        SetPartActive(rows[i], static_cast<std::int32_t>(i) == rank - 1);
}

void SkinTabPanelView::SetEffectInfo(std::string label1, std::string value1, bool show1, std::string label2,
                                     std::string value2, bool show2)
{
    // The surrounding box stays while either bonus is shown, so a group with just the second bonus
    // still has its frame, and one with neither leaves no empty box. The texts are written even
    // for a hidden bonus, so no old text is left in it.
    SetPartActive(_statInfoBox, show1 || show2);
    SetPartActive(_effect1Box, show1);
    SetPartActive(_effect2Box, show2);
    SetPlainText(_effect1DescText, std::move(label1));
    SetPlainText(_effect1ValueText, std::move(value1));
    SetPlainText(_effect2DescText, std::move(label2));
    SetPlainText(_effect2ValueText, std::move(value2));
}

// The unlock box and the equip box exclude each other, and ownership alone picks between them.
void SkinTabPanelView::SetButtons(std::string equipLabel, bool showRankUp, bool owned)
{
    SetPartActive(_unlockButtonBox, !owned);
    SetPartActive(_equipButtonsBox, owned);
    SetPlainText(_equipButtonLabel, std::move(equipLabel));
    // OwnerHandle is called through the button, so the button is tested first. Ownership is part
    // of the condition so that the button's own flag is off for an unowned group: with owned false
    // and showRankUp true, IsRankUpShown still answers false.
    if (_rankUpButton)
        SetPartActive(_rankUpButton->OwnerHandle(), owned && showRankUp);
}

// Hands the dot the path of its node; whether the dot lights is not decided here.
void SkinTabPanelView::SetUnlockRedDotPath(std::string path)
{
    if (_unlockRedDot)
        _unlockRedDot->SetNodePath(std::move(path));
}

void SkinTabPanelView::SetRankUpRedDotPath(std::string path)
{
    if (_rankUpRedDot)
        _rankUpRedDot->SetNodePath(std::move(path));
}

std::string SkinTabPanelView::FormatCount(std::int32_t owned, std::int32_t required)
{
    auto count = std::to_string(owned);
    // Only the owned number is wrapped in the color tag, and only while it falls short. 3 of 10
    // gives a colored 3 followed by a plain /10; 10 of 10 and 12 of 10 stay wholly plain, and the
    // owned number is not capped at the required one. The label has to read rich text for the tag
    // to work.
    if (owned < required)
        count = "<color=" + std::string(ShortageColor) + ">" + count + "</color>";
    return count + "/" + std::to_string(required);
}

void SkinTabPanelView::SetUnlockShardCount(std::int32_t owned, std::int32_t required)
{
    if (_unlockShardCountText)
        _unlockShardCountText->SetText(FormatCount(owned, required));
}

// Sets the shard icon up as a bare picture with a rarity and a tap target. The amount stays off
// and is passed as 0 because the count has its own label, filled by SetUnlockShardCount.
void SkinTabPanelView::SetUnlockShardCurrency(const std::string& iconAddress, Data::Skins::SkinRarity rarity,
                                              std::int32_t skinId)
{
    if (!_unlockShardIcon)
        return;
    _unlockShardIcon->SetShowName(false);
    _unlockShardIcon->SetShowAmount(false);
    _unlockShardIcon->SetCustomData(iconAddress, {}, 0);
    // The tap bound in Awake stays the same while the selection changes; this id is what tells it
    // which skin to open, so it has to be set again for each newly chosen group.
    _unlockShardIcon->SetSkinClickTarget(skinId);
    _unlockShardIcon->SetRarity(RewardRarityExtensions::FromSkinRarity(rarity));
}

// The box and the icon are switched apart: with show true and a null icon the box stays visible
// and just its image is disabled.
void SkinTabPanelView::SetSkinSkill(bool show, std::shared_ptr<Engine::Sprite> icon)
{
    SetPartActive(_skinSkillBox, show);
    ShowSprite(_skinSkillIcon, std::move(icon));
}

void SkinTabPanelView::SetWeaponPreviewSprite(std::shared_ptr<Engine::Sprite> sprite)
{
    ShowSprite(_weaponPreviewImage, std::move(sprite));
}

bool SkinTabPanelView::IsUnlockBoxShown() const
{
    return Shown(_unlockButtonBox);
}

bool SkinTabPanelView::IsEquipBoxShown() const
{
    return Shown(_equipButtonsBox);
}

// The button is held as a button and not as a scene object, so the flag is read from its owner
// instead of through Shown.
bool SkinTabPanelView::IsRankUpShown() const
{
    return _rankUpButton && _rankUpButton->Owner().IsActiveSelf();
}

bool SkinTabPanelView::IsSkinSkillShown() const
{
    return Shown(_skinSkillBox);
}

// Index 0 is the first bonus; any other index reads the second, with no range check.
bool SkinTabPanelView::IsEffectShown(int index) const
{
    return Shown(index == 0 ? _effect1Box : _effect2Box);
}

} // namespace Quellmark::Ui
