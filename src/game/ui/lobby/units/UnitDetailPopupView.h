/*
 * Declares the view of the unit detail popup: text formats and colors, setters that take finished
 * values, getters that read the widgets back, and handles to the template's parts. A caller sets
 * the number culture and the sub-skill request first, then fills the page and applies either the
 * unlocked or the locked state. The handles come from the template, with the page view filling
 * some gaps on first need. The sprites, counts and flag at the end are the view's own state
 * between calls.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Color.h"
#include "engine/core/Format.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/ui/lobby/units/UnitLevelEffectRowView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
struct Sprite;
}
namespace Engine::Ui {
class Button;
class Image;
class Label;
class ScrollView;
} // namespace Engine::Ui

namespace Quellmark {
class CellListView;
class RedDotView;
class SpriteHandleScope;
struct UnitTraitDisplay;
// Declared with its underlying type, which lets SetAttack take it by value without the full
// definition. The type here has to match that definition.
enum class UnitAttackDisplayKind : std::int32_t;
} // namespace Quellmark

namespace Quellmark::Ui {

class UnitDetailPageView;

// The lobby's page of one unit: its name, level, art, the cast interval and attack tiles (lit when
// the next level improves them), its trait chips, the paged lower half and the enhancement area with
// the stone gauge and the enhance or purchase button. It holds no rules: the presenter hands it the
// finished values and binds its buttons.
class UnitDetailPopupView final : public Engine::TemplateBound<UnitDetailPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<UnitDetailPopupView> Declared{"Quellmark.Ui",
                                                                                     "UnitDetailPopupView"};
    static constexpr std::string_view MaxLabel = "MAX";
    // Level 3 of 10 reads "Lv. 3/10".
    static constexpr std::string_view LevelFormat = "Lv. {0}/{1}";
    static constexpr std::string_view LockedStoneText = "0";
    // The tag draws the currency icon inside the text, so the cost needs no image of its own; 1200
    // gold reads as the icon followed by "1,200".
    static constexpr std::string_view GoldCostFormat = "<sprite name=\"icon_gold\">{0}";
    static constexpr std::string_view GemCostFormat = "<sprite name=\"icon_gem\">{0}";
    static constexpr std::string_view CooldownFormat = "{0}s";
    // The second value is passed as a positive number, as the minus sign is part of the format.
    static constexpr std::string_view CooldownReductionFormat = "{0}s <color=#00FF00>-{1}</color>";
    static constexpr std::string_view PassiveCooldownText = "-";
    // Channels run from 0 to 1, so the usual 0 to 255 values are divided by 255.
    static constexpr Engine::Color IconBgDefaultColor{123 / 255.0f, 134 / 255.0f, 160 / 255.0f, 1};
    static constexpr Engine::Color IconBgHighlightColor{143 / 255.0f, 214 / 255.0f, 223 / 255.0f, 1};

    static void DescribeReferences(Engine::ReferenceList<UnitDetailPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& EnhanceButton() const { return _enhanceButton; }
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    // This button may come from the page view, so the lookup has to run before the handle is
    // returned. The lookup fills fields, hence the cast in a const getter. The other button
    // getters return what the template bound.
    const Engine::Handle<Engine::Ui::Button>& SummonConditionButton() const
    {
        const_cast<UnitDetailPopupView*>(this)->TakeSamples();
        return _summonConditionButton;
    }
    // The frame's own dim.
    Engine::Handle<Engine::Ui::Button> BackgroundButton() const;
    const Engine::Handle<UnitDetailPageView>& PageView() const { return _pageView; }

    // Affects the cooldown, gold and gem texts written afterwards; texts already on screen are not
    // formatted again.
    void SetNumberCulture(Engine::NumberCulture culture) { _culture = culture; }
    void SetUnitInfo(std::string name, std::int32_t level, std::int32_t maxLevel);
    // Takes seconds below 0 for a unit without a cast interval, and the reduction as a positive
    // amount.
    void SetCooldown(float seconds, float nextLevelReduction);
    void SetAttack(UnitAttackDisplayKind kind, std::string valueText, std::string labelText, bool upgradeHighlight);
    void SetIllustration(std::shared_ptr<Engine::Sprite> sprite);
    void SetProfileIcon(std::shared_ptr<Engine::Sprite> sprite);
    void ClearIllustration();
    void SetTraits(const std::vector<UnitTraitDisplay>& chips);
    // Replaces all rows; levels from 1 to the maximum that have no data still get a row.
    void SetLevelEffectRows(const std::vector<LevelEffectRowData>& rows, std::int32_t maxLevel);
    // Cells receive the request when they are bound, so set it before the skill slots and level
    // rows are filled.
    void SetSubSkillRequest(SubSkillDetailRequest request) { _subSkillRequest = std::move(request); }
    void ShowSkillSlot(std::string iconAddress, std::int32_t unlockLevel, bool isUnlocked, std::string skillName,
                       std::string detailDescription);
    // The index follows the order of the ShowSkillSlot calls, starting at 0.
    void SetSkillSlotUnlocked(std::size_t index, bool isUnlocked);
    void ClearSkillSlots();
    void ClearLevelEffectRows();
    // Empties the list but leaves its object active or inactive as it was; SetTraits decides that.
    void ClearTraitBoxes();
    // This and ApplyLocked write the same widgets, so the last call decides what the enhancement
    // area shows.
    void ApplyUnlocked(std::int32_t stonesOwned, std::int32_t stoneCost, std::int32_t goldCost, bool isMax,
                       bool canEnhance, std::string enhanceLabel);
    void ApplyLocked(std::int32_t gemCost, std::string purchaseLabel);
    void SetEnhanceRedDotPath(std::string path);
    void Show();
    // Switches off the panel only; texts, rows and slots keep their contents.
    void Hide();
    void ResetScroll();
    void PlayEnhanceSuccessEffect();

    // What the view shows, for the tests and playthroughs that read it back.
    std::string NameText() const;
    std::string LevelText() const;
    std::string CooldownText() const;
    std::string AttackText() const;
    bool IsAttackShown() const;
    bool IsCooldownTileHighlighted() const;
    bool IsAttackTileHighlighted() const;
    std::string StoneCountText() const;
    float GaugeFill() const;
    std::string EnhanceLabelText() const;
    std::string EnhanceCostText() const;
    bool IsEnhanceInteractable() const;
    bool IsEnhanceDimmed() const;
    bool IsMaxTextShown() const;
    std::size_t TraitCount() const;
    std::size_t SkillSlotCount() const { return _skillSlotCount; }
    bool IsSkillSlotUnlocked(std::size_t index) const;
    std::size_t LevelRowCount() const;
    Engine::Handle<UnitLevelEffectRowView> LevelRowAt(std::size_t index) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void TakeSamples();
    void ApplyTileHighlight(const Engine::Handle<Engine::Ui::Image>& tile,
                            const Engine::Handle<Engine::Ui::Image>& iconBg, bool highlight);
    bool IsTileHighlighted(const Engine::Handle<Engine::Ui::Image>& tile) const;
    static void SetImage(const Engine::Handle<Engine::Ui::Image>& image, std::shared_ptr<Engine::Sprite> sprite);

    Engine::Handle<Engine::Ui::Image> _illustration;
    Engine::Handle<Engine::Ui::Image> _profileIcon;
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Label> _levelText;
    // Holds the cooldown text, whatever its name suggests.
    Engine::Handle<Engine::Ui::Label> _maxManaText;
    Engine::Handle<Engine::Ui::Label> _attackText;
    Engine::Handle<Engine::Ui::Label> _attackLabel;
    Engine::Handle<Engine::Ui::Image> _attackIconImage;
    // Hidden images: the damage, mining and duration icons of the attack tile.
    Engine::Handle<Engine::SceneObject> _attackIcons;
    Engine::Handle<Engine::Ui::Image> _attackTileImage;
    Engine::Handle<Engine::Ui::Image> _cooldownTileImage;
    Engine::Handle<Engine::Ui::Image> _attackIconBgImage;
    Engine::Handle<Engine::Ui::Image> _cooldownIconBgImage;
    // Hidden images: a tile's plain face, then its lit one.
    Engine::Handle<Engine::SceneObject> _tileLooks;
    Engine::Handle<CellListView> _traitList;
    // This list, the scroll view, the level list and the summon condition button can stay empty
    // until TakeSamples has run.
    Engine::Handle<CellListView> _skillSlotList;
    Engine::Handle<UnitDetailPageView> _pageView;
    Engine::Handle<Engine::Ui::ScrollView> _scrollView;
    Engine::Handle<CellListView> _levelEffectList;
    Engine::Handle<Engine::Ui::Image> _enhanceGaugeFill;
    Engine::Handle<Engine::Ui::Label> _stoneCountText;
    Engine::Handle<Engine::Ui::Button> _enhanceButton;
    Engine::Handle<Engine::SceneObject> _enhanceButtonDim;
    Engine::Handle<Engine::Ui::Label> _enhanceButtonLabel;
    Engine::Handle<Engine::SceneObject> _maxText;
    Engine::Handle<Engine::SceneObject> _enhanceCostGroup;
    Engine::Handle<Engine::Ui::Label> _enhanceCostText;
    Engine::Handle<RedDotView> _enhanceRedDot;
    Engine::Handle<Engine::SceneObject> _enhanceSuccessEffect;
    Engine::Handle<Engine::Ui::Button> _summonConditionButton;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::SceneObject> _panel;

    // Taken from the hidden images by position; one that is missing stays null, and the tile then
    // keeps its icon.
    std::shared_ptr<Engine::Sprite> _damageIcon;
    std::shared_ptr<Engine::Sprite> _miningIcon;
    std::shared_ptr<Engine::Sprite> _durationIcon;
    std::shared_ptr<Engine::Sprite> _tileDefaultSprite;
    // Also serves as the mark of a lit tile: the highlight getters compare a tile's sprite with
    // this one.
    std::shared_ptr<Engine::Sprite> _tileUpgradeSprite;
    // Created on the first fill of the level rows, passed to each row and disposed with the view.
    std::shared_ptr<SpriteHandleScope> _rowSprites;
    SubSkillDetailRequest _subSkillRequest;
    // Both the number of slots shown and the index that the next slot will get.
    std::size_t _skillSlotCount = 0;
    // Set after the rows are shown and zeroed when they are cleared, so LevelRowAt cannot reach
    // cells of an earlier fill.
    std::size_t _levelRowCount = 0;
    bool _samplesTaken = false;
    Engine::NumberCulture _culture = Engine::InvariantCulture;
};

} // namespace Quellmark::Ui
