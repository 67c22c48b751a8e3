/*
 * Displays one weapon cell: its icon, cooldown fill, active glow and badge, and passes clicks on
 * to a single listener. The update methods write to the scene only when the handle is set, and the
 * glow and badge also skip work when nothing has changed, so repeated calls with the same values
 * are cheap. The getters at the end read the state back from the widgets.
 */
#include "game/ui/battle/weapons/AncientWeaponHudCellView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <algorithm>
#include <string>

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<AncientWeaponHudCellView> registrar{"AncientWeaponHudCellView"};

} // namespace

void AncientWeaponHudCellView::DescribeReferences(Engine::ReferenceList<AncientWeaponHudCellView>& list)
{
    list.Required("iconImage", &AncientWeaponHudCellView::_iconImage);
    list.Required("cooldownFill", &AncientWeaponHudCellView::_cooldownFill);
    list.Required("activeBorder", &AncientWeaponHudCellView::_activeBorder);
    list.Required("badge", &AncientWeaponHudCellView::_badge);
    list.Required("badgeText", &AncientWeaponHudCellView::_badgeText);
    list.Required("button", &AncientWeaponHudCellView::_button);
}

void AncientWeaponHudCellView::SetClickListener(Engine::Callback<void()> callback)
{
    // Detaching first keeps a second call from leaving two handlers on the button. It must come
    // before the assignment, because RemoveListener also clears the stored callback.
    RemoveListener();
    _clickCallback = std::move(callback);
    if (_button)
        _button->AddListener({this, &AncientWeaponHudCellView::HandleClick});
}

void AncientWeaponHudCellView::RemoveListener()
{
    if (_button)
        _button->RemoveListener({this, &AncientWeaponHudCellView::HandleClick});
    _clickCallback = {};
}

void AncientWeaponHudCellView::HandleClick()
{
    if (_clickCallback)
        _clickCallback();
}

void AncientWeaponHudCellView::SetIcon(std::shared_ptr<Engine::Sprite> icon)
{
    // A null icon leaves the current sprite and its visibility as they are.
    if (!_iconImage || !icon)
        return;
    _iconImage->SetSprite(std::move(icon));
    _iconImage->SetEnabled(true);
}

void AncientWeaponHudCellView::UpdateCooldown(float ratio01)
{
    // The fill stays within 0 to 1: a ratio of 1.3 is drawn as 1, and -0.2 as 0.
    if (_cooldownFill)
        _cooldownFill->SetFillAmount(std::clamp(ratio01, 0.0f, 1.0f));
}

void AncientWeaponHudCellView::SetActiveGlow(bool active)
{
    if (_activeBorder && _activeBorder->IsActiveSelf() != active)
        _activeBorder->SetActive(active);
}

void AncientWeaponHudCellView::UpdateBadge(Contracts::AncientWeaponBadgeKind kind, std::int32_t value)
{
    const bool shown = kind != Contracts::AncientWeaponBadgeKind::None;
    if (_badge && _badge->IsActiveSelf() != shown)
        _badge->SetActive(shown);
    // Hiding returns before the remembered pair is touched, so it still matches the label's text.
    // After Percent 40, None and Percent 40 again, the badge reappears with "40%" and the text is
    // not written a second time.
    if (!shown || !_badgeText || (kind == _lastBadgeKind && value == _lastBadgeValue))
        return;
    _lastBadgeKind = kind;
    _lastBadgeValue = value;
    _badgeText->SetText(kind == Contracts::AncientWeaponBadgeKind::Percent ? std::to_string(value) + "%"
                                                                           : std::to_string(value));
}

float AncientWeaponHudCellView::CooldownFill() const
{
    return _cooldownFill ? _cooldownFill->FillAmount() : 0;
}

bool AncientWeaponHudCellView::IsGlowing() const
{
    return _activeBorder && _activeBorder->IsActiveSelf();
}

bool AncientWeaponHudCellView::IsBadgeShown() const
{
    return _badge && _badge->IsActiveSelf();
}

const std::string& AncientWeaponHudCellView::BadgeText() const
{
    // The method returns a reference, so the fallback must outlive the call; a static string does.
    static const std::string none;
    return _badgeText ? _badgeText->Text() : none;
}

} // namespace Quellmark::Ui
