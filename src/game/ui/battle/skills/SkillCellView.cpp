/*
 * Shows one skill cell and switches it between its looks: active, unowned, locked, and locked with
 * nothing but the overlay. Each look method sets the images and overlays it depends on, so looks
 * can follow one another in any order, while UpdateCount and UpdateCooldown refresh only their own
 * parts of the active look. The unit requirement overlay runs beside these looks, with its own
 * blink routine and a flag that remembers whether a shortage is already on show. Animations are
 * owned by the cell and end with it.
 */
#include "game/ui/battle/skills/SkillCellView.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/async/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/UiAnimationUtility.h"

#include <algorithm>
#include <string>

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<SkillCellView> registrar{"SkillCellView"};

} // namespace

void SkillCellView::DescribeReferences(Engine::ReferenceList<SkillCellView>& list)
{
    list.Required("backgroundImage", &SkillCellView::_backgroundImage);
    list.Required("iconImage", &SkillCellView::_iconImage);
    list.Required("lockedOverlay", &SkillCellView::_lockedOverlay);
    list.Required("cooldownFill", &SkillCellView::_cooldownFill);
    list.Required("countText", &SkillCellView::_countText);
    list.Required("cellButton", &SkillCellView::_cellButton);
    list.Required("countBadge", &SkillCellView::_countBadge);
    list.Required("synthesizeIndicator", &SkillCellView::_synthesizeIndicator);
    list.Required("selectedOverlay", &SkillCellView::_selectedOverlay);
    list.Required("synthesizeOverlay", &SkillCellView::_synthesizeOverlay);
    list.Optional("unitRequirementOverlay", &SkillCellView::_unitRequirementOverlay);
    list.Optional("unitRequirementText", &SkillCellView::_unitRequirementText);
    list.Optional("unitRequirementBackground", &SkillCellView::_unitRequirementBackground);
    list.Optional("upgradeVfx", &SkillCellView::_upgradeVfx);
    list.Optional("unownedOverlay", &SkillCellView::_unownedOverlay);
}

// Overlays that depend on play start hidden, whatever state the template was saved in.
void SkillCellView::Awake()
{
    _cellButton->AddListener({this, &SkillCellView::OnClicked});
    SetObjectActive(_selectedOverlay, false);
    SetObjectActive(_synthesizeOverlay, false);
    SetUnitRequirementOverlay(0, false);
}

void SkillCellView::OnDestroy()
{
    if (_cellButton)
        _cellButton->RemoveListener({this, &SkillCellView::OnClicked});
    // Ends the fire punch, which has this view as its owner. The icon is then put back to full
    // size, if it still exists, since a stopped punch may leave it scaled.
    UiAnimationUtility::KillAll(this);
    if (_iconImage)
        _iconImage->Owner().Transform().SetLocalScale(Engine::Vector2::One());
}

void SkillCellView::OnClicked()
{
    if (_clickCallback)
        _clickCallback();
}

// Accepts an empty handle, so optional overlays can be passed without a test. It compares the
// object's own flag rather than its state in the hierarchy, so a cell under a hidden parent is
// still set correctly.
void SkillCellView::SetObjectActive(const Engine::Handle<Engine::SceneObject>& object, bool active)
{
    if (object && object->IsActiveSelf() != active)
        object->SetActive(active);
}

// A null sprite keeps the picture already shown.
void SkillCellView::SetBackground(std::shared_ptr<Engine::Sprite> sprite)
{
    if (_backgroundImage && sprite)
        _backgroundImage->SetSprite(std::move(sprite));
}

void SkillCellView::SetIcon(std::shared_ptr<Engine::Sprite> sprite)
{
    if (sprite)
        _iconImage->SetSprite(std::move(sprite));
}

const std::shared_ptr<Engine::Sprite>& SkillCellView::IconSprite() const
{
    return _iconImage->Sprite();
}

const std::shared_ptr<Engine::Sprite>& SkillCellView::BackgroundSprite() const
{
    return _backgroundImage->Sprite();
}

// Shared by the locked and unowned looks, which differ only in which overlay is on. The cooldown,
// badge, indicator and selection are cleared because an earlier active look may have left them
// showing. The unit requirement overlay is left as it is.
void SkillCellView::ApplyLockedLook(bool locked)
{
    _backgroundImage->SetEnabled(true);
    _iconImage->SetEnabled(true);
    _iconImage->SetColor(LockedIconColor);
    SetObjectActive(_lockedOverlay, locked);
    SetObjectActive(_unownedOverlay, !locked);
    _cooldownFill->SetFillAmount(0);
    SetObjectActive(_countBadge, false);
    SetObjectActive(_synthesizeIndicator, false);
    SetObjectActive(_selectedOverlay, false);
    SetObjectActive(_synthesizeOverlay, false);
}

void SkillCellView::SetUnowned()
{
    ApplyLockedLook(false);
}

void SkillCellView::SetLocked()
{
    ApplyLockedLook(true);
}

// Hides the background and icon by disabling the images, not their objects; this is why the other
// looks begin by enabling both again. Unlike them, it also removes the unit requirement.
void SkillCellView::SetLockedSolo()
{
    _backgroundImage->SetEnabled(false);
    _iconImage->SetEnabled(false);
    SetObjectActive(_lockedOverlay, true);
    SetObjectActive(_unownedOverlay, false);
    _cooldownFill->SetFillAmount(0);
    SetObjectActive(_countBadge, false);
    SetObjectActive(_synthesizeIndicator, false);
    SetObjectActive(_selectedOverlay, false);
    SetObjectActive(_synthesizeOverlay, false);
    SetUnitRequirementOverlay(0, false);
}

