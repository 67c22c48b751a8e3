/*
 * Shows a skin's present rank beside the next one, with the cost of the step. The panel decides
 * nothing itself: its setters draw what the caller has worked out, and the caller reaches the
 * buttons through the accessors to handle taps. Open and Close only switch the object on and off,
 * so content stays until it is set again. The one thing it remembers between calls is whether the
 * skill section is unfolded, because the layout is moved by steps from where it stands.
 */
#include "game/meta/skins/ui/SkinRankUpPanelView.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/skins/ui/SkinTabPanelView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/SampleSprites.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/RewardRarityExtensions.h"
#include "game/ui/kit/rewards/SkinDetailBinder.h"
#include "game/ui/kit/tooltips/CurrencyTooltipBinder.h"

#include <array>

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<SkinRankUpPanelView> registrar{"SkinRankUpPanelView"};

void ShowSprite(const Engine::Handle<Engine::Ui::Image>& image, std::shared_ptr<Engine::Sprite> sprite)
{
    // A null sprite switches the image off instead of leaving an empty box, and a later sprite
    // switches it on again.
    if (!image)
        return;
    image->SetEnabled(sprite != nullptr);
    image->SetSprite(std::move(sprite));
}

} // namespace

void SkinRankUpPanelView::DescribeReferences(Engine::ReferenceList<SkinRankUpPanelView>& list)
{
    list.Optional("backgroundCloseButton", &SkinRankUpPanelView::_backgroundCloseButton);
    list.Optional("cardImage", &SkinRankUpPanelView::_cardImage);
    list.Optional("curStarContainer", &SkinRankUpPanelView::_curStarContainer);
    list.Optional("nextStarContainer", &SkinRankUpPanelView::_nextStarContainer);
    list.Optional("stat1CurText", &SkinRankUpPanelView::_stat1CurText);
    list.Optional("stat1NextText", &SkinRankUpPanelView::_stat1NextText);
    list.Optional("stat2CurText", &SkinRankUpPanelView::_stat2CurText);
    list.Optional("stat2NextText", &SkinRankUpPanelView::_stat2NextText);
    list.Optional("costText", &SkinRankUpPanelView::_costText);
    list.Optional("backgroundImage", &SkinRankUpPanelView::_backgroundImage);
    list.Optional("rarityFrames", &SkinRankUpPanelView::_rarityFrames);
    list.Optional("shardIcon", &SkinRankUpPanelView::_shardIcon);
    list.Optional("stoneIcon", &SkinRankUpPanelView::_stoneIcon);
    list.Optional("curShardCountText", &SkinRankUpPanelView::_curShardCountText);
    list.Optional("nextStoneCountText", &SkinRankUpPanelView::_nextStoneCountText);
    list.Optional("rankUpButton", &SkinRankUpPanelView::_rankUpButton);
    list.Optional("rankUpRedDot", &SkinRankUpPanelView::_rankUpRedDot);
    list.Optional("skillSection", &SkinRankUpPanelView::_skillSection);
    list.Optional("currentSkillIcon", &SkinRankUpPanelView::_currentSkillIcon);
    list.Optional("currentSkillButton", &SkinRankUpPanelView::_currentSkillButton);
    list.Optional("currentSkillLevelText", &SkinRankUpPanelView::_currentSkillLevelText);
    list.Optional("nextSkillIcon", &SkinRankUpPanelView::_nextSkillIcon);
    list.Optional("nextSkillButton", &SkinRankUpPanelView::_nextSkillButton);
    list.Optional("nextSkillLevelText", &SkinRankUpPanelView::_nextSkillLevelText);
    list.Optional("skillLayoutHeightRect", &SkinRankUpPanelView::_skillLayoutHeightRect);
    list.Optional("skillLayoutShiftRect0", &SkinRankUpPanelView::_skillLayoutShiftRect0);
    list.Optional("skillLayoutShiftRect1", &SkinRankUpPanelView::_skillLayoutShiftRect1);
}

