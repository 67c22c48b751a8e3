/*
 * Puts finished values for one unit onto the popup's widgets and reads the shown state back. The
 * setters format the values, switch parts on or off and fill list cells; the getters mostly ask
 * the widgets themselves instead of a stored copy. Parts supplied by the page view or by hidden
 * sample images are looked up once, in TakeSamples, which the setters that need them call first.
 * Skill slots and level rows each keep a count that bounds later index access. The sub-skill
 * request has to be set before either list is filled, because binding a cell passes it along.
 */
#include "game/ui/lobby/units/UnitDetailPopupView.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiLayout.h"
#include "game/battle/stats/UnitAttackPreviewService.h"
#include "game/meta/units/ui/UnitTraitBoxView.h"
#include "game/meta/units/ui/UnitTraitDisplayBuilder.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/ui/battle/units/UnitInGameSkillSlotView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/SampleSprites.h"
#include "game/ui/kit/UiAnimationUtility.h"
#include "game/ui/kit/ViewSprites.h"
#include "game/ui/kit/lists/CellListView.h"
#include "game/ui/kit/rewards/CurrencySpriteHelper.h"
#include "game/ui/lobby/units/UnitDetailPageView.h"

#include <algorithm>

namespace Quellmark::Ui {

// Ties the names used in the template to the handles. All of them are optional, so any handle may
// be empty, and the methods below test a handle before they use it.
void UnitDetailPopupView::DescribeReferences(Engine::ReferenceList<UnitDetailPopupView>& list)
{
    list.Optional("illustration", &UnitDetailPopupView::_illustration);
    list.Optional("profileIcon", &UnitDetailPopupView::_profileIcon);
    list.Optional("nameText", &UnitDetailPopupView::_nameText);
    list.Optional("levelText", &UnitDetailPopupView::_levelText);
    list.Optional("maxManaText", &UnitDetailPopupView::_maxManaText);
    list.Optional("attackText", &UnitDetailPopupView::_attackText);
    list.Optional("attackLabel", &UnitDetailPopupView::_attackLabel);
    list.Optional("attackIconImage", &UnitDetailPopupView::_attackIconImage);
    list.Optional("attackIcons", &UnitDetailPopupView::_attackIcons);
    list.Optional("attackTileImage", &UnitDetailPopupView::_attackTileImage);
    list.Optional("cooldownTileImage", &UnitDetailPopupView::_cooldownTileImage);
    list.Optional("attackIconBgImage", &UnitDetailPopupView::_attackIconBgImage);
    list.Optional("cooldownIconBgImage", &UnitDetailPopupView::_cooldownIconBgImage);
    list.Optional("tileLooks", &UnitDetailPopupView::_tileLooks);
    list.Optional("traitList", &UnitDetailPopupView::_traitList);
    list.Optional("skillSlotList", &UnitDetailPopupView::_skillSlotList);
    list.Optional("pageView", &UnitDetailPopupView::_pageView);
    list.Optional("scrollView", &UnitDetailPopupView::_scrollView);
    list.Optional("levelEffectList", &UnitDetailPopupView::_levelEffectList);
    list.Optional("enhanceGaugeFill", &UnitDetailPopupView::_enhanceGaugeFill);
    list.Optional("stoneCountText", &UnitDetailPopupView::_stoneCountText);
    list.Optional("enhanceButton", &UnitDetailPopupView::_enhanceButton);
    list.Optional("enhanceButtonDim", &UnitDetailPopupView::_enhanceButtonDim);
    list.Optional("enhanceButtonLabel", &UnitDetailPopupView::_enhanceButtonLabel);
    list.Optional("maxText", &UnitDetailPopupView::_maxText);
    list.Optional("enhanceCostGroup", &UnitDetailPopupView::_enhanceCostGroup);
    list.Optional("enhanceCostText", &UnitDetailPopupView::_enhanceCostText);
    list.Optional("enhanceRedDot", &UnitDetailPopupView::_enhanceRedDot);
    list.Optional("enhanceSuccessEffect", &UnitDetailPopupView::_enhanceSuccessEffect);
    list.Optional("summonConditionButton", &UnitDetailPopupView::_summonConditionButton);
    list.Optional("closeButton", &UnitDetailPopupView::_closeButton);
    list.Optional("panel", &UnitDetailPopupView::_panel);
}

void UnitDetailPopupView::Awake()
{
    TakeSamples();
}

// The level rows share one sprite scope that stays in place when the rows are cleared or refilled,
// so it is disposed here, at the end of the view's life.
void UnitDetailPopupView::OnDestroy()
{
    if (_rowSprites)
        _rowSprites->Dispose();
    _rowSprites.reset();
}

// The popup is filled before it first wakes, so the setters take the samples on first need.
void UnitDetailPopupView::TakeSamples()
{
    if (_samplesTaken)
        return;
    // Set before the work, so the lookup is tried just once; a part that is missing now is not
    // searched for again.
    _samplesTaken = true;
    if (_pageView)
    {
        // A list or button named directly in the template wins; the page view only fills the gaps.
        if (!_skillSlotList)
            _skillSlotList = _pageView->SkillSlotList();
        if (!_levelEffectList)
            _levelEffectList = _pageView->LevelEffectList();
        // Depends on the step above: the scroll view is searched for beneath the level list, which
        // may itself have just come from the page view.
        if (!_scrollView && _levelEffectList)
            _scrollView = _levelEffectList->Owner().GetComponentInChildren<Engine::Ui::ScrollView>(true);
        if (!_summonConditionButton)
            _summonConditionButton = _pageView->SummonConditionButton();
    }
    // The order of the hidden images decides their meaning: damage, mining, duration. With only
    // two images the duration icon stays null, and SetImage then leaves the tile's current icon
    // alone.
    const auto icons = SampleSprites::Take(_attackIcons);
    if (!icons.empty())
        _damageIcon = icons[0];
    if (icons.size() > 1)
        _miningIcon = icons[1];
    if (icons.size() > 2)
        _durationIcon = icons[2];
    const auto tiles = SampleSprites::Take(_tileLooks);
    if (!tiles.empty())
        _tileDefaultSprite = tiles[0];
    if (tiles.size() > 1)
        _tileUpgradeSprite = tiles[1];
}

// Looks for a popup frame on the view's own object and gives an empty handle when there is none,
// so callers have to test the result.
Engine::Handle<Engine::Ui::Button> UnitDetailPopupView::BackgroundButton() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void UnitDetailPopupView::SetImage(const Engine::Handle<Engine::Ui::Image>& image,
                                   std::shared_ptr<Engine::Sprite> sprite)
{
    // A null sprite changes nothing: the picture shown before stays. Emptying a picture is the job
    // of ClearIllustration.
    if (!image || !sprite)
        return;
    image->SetSprite(std::move(sprite));
    // ClearIllustration disables the image, so a new sprite would stay invisible without this.
    image->SetEnabled(true);
}

void UnitDetailPopupView::SetUnitInfo(std::string name, std::int32_t level, std::int32_t maxLevel)
{
    SetPlainText(_nameText, std::move(name));
    SetPlainText(_levelText, Engine::Format(LevelFormat, level, maxLevel));
}

// Negative seconds stand for a unit without a cast interval and show a dash. Otherwise 12.5 with a
// reduction of 0.5 reads "12.5s" followed by a green "-0.5", and with a reduction of 0 just
// "12.5s".
void UnitDetailPopupView::SetCooldown(float seconds, float nextLevelReduction)
{
    // The same flag drives the text and the tile, so the tile is lit exactly when a gain applies;
    // a reduction given along with negative seconds is ignored.
    const bool reductionShown = nextLevelReduction > 0 && seconds >= 0;
    if (_maxManaText)
    {
        if (seconds < 0)
            _maxManaText->SetText(std::string(PassiveCooldownText));
        else if (reductionShown)
            _maxManaText->SetText(Engine::Format(CooldownReductionFormat, Engine::FormatValue(seconds, "F1", _culture),
                                                 Engine::FormatValue(nextLevelReduction, "F1", _culture)));
        else
            _maxManaText->SetText(Engine::Format(CooldownFormat, Engine::FormatValue(seconds, "F1", _culture)));
    }
    ApplyTileHighlight(_cooldownTileImage, _cooldownIconBgImage, reductionShown);
}

// An empty value text means that the unit has no attack figure to show. It switches off the
// label's parent, and with it the whole group around the label, and leaves the contents untouched.
void UnitDetailPopupView::SetAttack(UnitAttackDisplayKind kind, std::string valueText, std::string labelText,
                                    bool upgradeHighlight)
{
    if (!_attackText)
        return;
    const auto parent = _attackText->Owner().Parent();
    const bool shown = !valueText.empty();
    if (parent)
        parent->SetActive(shown);
    if (!shown)
        return;
    ApplyTileHighlight(_attackTileImage, _attackIconBgImage, upgradeHighlight);
    _attackText->SetText(std::move(valueText));
    SetPlainText(_attackLabel, std::move(labelText));
    // The icons are read directly below and may not have been taken yet. ApplyTileHighlight does
    // this too, but the call here keeps the icon choice independent of it.
    TakeSamples();
    // Any kind other than duration or mining falls back to the damage icon.
    const auto& icon = kind == UnitAttackDisplayKind::Duration ? _durationIcon
                       : kind == UnitAttackDisplayKind::Mining ? _miningIcon
                                                               : _damageIcon;
    SetImage(_attackIconImage, icon);
}

// The face and the icon background change separately: a template without the sample face still
// gets the background tint.
void UnitDetailPopupView::ApplyTileHighlight(const Engine::Handle<Engine::Ui::Image>& tile,
                                             const Engine::Handle<Engine::Ui::Image>& iconBg, bool highlight)
{
    TakeSamples();
    const auto& sprite = highlight ? _tileUpgradeSprite : _tileDefaultSprite;
    if (tile && sprite)
        tile->SetSprite(sprite);
    if (iconBg)
        iconBg->SetColor(highlight ? IconBgHighlightColor : IconBgDefaultColor);
}

// Compares sprite pointers, so it holds only while the tile carries the very sprite that
// ApplyTileHighlight gave it. Without an upgrade sprite it is false, even if the icon background
// is tinted.
bool UnitDetailPopupView::IsTileHighlighted(const Engine::Handle<Engine::Ui::Image>& tile) const
{
    return tile && _tileUpgradeSprite && tile->Sprite() == _tileUpgradeSprite;
}

void UnitDetailPopupView::SetIllustration(std::shared_ptr<Engine::Sprite> sprite)
{
    SetImage(_illustration, std::move(sprite));
}

void UnitDetailPopupView::SetProfileIcon(std::shared_ptr<Engine::Sprite> sprite)
{
    SetImage(_profileIcon, std::move(sprite));
}

// Drops both sprites and disables the images, so neither the previous unit's art nor an empty box
// shows until the next sprite is set.
void UnitDetailPopupView::ClearIllustration()
{
    for (const auto* image : {&_illustration, &_profileIcon})
        if (*image)
        {
            (*image)->SetSprite(nullptr);
            (*image)->SetEnabled(false);
        }
}

void UnitDetailPopupView::SetTraits(const std::vector<UnitTraitDisplay>& chips)
{
    if (!_traitList)
        return;
    _traitList->Owner().SetActive(!chips.empty());
    // Runs for an empty list as well, so the cells of the last unit go away and TraitCount falls
    // to 0.
    _traitList->Show(chips.size(), [&](Engine::SceneObject& cell, std::size_t index) {
        if (auto chip = cell.GetComponent<UnitTraitBoxView>())
            chip->SetData(chips[index]);
    });
}

void UnitDetailPopupView::ClearTraitBoxes()
{
    if (_traitList)
        _traitList->Show(0, [](Engine::SceneObject&, std::size_t) {});
}

// The maximum level decides the number of rows, not the data. With a maximum of 5 and data for
// levels 1 and 3, five cells appear, and levels 2, 4 and 5 get a placeholder. Data above the
// maximum is ignored, and if two entries share a level the first one is used.
void UnitDetailPopupView::SetLevelEffectRows(const std::vector<LevelEffectRowData>& rows, std::int32_t maxLevel)
{
    // Comes before the list check, so the row count is back to 0 even when there is no list to
    // fill.
    ClearLevelEffectRows();
    if (!_levelEffectList)
        return;
    ViewSprites::EnsureScope(_rowSprites);
    // A negative maximum would turn into a huge unsigned count, so it is raised to 0 first.
    const auto count = static_cast<std::size_t>(std::max(0, maxLevel));
    _levelEffectList->Show(count, [&](Engine::SceneObject& cell, std::size_t index) {
        // Cells count from 0 and levels from 1: cell 0 is level 1.
        const auto level = static_cast<std::int32_t>(index) + 1;
        // Named by its level, so that scripts and tests can reach one row among the many.
        cell.SetId("levelRow" + std::to_string(level));
        auto view = cell.GetComponent<UnitLevelEffectRowView>();
        if (!view)
            return;
        const auto found =
            std::find_if(rows.begin(), rows.end(), [level](const LevelEffectRowData& r) { return r.Level == level; });
        view->Bind(found != rows.end() ? *found : LevelEffectRowData(level, {}, true, false, {}, {}, false, {}),
                   _subSkillRequest, _rowSprites);
    });
    _levelRowCount = count;
}

void UnitDetailPopupView::ClearLevelEffectRows()
{
    TakeSamples();
    _levelRowCount = 0;
    if (_levelEffectList)
        _levelEffectList->Show(0, [](Engine::SceneObject&, std::size_t) {});
}

// Appends one slot after those already shown. With two slots shown, the new one gets index 2 and
// the list is shown again with three cells. Call ClearSkillSlots before a new series, or the slots
// of the last unit stay in front.
void UnitDetailPopupView::ShowSkillSlot(std::string iconAddress, std::int32_t unlockLevel, bool isUnlocked,
                                        std::string skillName, std::string detailDescription)
{
    TakeSamples();
    if (!_skillSlotList)
        return;
    // Counted only after the list check, so the count stays 0 in a template without a slot list.
    const auto index = _skillSlotCount++;
    // Showing the cells again keeps the ones already bound; only the new one is filled.
    _skillSlotList->Show(_skillSlotCount, [&](Engine::SceneObject& cell, std::size_t at) {
        // The strings are moved into the slot, so just one cell may take them; a second would
        // receive emptied strings.
        if (at != index)
            return;
        if (auto slot = cell.GetComponent<UnitInGameSkillSlotView>())
            slot->Bind(std::move(iconAddress), nullptr, unlockLevel, isUnlocked, std::move(skillName),
                       std::move(detailDescription), _subSkillRequest);
    });
}

// Changes only the lock of a bound slot, which spares a full rebuild when ownership changes. An
// index past the last slot is ignored.
void UnitDetailPopupView::SetSkillSlotUnlocked(std::size_t index, bool isUnlocked)
{
    TakeSamples();
    if (!_skillSlotList || index >= _skillSlotCount)
        return;
    if (auto cell = _skillSlotList->CellAt(index))
        if (auto slot = cell->GetComponent<UnitInGameSkillSlotView>())
            slot->SetUnlocked(isUnlocked);
}

void UnitDetailPopupView::ClearSkillSlots()
{
    TakeSamples();
    _skillSlotCount = 0;
    if (_skillSlotList)
        _skillSlotList->Show(0, [](Engine::SceneObject&, std::size_t) {});
}

// Fills the enhancement area for an owned unit. At the maximum level the label and cost give way
// to the maximum mark and the button stops reacting. A unit that cannot be enhanced yet is only
// dimmed: its button still takes clicks, so the player can be told the reason.
void UnitDetailPopupView::ApplyUnlocked(std::int32_t stonesOwned, std::int32_t stoneCost, std::int32_t goldCost,
                                        bool isMax, bool canEnhance, std::string enhanceLabel)
{
    SetPlainText(_stoneCountText, isMax ? std::string(MaxLabel)
                                        : Engine::FormatValue(stonesOwned, CurrencySpriteHelper::AmountFormat) + "/" +
                                              Engine::FormatValue(stoneCost, CurrencySpriteHelper::AmountFormat));
    // With 5 of 20 stones the gauge is 0.25 full, and 30 of 20 is held at 1. A cost below 1 gives
    // an empty gauge and avoids a division by zero.
    if (_enhanceGaugeFill)
        _enhanceGaugeFill->SetFillAmount(
            isMax            ? 1.0f
            : stoneCost >= 1 ? std::clamp(static_cast<float>(stonesOwned) / static_cast<float>(stoneCost), 0.0f, 1.0f)
                             : 0.0f);
    if (_enhanceButton)
    {
        _enhanceButton->Owner().SetActive(true);
        _enhanceButton->SetInteractable(!isMax);
    }
    SetPartActive(_enhanceButtonDim, isMax || !canEnhance);
    if (_enhanceButtonLabel)
        _enhanceButtonLabel->Owner().SetActive(!isMax);
    SetPartActive(_enhanceCostGroup, !isMax);
    // Switched along with its group, because EnhanceCostText looks only at the text's own active
    // flag.
    if (_enhanceCostText)
        _enhanceCostText->Owner().SetActive(!isMax);
    SetPartActive(_maxText, isMax);
    // The label and cost are hidden by now, so their old texts may stay; their getters return an
    // empty string for a hidden label.
    if (isMax)
        return;
    SetPlainText(_enhanceButtonLabel, std::move(enhanceLabel));
    if (_enhanceCostText)
        _enhanceCostText->SetText(Engine::Format(GoldCostFormat, Engine::FormatValue(goldCost, "N0", _culture)));
}

// Sets again every part that ApplyUnlocked may have switched, so a page last shown at the maximum
// level turns into a purchase page without leftovers. The button is always clickable and undimmed
// here, whatever the player's gems.
void UnitDetailPopupView::ApplyLocked(std::int32_t gemCost, std::string purchaseLabel)
{
    SetPlainText(_stoneCountText, std::string(LockedStoneText));
    if (_enhanceGaugeFill)
        _enhanceGaugeFill->SetFillAmount(0);
    if (_enhanceButton)
    {
        _enhanceButton->Owner().SetActive(true);
        _enhanceButton->SetInteractable(true);
    }
    SetPartActive(_enhanceButtonDim, false);
    if (_enhanceButtonLabel)
        _enhanceButtonLabel->Owner().SetActive(true);
    SetPlainText(_enhanceButtonLabel, std::move(purchaseLabel));
    SetPartActive(_maxText, false);
    SetPartActive(_enhanceCostGroup, true);
    if (_enhanceCostText)
    {
        _enhanceCostText->Owner().SetActive(true);
        _enhanceCostText->SetText(Engine::Format(GemCostFormat, Engine::FormatValue(gemCost, "N0", _culture)));
    }
}

void UnitDetailPopupView::SetEnhanceRedDotPath(std::string path)
{
    if (_enhanceRedDot)
        _enhanceRedDot->SetNodePath(std::move(path));
}

void UnitDetailPopupView::Show()
{
    // An effect left active from an earlier showing would otherwise appear again as the panel
    // opens.
    SetPartActive(_enhanceSuccessEffect, false);
    SetPartActive(_panel, true);
}

void UnitDetailPopupView::Hide()
{
    SetPartActive(_panel, false);
}

void UnitDetailPopupView::ResetScroll()
{
    TakeSamples();
    if (!_scrollView)
        return;
    // The layout is rebuilt before the position is set, so that the position applies to the
    // content's current height and not to that of the rows shown before.
    if (auto rect = _scrollView->Owner().GetComponent<Engine::Ui::RectTransform>())
        Engine::Ui::UiLayout::Rebuild(*rect);
    // Ends a scroll still in motion, which could carry the content away from the position set
    // next.
    _scrollView->StopMovement();
    _scrollView->SetVerticalPosition(1);
}

void UnitDetailPopupView::PlayEnhanceSuccessEffect()
{
    UiAnimationUtility::RetriggerOnEnableEffect(_enhanceSuccessEffect);
}

namespace {

// A missing label reads as an empty string, so callers cannot tell it from a blank one.
std::string TextOf(const Engine::Handle<Engine::Ui::Label>& label)
{
    return label ? label->Text() : std::string();
}

} // namespace

std::string UnitDetailPopupView::NameText() const
{
    return TextOf(_nameText);
}

std::string UnitDetailPopupView::LevelText() const
{
    return TextOf(_levelText);
}

// Returns the raw text, so a shown reduction includes its color tags.
std::string UnitDetailPopupView::CooldownText() const
{
    return TextOf(_maxManaText);
}

std::string UnitDetailPopupView::AttackText() const
{
    return TextOf(_attackText);
}

// Asks the parent that SetAttack switches. A label without a parent cannot be hidden that way and
// counts as shown.
bool UnitDetailPopupView::IsAttackShown() const
{
    if (!_attackText)
        return false;
    const auto parent = _attackText->Owner().Parent();
    return parent ? parent->IsActiveSelf() : true;
}

bool UnitDetailPopupView::IsCooldownTileHighlighted() const
{
    return IsTileHighlighted(_cooldownTileImage);
}

bool UnitDetailPopupView::IsAttackTileHighlighted() const
{
    return IsTileHighlighted(_attackTileImage);
}

std::string UnitDetailPopupView::StoneCountText() const
{
    return TextOf(_stoneCountText);
}

float UnitDetailPopupView::GaugeFill() const
{
    return _enhanceGaugeFill ? _enhanceGaugeFill->FillAmount() : 0.0f;
}

// Hidden text reads as empty, because ApplyUnlocked hides the label at the maximum level without
// clearing it.
std::string UnitDetailPopupView::EnhanceLabelText() const
{
    return _enhanceButtonLabel && _enhanceButtonLabel->Owner().IsActiveSelf() ? _enhanceButtonLabel->Text()
                                                                              : std::string();
}

std::string UnitDetailPopupView::EnhanceCostText() const
{
    return _enhanceCostText && _enhanceCostText->Owner().IsActiveSelf() ? _enhanceCostText->Text() : std::string();
}

// Says only whether the button takes clicks; it can be true while IsEnhanceDimmed is true as well.
bool UnitDetailPopupView::IsEnhanceInteractable() const
{
    return _enhanceButton && _enhanceButton->IsInteractable();
}

bool UnitDetailPopupView::IsEnhanceDimmed() const
{
    return _enhanceButtonDim && _enhanceButtonDim->IsActiveSelf();
}

bool UnitDetailPopupView::IsMaxTextShown() const
{
    return _maxText && _maxText->IsActiveSelf();
}

std::size_t UnitDetailPopupView::TraitCount() const
{
    return _traitList ? _traitList->ShownCount() : 0;
}

// False also covers a missing list, an index out of range and a cell without a slot view.
bool UnitDetailPopupView::IsSkillSlotUnlocked(std::size_t index) const
{
    if (!_skillSlotList || index >= _skillSlotCount)
        return false;
    auto cell = _skillSlotList->CellAt(index);
    auto slot = cell ? cell->GetComponent<UnitInGameSkillSlotView>() : Engine::Handle<UnitInGameSkillSlotView>();
    return slot && slot->IsUnlocked();
}

std::size_t UnitDetailPopupView::LevelRowCount() const
{
    return _levelRowCount;
}

// The index is the level minus one, so level 3 is at index 2. Past the last row the handle is
// empty.
Engine::Handle<UnitLevelEffectRowView> UnitDetailPopupView::LevelRowAt(std::size_t index) const
{
    if (!_levelEffectList || index >= _levelRowCount)
        return {};
    auto cell = _levelEffectList->CellAt(index);
    return cell ? cell->GetComponent<UnitLevelEffectRowView>() : Engine::Handle<UnitLevelEffectRowView>();
}

} // namespace Quellmark::Ui
