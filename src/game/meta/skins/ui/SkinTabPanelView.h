/*
 * Holds the parts of one skin tab as handles and offers setters that take values ready to show, so
 * that what a skin means stays with the presenter. Clicks are not handled here: the view lends out
 * its buttons, its preview, the grid's parent and the sample cell, and the code that owns the tab
 * binds or fills them. Apart from the slot, which SetSlot stores, the members are handles into the
 * scene, so the view has no second copy of its state that could drift from what is on screen.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "game/data/records/SkinRecords.h"

#include <memory>
#include <string>

namespace Engine {
struct Sprite;
namespace Ui {
class Button;
class Image;
class Label;
class RectTransform;
} // namespace Ui
} // namespace Engine

namespace Quellmark {
class CurrencyIconView;
class RedDotView;
} // namespace Quellmark

namespace Quellmark::Ui {

class SkinIconCellView;
class SkinPreviewView;

// One tab of the skin collection: the chosen group's name and stars, its figure (bodies) or picture
// (weapons) between the previous and next arrows, its two bonuses, its skin skill, what unlocks it or
// equips and ranks it up, and the grid of every group below. Every part a template leaves out is
// skipped; the presenter says what each shows.
class SkinTabPanelView final : public Engine::TemplateBound<SkinTabPanelView>
{
public:
    // Goes as it stands into the color tag that FormatCount writes, so it has to keep the form of
    // a hash sign and hex digits.
    static constexpr std::string_view ShortageColor = "#FF3B30";

    static void DescribeReferences(Engine::ReferenceList<SkinTabPanelView>& list);

    // Plain data that the view stores but does not act on: changing the slot neither shows nor
    // hides a part.
    Data::Skins::SkinSlotType Slot() const { return _slot; }
    void SetSlot(Data::Skins::SkinSlotType slot) { _slot = slot; }

    // The rank counts from 1, and the three star containers cover ranks 1 to 3.
    void SetSelectedHeader(std::string name, std::int32_t rank);
    // Takes finished texts, the number format included. The flags alone decide visibility, so an
    // empty text does not hide its bonus.
    void SetEffectInfo(std::string label1, std::string value1, bool show1, std::string label2, std::string value2,
                       bool show2);
    // The rank-up flag counts only for an owned group. The equip label is the caller's choice of
    // words and does not affect which button can be pressed.
    void SetButtons(std::string equipLabel, bool showRankUp, bool owned);
    void SetUnlockRedDotPath(std::string path);
    void SetRankUpRedDotPath(std::string path);
    // Works on the count label alone; the icon beside it is set by SetUnlockShardCurrency, so both
    // calls are needed when the chosen group changes.
    void SetUnlockShardCount(std::int32_t owned, std::int32_t required);
    void SetUnlockShardCurrency(const std::string& iconAddress, Data::Skins::SkinRarity rarity, std::int32_t skinId);
    void SetSkinSkill(bool show, std::shared_ptr<Engine::Sprite> icon);
    void SetWeaponPreviewSprite(std::shared_ptr<Engine::Sprite> sprite);

    // The owned count against the required one, the owned one red below it.
    static std::string FormatCount(std::int32_t owned, std::int32_t required);

    // This getter and the ones below return the handle by reference, and it is empty when the
    // template has no such part, so a caller tests it before calling through it.
    const Engine::Handle<Engine::Ui::Button>& PrevButton() const { return _prevButton; }
    const Engine::Handle<Engine::Ui::Button>& NextButton() const { return _nextButton; }
    const Engine::Handle<Engine::Ui::Button>& EquipButton() const { return _equipButton; }
    const Engine::Handle<Engine::Ui::Button>& RankUpButton() const { return _rankUpButton; }
    const Engine::Handle<Engine::Ui::Button>& UnlockButton() const { return _unlockButton; }
    const Engine::Handle<Engine::Ui::Button>& EffectOverviewButton() const { return _effectOverviewButton; }
    const Engine::Handle<Engine::Ui::Button>& WeaponSetPreviewButton() const { return _weaponSetPreviewButton; }
    const Engine::Handle<Engine::Ui::Button>& SkinSkillButton() const { return _skinSkillButton; }
    const Engine::Handle<SkinPreviewView>& Preview() const { return _preview; }
    // The parent that the grid's cells go under, to be used together with CellPrefab.
    const Engine::Handle<Engine::Ui::RectTransform>& GridContent() const { return _gridContent; }
    // The sample cell is inactive after Awake, so whoever copies it has to see to it that the copy
    // is shown.
    const Engine::Handle<SkinIconCellView>& CellPrefab() const { return _cellPrefab; }
    const Engine::Handle<Engine::Ui::Label>& UnlockShardCountText() const { return _unlockShardCountText; }
    // These queries answer from the active flag of the part itself. They tell what the last setter
    // chose, not whether the whole tab is on screen.
    bool IsUnlockBoxShown() const;
    bool IsEquipBoxShown() const;
    bool IsRankUpShown() const;
    bool IsSkinSkillShown() const;
    bool IsEffectShown(int index) const;

protected:
    void Awake() override;

private:
    // Body holds until SetSlot is called; the slot is not among the template references, so a
    // weapon tab has to be told.
    Data::Skins::SkinSlotType _slot = Data::Skins::SkinSlotType::Body;
    Engine::Handle<Engine::Ui::Label> _skinNameText;
    // The number in the name is the rank less one, and SetSelectedHeader relies on that order.
    Engine::Handle<Engine::SceneObject> _starContainer0;
    Engine::Handle<Engine::SceneObject> _starContainer1;
    Engine::Handle<Engine::SceneObject> _starContainer2;
    Engine::Handle<Engine::Ui::Button> _effectOverviewButton;
    Engine::Handle<SkinPreviewView> _preview;
    Engine::Handle<Engine::Ui::Image> _weaponPreviewImage;
    Engine::Handle<Engine::Ui::Button> _prevButton;
    Engine::Handle<Engine::Ui::Button> _nextButton;
    Engine::Handle<Engine::Ui::Button> _weaponSetPreviewButton;
    // Encloses the bonuses as a whole; it is off only when both of them are.
    Engine::Handle<Engine::SceneObject> _statInfoBox;
    Engine::Handle<Engine::SceneObject> _effect1Box;
    Engine::Handle<Engine::SceneObject> _effect2Box;
    Engine::Handle<Engine::Ui::Label> _effect1DescText;
    Engine::Handle<Engine::Ui::Label> _effect1ValueText;
    Engine::Handle<Engine::Ui::Label> _effect2DescText;
    Engine::Handle<Engine::Ui::Label> _effect2ValueText;
    Engine::Handle<Engine::SceneObject> _unlockButtonBox;
    Engine::Handle<Engine::Ui::Button> _unlockButton;
    Engine::Handle<Engine::SceneObject> _equipButtonsBox;
    Engine::Handle<Engine::Ui::Button> _equipButton;
    Engine::Handle<Engine::Ui::Label> _equipButtonLabel;
    Engine::Handle<Engine::Ui::Button> _rankUpButton;
    // Has a click target besides its picture; the two are set in one call so that a tap opens the
    // skin whose shard is shown.
    Engine::Handle<CurrencyIconView> _unlockShardIcon;
    Engine::Handle<Engine::Ui::Label> _unlockShardCountText;
    // The two dots take separate node paths, since unlocking and ranking up are announced apart.
    Engine::Handle<RedDotView> _unlockRedDot;
    Engine::Handle<RedDotView> _rankUpRedDot;
    Engine::Handle<Engine::SceneObject> _skinSkillBox;
    Engine::Handle<Engine::Ui::Image> _skinSkillIcon;
    Engine::Handle<Engine::Ui::Button> _skinSkillButton;
    Engine::Handle<Engine::Ui::RectTransform> _gridContent;
    Engine::Handle<SkinIconCellView> _cellPrefab;
};

} // namespace Quellmark::Ui