void SkinRankUpPanelView::Awake()
{
    // SetBackgroundFrame picks from this list, so until Awake has run it finds no tile and changes
    // nothing.
    if (_rarityFrames)
        _frames = SampleSprites::Take(_rarityFrames);
    // A tap on the shard opens the detail of the skin it belongs to.
    if (_shardIcon)
        SkinDetailBinder::Bind(_shardIcon.TryGet());
}

void SkinRankUpPanelView::Open()
{
    Owner().SetActive(true);
}

void SkinRankUpPanelView::Close()
{
    // ForceClose names no panel, so closing a panel that is already closed returns before it and
    // leaves alone a tooltip that something else has opened.
    if (!Owner().IsActiveSelf())
        return;
    CurrencyTooltipBinder::ForceClose();
    Owner().SetActive(false);
}

bool SkinRankUpPanelView::IsOpen() const
{
    return Owner().IsActiveSelf();
}

void SkinRankUpPanelView::ApplyStars(const Engine::Handle<Engine::SceneObject>& row, std::int32_t rank)
{
    if (!row)
        return;
    // Stars past the rank are hidden, not drawn empty. In a row of three, rank 2 shows children 0
    // and 1 and hides child 2; rank 0 hides them all, and a rank above the child count shows them
    // all.
    for (std::size_t i = 0; i < row->ChildCount(); ++i)
        SetPartActive(row->Child(i), static_cast<std::int32_t>(i) < rank);
}

void SkinRankUpPanelView::SetRankStars(std::int32_t current, std::int32_t next)
{
    ApplyStars(_curStarContainer, current);
    ApplyStars(_nextStarContainer, next);
}

void SkinRankUpPanelView::SetStatComparison(std::string stat1Current, std::string stat1Next, std::string stat2Current,
                                            std::string stat2Next)
{
    // All four texts are written in every call, so no value of an earlier skin stays beside a new
    // one.
    SetPlainText(_stat1CurText, std::move(stat1Current));
    SetPlainText(_stat1NextText, std::move(stat1Next));
    SetPlainText(_stat2CurText, std::move(stat2Current));
    SetPlainText(_stat2NextText, std::move(stat2Next));
}

void SkinRankUpPanelView::SetCost(std::string text)
{
    SetPlainText(_costText, std::move(text));
}

void SkinRankUpPanelView::SetCardSprite(std::shared_ptr<Engine::Sprite> sprite)
{
    ShowSprite(_cardImage, std::move(sprite));
}

void SkinRankUpPanelView::SetBackgroundFrame(Data::Skins::SkinRarity rarity)
{
    const auto index = static_cast<std::int32_t>(rarity);
    // The rarity's number is the index into the tiles, so their order in the template must follow
    // the enum. A number out of range or an empty tile keeps the background shown before.
    if (_backgroundImage && index >= 0 && static_cast<std::size_t>(index) < _frames.size() && _frames[index])
        _backgroundImage->SetSprite(_frames[index]);
}

void SkinRankUpPanelView::SetShardCurrency(const std::string& iconAddress, Data::Skins::SkinRarity rarity,
                                           std::int32_t skinId)
{
    // The icon is optional in the template, and without it the whole call is skipped.
    if (!_shardIcon)
        return;
    _shardIcon->SetShowName(false);
    _shardIcon->SetShowAmount(false);
    // The amount of 0 is never seen, as the amount was switched off above. What is held and what
    // is needed go to separate labels in SetRankUpCost.
    _shardIcon->SetCustomData(iconAddress, {}, 0);
    // Awake bound the icon to the skin detail; this sets which skin a tap is about, so it has to
    // follow every change of skin.
    _shardIcon->SetSkinClickTarget(skinId);
    // The icon works with reward rarities, so the skin's rarity is converted first.
    _shardIcon->SetRarity(RewardRarityExtensions::FromSkinRarity(rarity));
}