// Leaves the selection overlays alone, so refreshing a selected cell does not deselect it.
void SkillCellView::SetActive(std::int32_t count, float cooldownRatio, std::int32_t synthesisThreshold,
                              bool hasNextGrade)
{
    _backgroundImage->SetEnabled(true);
    _iconImage->SetEnabled(true);
    _iconImage->SetColor(Engine::Color::White());
    SetObjectActive(_lockedOverlay, false);
    SetObjectActive(_unownedOverlay, false);
    UpdateCount(count, synthesisThreshold, hasNextGrade);
    UpdateCooldown(cooldownRatio);
}

void SkillCellView::UpdateCount(std::int32_t count, std::int32_t threshold, bool hasNextGrade)
{
    SetObjectActive(_countBadge, count > 0);
    // With no copies the text keeps its old value, which is not seen because the badge is hidden.
    if (count < 1)
    {
        SetObjectActive(_synthesizeIndicator, false);
        return;
    }
    _countText->SetText(std::to_string(count));
    // With a threshold of 3, a count of 3 or more lights the indicator and recolours the number; a
    // skill with no next grade stays normal at any count.
    const bool mergeable = hasNextGrade && count >= threshold;
    _countText->SetColor(mergeable ? SynthesizableCountColor : NormalCountColor);
    SetObjectActive(_synthesizeIndicator, mergeable);
}

// The ratio is limited to 0 to 1, so 1.3 fills the cell completely.
void SkillCellView::UpdateCooldown(float ratio)
{
    _cooldownFill->SetFillAmount(std::clamp(ratio, 0.0f, 1.0f));
}

// The synthesize overlay needs both conditions, so deselecting hides it even when a merge is
// possible.
void SkillCellView::SetSelected(bool selected, bool canSynthesize)
{
    SetObjectActive(_selectedOverlay, selected);
    SetObjectActive(_synthesizeOverlay, selected && canSynthesize);
}

// A count of 0 or less hides the overlay. The blink marks the start of a shortage: (2, false)
// blinks, a following (3, false) changes only the number, and a sufficient or hidden state clears
// the flag so that the next shortage blinks again.
void SkillCellView::SetUnitRequirementOverlay(std::int32_t requiredCount, bool isSufficient)
{
    SetObjectActive(_unitRequirementOverlay, requiredCount > 0);
    // A blink stopped in its dark half leaves the background disabled, so it is enabled again
    // right after the stop.
    _requirementBlinkRoutine.Stop();
    if (_unitRequirementBackground)
        _unitRequirementBackground->SetEnabled(true);
    if (requiredCount > 0)
    {
        const auto color = isSufficient ? RequirementSufficientColor : RequirementInsufficientColor;
        if (_unitRequirementText)
        {
            _unitRequirementText->SetText(std::to_string(requiredCount));
            _unitRequirementText->SetColor(color);
        }
        if (_unitRequirementBackground)
            _unitRequirementBackground->SetColor(color);
        if (!isSufficient)
        {
            if (!_requirementInsufficientShown)
            {
                // The flag is set even if the cell is hidden and cannot blink, so it does not
                // blink later for a shortage that was already reported.
                _requirementInsufficientShown = true;
                if (_unitRequirementBackground && Owner().IsActiveInHierarchy())
                    _requirementBlinkRoutine = Engine::Routine(BlinkAsync());
            }
            return;
        }
    }
    _requirementInsufficientShown = false;
}

// Each round is one interval dark and one lit, so a full run ends with the background showing. The
// handle is tested after the waits because the image may be destroyed meanwhile.
Engine::Task<> SkillCellView::BlinkAsync()
{
    auto background = _unitRequirementBackground;
    for (std::int32_t i = 0; i < RequirementBlinkCount && background; ++i)
    {
        background->SetEnabled(false);
        co_await Engine::Delay(RequirementBlinkInterval);
        if (!background)
            co_return;
        background->SetEnabled(true);
        co_await Engine::Delay(RequirementBlinkInterval);
    }
    if (background)
        background->SetEnabled(true);
}

// Holds one callback; a new one replaces the last. The button listener itself stays attached from
// Awake to OnDestroy, and clicks without a callback do nothing.
void SkillCellView::SetClickListener(Engine::Callback<void()> action)
{
    _clickCallback = std::move(action);
}

void SkillCellView::RemoveClickListener()
{
    _clickCallback = {};
}

// Skipped while the cell is hidden, where the motion would not be seen.
void SkillCellView::PlayFirePunch()
{
    if (!_iconImage || !Owner().IsActiveInHierarchy())
        return;
    UiAnimationUtility::PlayPunchScale(_iconImage->Owner().GetComponent<Engine::Ui::RectTransform>(),
                                       FirePunchStartScale, FirePunchPeakScale, FirePunchInDuration,
                                       FirePunchOutDuration, this);
}

void SkillCellView::PlayUpgradeVfx()
{
    if (!_upgradeVfx)
        return;
    // Clearing first makes a quick second upgrade start the effect from its beginning.
    _upgradeVfx->StopAndClear(true);
    _upgradeVfx->Play(true);
}

bool SkillCellView::IsSelectedShown() const
{
    return _selectedOverlay->IsActiveSelf();
}

bool SkillCellView::IsSynthesizeShown() const
{
    return _synthesizeIndicator->IsActiveSelf();
}

bool SkillCellView::IsCountShown() const
{
    return _countBadge->IsActiveSelf();
}

bool SkillCellView::IsLockedShown() const
{
    return _lockedOverlay->IsActiveSelf();
}

// This overlay is optional, so a template without it reports false.
bool SkillCellView::IsUnownedShown() const
{
    return _unownedOverlay && _unownedOverlay->IsActiveSelf();
}

float SkillCellView::CooldownFill() const
{
    return _cooldownFill->FillAmount();
}

} // namespace Quellmark::Ui
