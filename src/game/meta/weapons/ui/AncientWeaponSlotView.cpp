/*
 * Draws one slot as locked, open and empty, or equipped, and reports clicks with the slot's index.
 * SetState sets the icon, overlays and price, then leaves the lock to the animator, whose opening
 * state is either played or frozen at one end. The slot button and the unlock button share one
 * handler, so a listener cannot tell them apart and has to decide by the slot's state.
 */
#include "game/meta/weapons/ui/AncientWeaponSlotView.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/types/MetaTypes.h"
#include "game/ui/kit/rewards/CurrencySpriteHelper.h"

namespace Quellmark::Ui {

using Contracts::AncientWeaponSlotState;

namespace {

const Engine::TemplateClassRegistrar<AncientWeaponSlotView> registrar{"AncientWeaponSlotView"};

void SetShown(const Engine::Handle<Engine::SceneObject>& object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

} // namespace

void AncientWeaponSlotView::DescribeReferences(Engine::ReferenceList<AncientWeaponSlotView>& list)
{
    list.Required("slotButton", &AncientWeaponSlotView::_slotButton);
    list.Required("iconImage", &AncientWeaponSlotView::_iconImage);
    list.Required("emptyOverlay", &AncientWeaponSlotView::_emptyOverlay);
    list.Required("lockOverlay", &AncientWeaponSlotView::_lockOverlay);
    list.Required("unlockButton", &AncientWeaponSlotView::_unlockButton);
    list.Required("unlockCostText", &AncientWeaponSlotView::_unlockCostText);
    list.Optional("animator", &AncientWeaponSlotView::_animator);
}

void AncientWeaponSlotView::OnDestroy()
{
    RemoveClickListener();
}

void AncientWeaponSlotView::SetState(AncientWeaponSlotState state, std::shared_ptr<Engine::Sprite> icon,
                                     std::int32_t unlockCost, bool playUnlockAnimation)
{
    const bool equipped = state == AncientWeaponSlotState::Equipped;
    // Worked out before the icon is moved from. An icon passed for a slot that is not equipped is
    // ignored, and the image is cleared and disabled.
    const bool hasIcon = equipped && icon;
    _iconImage->SetSprite(equipped ? std::move(icon) : nullptr);
    _iconImage->SetEnabled(hasIcon);
    SetShown(_emptyOverlay, state == AncientWeaponSlotState::OpenEmpty);
    // Shown on every slot: on an open one the opening state hides it.
    SetShown(_lockOverlay, true);
    _unlockButton->Owner().SetActive(state == AncientWeaponSlotState::Locked);
    if (state == AncientWeaponSlotState::Locked)
        _unlockCostText->SetText(CurrencySpriteHelper::FormatCost(StageRewardType::ResonanceStone, unlockCost));
    // Needed even when no animation is asked for: the lock overlay has just been switched on, and
    // an open slot relies on the end of the opening state to hide it.
    ApplyOpenAnimation(state != AncientWeaponSlotState::Locked, playUnlockAnimation);
}

// A locked slot is placed in the closed pose even if playUnlockAnimation is true.
void AncientWeaponSlotView::ApplyOpenAnimation(bool unlocked, bool playUnlockAnimation)
{
    if (!_animator)
        return;
    if (unlocked && playUnlockAnimation)
    {
        // An earlier freeze may have left the speed at 0, and the opening would then stand still
        // on its first frame.
        _animator->SetSpeed(1);
        _animator->Play(OpenStateName, 0);
        return;
    }
    // Frozen at the end (open) or at the start (closed), placed at once.
    _animator->Play(OpenStateName, unlocked ? 1.0f : 0.0f);
    _animator->SetSpeed(0);
    _animator->Advance(0, 0);
}

// Touches only the image, so an icon that arrives late does not disturb the lock or an opening in
// progress.
void AncientWeaponSlotView::SetEquippedIcon(std::shared_ptr<Engine::Sprite> icon)
{
    const bool shown = icon != nullptr;
    _iconImage->SetSprite(std::move(icon));
    _iconImage->SetEnabled(shown);
}

void AncientWeaponSlotView::SetClickListener(Engine::Callback<void(std::int32_t)> callback)
{
    _clickCallback = std::move(callback);
    // The buttons are wired once. A later call only swaps the callback, so one click does not
    // reach the listener twice.
    if (_wired)
        return;
    _wired = true;
    _slotButton->AddListener({this, &AncientWeaponSlotView::HandleClick});
    _unlockButton->AddListener({this, &AncientWeaponSlotView::HandleClick});
}

void AncientWeaponSlotView::RemoveClickListener()
{
    if (_wired)
    {
        // OnDestroy also comes through here, when a button may already be gone.
        if (_slotButton)
            _slotButton->RemoveListener({this, &AncientWeaponSlotView::HandleClick});
        if (_unlockButton)
            _unlockButton->RemoveListener({this, &AncientWeaponSlotView::HandleClick});
        _wired = false;
    }
    // Cleared even if the buttons were never wired; HandleClick does nothing after this.
    _clickCallback = {};
}

void AncientWeaponSlotView::HandleClick()
{
    if (_clickCallback)
        _clickCallback(_slotIndex);
}

} // namespace Quellmark::Ui