void SkinRankUpPanelView::SetStoneCurrency(StageRewardType stoneType)
{
    if (!_stoneIcon)
        return;
    _stoneIcon->SetShowName(false);
    _stoneIcon->SetShowAmount(false);
    // As with the shard, the 0 stands in for an amount that is not shown here.
    _stoneIcon->SetData(stoneType, 0);
}

void SkinRankUpPanelView::SetRankUpCost(std::int32_t shardOwned, std::int32_t shardRequired, std::int32_t stoneOwned,
                                        std::int32_t stoneRequired)
{
    // The held count goes first and the needed one second. Using the tab panel's formatter keeps
    // the counts written alike in both places.
    if (_curShardCountText)
        _curShardCountText->SetText(SkinTabPanelView::FormatCount(shardOwned, shardRequired));
    if (_nextStoneCountText)
        _nextStoneCountText->SetText(SkinTabPanelView::FormatCount(stoneOwned, stoneRequired));
}

void SkinRankUpPanelView::SetRankUpRedDotPath(std::string path)
{
    if (_rankUpRedDot)
        _rankUpRedDot->SetNodePath(std::move(path));
}

void SkinRankUpPanelView::SetSkillComparisonVisible(bool visible)
{
    // The section is switched in every call, even when the layout below already fits. The unfolded
    // flag starts as true, so the template must be laid out with the section open.
    SetPartActive(_skillSection, visible);
    // The steps below are relative and would add up if repeated: hiding twice in a row would take
    // 343.6666 off the height instead of 171.8333.
    if (visible == _skillLayoutExpanded)
        return;
    _skillLayoutExpanded = visible;
    // Hiding gives a delta of -171.8333, so a height of 600 becomes 428.1667. Showing again adds
    // the same amount, which brings the height back to 600.
    const float delta = visible ? SkillLayoutDelta : -SkillLayoutDelta;
    if (_skillLayoutHeightRect)
    {
        auto size = _skillLayoutHeightRect->SizeDelta();
        size.Y += delta;
        _skillLayoutHeightRect->SetSizeDelta(size);
    }
    // The shift has the opposite sign to the height, as Y grows upwards: on hiding, a rectangle at
    // Y -500 moves up to -328.1667, and on showing it goes back down. Either rectangle may be
    // missing.
    for (const auto& rect : {_skillLayoutShiftRect0, _skillLayoutShiftRect1})
        if (rect)
        {
            auto position = rect->AnchoredPosition();
            position.Y -= delta;
            rect->SetAnchoredPosition(position);
        }
}

void SkinRankUpPanelView::SetSkillIcons(std::shared_ptr<Engine::Sprite> current, std::shared_ptr<Engine::Sprite> next)
{
    // The two icons are independent, so a null sprite for one hides that icon and leaves the other
    // drawn.
    ShowSprite(_currentSkillIcon, std::move(current));
    ShowSprite(_nextSkillIcon, std::move(next));
}

void SkinRankUpPanelView::SetSkillLevels(std::string current, std::string next)
{
    SetPlainText(_currentSkillLevelText, std::move(current));
    SetPlainText(_nextSkillLevelText, std::move(next));
}

Engine::Handle<Engine::Ui::RectTransform> SkinRankUpPanelView::CurrentSkillAnchor() const
{
    // The handle is empty when the template has no such button, so a caller must test it before
    // use.
    return _currentSkillButton ? _currentSkillButton->Owner().GetComponent<Engine::Ui::RectTransform>()
                               : Engine::Handle<Engine::Ui::RectTransform>();
}

Engine::Handle<Engine::Ui::RectTransform> SkinRankUpPanelView::NextSkillAnchor() const
{
    // This follows the next skill's button alone, so it can be empty while the current skill's
    // anchor is not.
    return _nextSkillButton ? _nextSkillButton->Owner().GetComponent<Engine::Ui::RectTransform>()
                            : Engine::Handle<Engine::Ui::RectTransform>();
}

} // namespace Quellmark::Ui
