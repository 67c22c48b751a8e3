/*
 * Puts ready-made values into the scene objects of the unit info panel and clones its trait and
 * skill slots from prefabs. It looks up no game data, so the caller passes in every text, sprite
 * and flag. Trait slots are replaced as a whole by each SetTraits call, while skill slots pile up
 * with each ShowInGameSkill until ClearInGameSkills removes them. Show and Hide only toggle the
 * panel object and leave its contents and slots in place.
 */
#include "game/ui/battle/units/UnitInfoPopupView.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/stats/UnitAttackPreviewService.h"
#include "game/meta/units/ui/UnitTraitDisplayBuilder.h"
#include "game/ui/battle/units/UnitInGameSkillSlotView.h"
#include "game/ui/battle/units/UnitInGameTraitSlotView.h"
#include "game/ui/kit/glossary/GlossaryLinkTextView.h"

namespace Quellmark::Ui {

// Required entries are dereferenced below without a check, while the optional ones are tested
// before use. Keep the two in step when a binding changes its kind.
void UnitInfoPopupView::DescribeReferences(Engine::ReferenceList<UnitInfoPopupView>& list)
{
    list.Required("nameText", &UnitInfoPopupView::_nameText);
    list.Required("descriptionText", &UnitInfoPopupView::_descriptionText);
    list.Required("iconImage", &UnitInfoPopupView::_iconImage);
    list.Required("skillManaText", &UnitInfoPopupView::_skillManaText);
    list.Required("attackText", &UnitInfoPopupView::_attackText);
    list.Optional("attackIconImage", &UnitInfoPopupView::_attackIconImage);
    list.Optional("damageIcon", &UnitInfoPopupView::_damageIcon);
    list.Optional("miningIcon", &UnitInfoPopupView::_miningIcon);
    list.Optional("durationIcon", &UnitInfoPopupView::_durationIcon);
    list.Optional("skillSlotPrefab", &UnitInfoPopupView::_skillSlotPrefab);
    list.Optional("skillSlotRoot", &UnitInfoPopupView::_skillSlotRoot);
    list.Optional("traitSlotPrefab", &UnitInfoPopupView::_traitSlotPrefab);
    list.Optional("traitSlotRoot", &UnitInfoPopupView::_traitSlotRoot);
    list.Required("panel", &UnitInfoPopupView::_panel);
    list.Required("panelRect", &UnitInfoPopupView::_panelRect);
}

void UnitInfoPopupView::Awake()
{
    // The glossary view sits on the description label itself, when the template gives it one.
    if (!_descriptionGlossary)
        _descriptionGlossary = _descriptionText->Owner().GetComponent<GlossaryLinkTextView>();
}

std::string UnitInfoPopupView::FormatCooldown(float cooldownSeconds)
{
    // Zero is still a time and not the passive case: 0 gives "0.0s", 2.5 gives "2.5s" and -1 gives
    // "-".
    if (cooldownSeconds < 0)
        return std::string(PassiveCooldownText);
    return Engine::Format(CooldownFormat, Engine::FormatValue(cooldownSeconds, "F1"));
}

void UnitInfoPopupView::SetData(const std::string& unitName, const std::string& description,
                                std::shared_ptr<Engine::Sprite> icon, float cooldownSeconds)
{
    _nameText->SetText(unitName);
    // Both the glossary view and the plain label are handed over, because the glossary handle
    // stays empty when the label's object has no such component.
    GlossaryLinkTextView::SetTextOrFallback(_descriptionGlossary.TryGet(), _descriptionText.TryGet(), description);
    // A null icon leaves the current sprite in place instead of blanking the image.
    if (icon)
        _iconImage->SetSprite(std::move(icon));
    _skillManaText->SetText(FormatCooldown(cooldownSeconds));
}

std::shared_ptr<Engine::Sprite> UnitInfoPopupView::ResolveAttackIcon(UnitAttackDisplayKind kind) const
{
    // The three kind icons serve as sprite sources. A kind other than Duration or Mining falls to
    // the damage icon, and an unbound source gives null.
    const auto& source = kind == UnitAttackDisplayKind::Duration ? _durationIcon
                         : kind == UnitAttackDisplayKind::Mining ? _miningIcon
                                                                 : _damageIcon;
    return source ? source->Sprite() : nullptr;
}

void UnitInfoPopupView::SetAttack(UnitAttackDisplayKind kind, const std::string& text)
{
    // The attack row is the label's parent.
    const auto row = _attackText->Owner().Parent();
    // Toggled before the early return, so an empty text hides the row and a later non-empty one
    // brings it back.
    if (row)
        row->SetActive(!text.empty());
    if (text.empty())
        return;
    _attackText->SetText(text);
    if (_attackIconImage)
        if (auto sprite = ResolveAttackIcon(kind))
            _attackIconImage->SetSprite(std::move(sprite));
}

void UnitInfoPopupView::SetPanelBottomOffset(float offsetY)
{
    // The template's position is captured once, and each offset is added to that base, not to the
    // current position. With a base Y of 100, offsets of 40 and then 60 give 140 and 160, where
    // adding them up would drift to 200.
    if (!_panelBaseCaptured)
    {
        _panelBaseAnchoredPosition = _panelRect->AnchoredPosition();
        _panelBaseCaptured = true;
    }
    _panelRect->SetAnchoredPosition({_panelBaseAnchoredPosition.X, _panelBaseAnchoredPosition.Y + offsetY});
}

void UnitInfoPopupView::ClearTraits()
{
    for (const auto& slot : _traitSlots)
        if (slot)
            slot->Owner().Destroy();
    _traitSlots.clear();
}

void UnitInfoPopupView::SetTraits(const std::vector<UnitTraitDisplay>& traits)
{
    // Old chips go before the checks below, so an empty list or a missing prefab leaves none
    // behind.
    ClearTraits();
    if (_traitSlotRoot)
        _traitSlotRoot->SetActive(!traits.empty());
    if (!_traitSlotPrefab || !_traitSlotRoot)
        return;
    for (const auto& trait : traits)
    {
        // The prefab handle refers to the slot component, so its owner object is what gets cloned.
        auto copy = Engine::SceneObject::Clone(_traitSlotPrefab->OwnerHandle(), _traitSlotRoot);
        copy->SetActive(true);
        auto slot = copy->GetComponent<UnitInGameTraitSlotView>();
        slot->Bind(trait);
        _traitSlots.push_back(slot);
    }
}

void UnitInfoPopupView::ClearInGameSkills()
{
    for (const auto& slot : _skillSlots)
        if (slot)
            slot->Owner().Destroy();
    _skillSlots.clear();
}

void UnitInfoPopupView::ShowInGameSkill(std::string iconAddress, std::shared_ptr<Engine::Sprite> fallbackIcon,
                                        std::int32_t unlockLevel, bool isUnlocked, std::string skillName,
                                        std::string detailDescription,
                                        Engine::Callback<void(const UnitSubSkillDetailData&)> skillDetailRequest)
{
    // Without a prefab or a root no slot is made and the callback is dropped. Otherwise slots are
    // appended in call order, so the caller decides the order of the skills.
    if (!_skillSlotPrefab || !_skillSlotRoot)
        return;
    auto copy = Engine::SceneObject::Clone(_skillSlotPrefab->OwnerHandle(), _skillSlotRoot);
    copy->SetActive(true);
    auto slot = copy->GetComponent<UnitInGameSkillSlotView>();
    slot->Bind(std::move(iconAddress), std::move(fallbackIcon), unlockLevel, isUnlocked, std::move(skillName),
               std::move(detailDescription), std::move(skillDetailRequest));
    _skillSlots.push_back(slot);
}

void UnitInfoPopupView::Show()
{
    _panel->SetActive(true);
}

void UnitInfoPopupView::Hide()
{
    _panel->SetActive(false);
}

} // namespace Quellmark::Ui
