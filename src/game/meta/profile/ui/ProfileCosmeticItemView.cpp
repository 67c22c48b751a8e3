/*
 * Shows one icon or frame as a cell that reports taps by its id and leaves the selection to its
 * listeners. Initialize fills the cell and starts the sprite load, which finishes later on its
 * own; Refresh and SetSelected then change the overlays and the ring. Tweens run under two owners,
 * the cell for the ring's loop and the button for the tap's pulse, so that one can be stopped
 * without the other.
 */
#include "game/meta/profile/ui/ProfileCosmeticItemView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/UiAnimationUtility.h"
#include "game/ui/kit/ViewSprites.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<ProfileCosmeticItemView> registrar{"ProfileCosmeticItemView"};

// Passes an absent part on as an empty handle, so that callers test one result instead of two.
Engine::Handle<Engine::Ui::RectTransform> RectOf(const Engine::Handle<Engine::SceneObject>& part)
{
    return part ? part->GetComponent<Engine::Ui::RectTransform>() : Engine::Handle<Engine::Ui::RectTransform>();
}
} // namespace

void ProfileCosmeticItemView::DescribeReferences(Engine::ReferenceList<ProfileCosmeticItemView>& list)
{
    list.Optional("iconImage", &ProfileCosmeticItemView::_iconImage);
    list.Optional("nameText", &ProfileCosmeticItemView::_nameText);
    list.Required("button", &ProfileCosmeticItemView::_button);
    list.Optional("lockOverlay", &ProfileCosmeticItemView::_lockOverlay);
    list.Optional("equippedOverlay", &ProfileCosmeticItemView::_equippedOverlay);
    list.Optional("selectedIndicator", &ProfileCosmeticItemView::_selectedIndicator);
    list.Optional("newRedDot", &ProfileCosmeticItemView::_newRedDot);
}

void ProfileCosmeticItemView::Awake()
{
    ButtonBinding::Bind(_button, {this, &ProfileCosmeticItemView::OnButtonClicked});
}

void ProfileCosmeticItemView::OnDestroy()
{
    // Both owners are needed here: the first call ends the ring's loop, the second a click pulse
    // that may still be running.
    UiAnimationUtility::KillAll(this);
    UiAnimationUtility::KillAll(_button);
    ButtonBinding::Unbind(_button, {this, &ProfileCosmeticItemView::OnButtonClicked});
    _sprites.reset();
}

void ProfileCosmeticItemView::Initialize(std::int32_t id, std::string spriteAddress, std::string name, bool isOwned,
                                         bool isEquipped, std::string newRedDotPath)
{
    _id = id;
    if (_newRedDot)
        _newRedDot->SetNodePath(std::move(newRedDotPath));
    SetPlainText(_nameText, std::move(name));
    LoadSpriteAsync(std::move(spriteAddress));
    // The ownership and equipped state are set here without waiting for the picture.
    Refresh(isOwned, isEquipped);
    SetSelected(false);
}

void ProfileCosmeticItemView::Refresh(bool isOwned, bool isEquipped)
{
    _isOwned = isOwned;
    _isEquipped = isEquipped;
    SetPartActive(_lockOverlay, !isOwned);
    SetPartActive(_equippedOverlay, isEquipped);
}

void ProfileCosmeticItemView::SetSelected(bool selected)
{
    _selected = selected;
    if (selected)
    {
        SetPartActive(_selectedIndicator, true);
        UiAnimationUtility::PlayLoopScale(RectOf(_selectedIndicator), SelectLoopScale, SelectLoopDuration, this);
        return;
    }
    // The loop can stop at a scale between 1 and 1.04, so the ring goes back to 1 after the tween
    // is killed; in the other order the tween could still overwrite it.
    UiAnimationUtility::KillAll(this);
    if (auto rect = RectOf(_selectedIndicator))
        rect->Owner().Transform().SetLocalScale(Engine::Vector2{1, 1});
    SetPartActive(_selectedIndicator, false);
}

void ProfileCosmeticItemView::OnButtonClicked()
{
    // The pulse is the button's, so that a deselection, which stops the cell's own tweens, lets it end.
    UiAnimationUtility::PlayClickPulse(Owner().GetComponent<Engine::Ui::RectTransform>(), ClickPulseDipScale,
                                       ClickPulseHalfDuration, _button);
    Clicked.Invoke(_id);
}

Engine::Task<> ProfileCosmeticItemView::LoadSpriteAsync(std::string address)
{
    // Without an image or an address nothing is loaded, and the image keeps what it has.
    if (!_iconImage || address.empty())
        co_return;
    // Taken before the await, because the cell may be destroyed while the sprite loads.
    auto life = Lifetime().Watch();
    auto sprite = co_await ViewSprites::LoadSlotAsync(ViewSprites::EnsureScope(_sprites), "icon", std::move(address),
                                                      DestroyToken());
    // The watch is tested first: once it has expired, the members, `_iconImage` among them, must
    // not be read. A load without a sprite leaves the image as it was.
    if (life.expired() || !sprite || !_iconImage)
        co_return;
    _iconImage->SetSprite(std::move(sprite));
    _iconImage->SetEnabled(true);
}

} // namespace Quellmark::Ui
