/*
 * Fills one skill slot with its icon, frame, lock and detail text, and passes the stored detail on
 * when the slot is tapped. Bind shows the fallback icon at once and starts a load that swaps in
 * the real one later. A generation counter shared by Bind, LoadIconAsync and OnDestroy tells
 * whether a finished load still belongs to the slot, so it can be bound again while a load is
 * running.
 */
#include "game/ui/battle/units/UnitInGameSkillSlotView.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/ui/kit/ViewSprites.h"

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<UnitInGameSkillSlotView> registrar{"UnitInGameSkillSlotView"};

} // namespace

void UnitInGameSkillSlotView::DescribeReferences(Engine::ReferenceList<UnitInGameSkillSlotView>& list)
{
    list.Required("iconImage", &UnitInGameSkillSlotView::_iconImage);
    list.Required("button", &UnitInGameSkillSlotView::_button);
    list.Required("frameImage", &UnitInGameSkillSlotView::_frameImage);
    // A hidden image that only lends its sprite: the frame of the last sub-skill.
    list.Optional("level12Frame", &UnitInGameSkillSlotView::_level12Frame);
    list.Required("lockObject", &UnitInGameSkillSlotView::_lockObject);
}

void UnitInGameSkillSlotView::Awake()
{
    // The flag keeps the listener single if Awake runs again; a second one would send two detail
    // requests for each tap.
    if (!_listening)
    {
        _button->AddListener({this, &UnitInGameSkillSlotView::HandleClick});
        _listening = true;
    }
}

void UnitInGameSkillSlotView::OnDestroy()
{
    // Advancing the counter makes a load still in flight fail its generation check.
    ++_iconGeneration;
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
}

void UnitInGameSkillSlotView::Bind(std::string iconAddress, std::shared_ptr<Engine::Sprite> fallbackIcon,
                                   std::int32_t unlockLevel, bool isUnlocked, std::string skillName,
                                   std::string detailDescription,
                                   Engine::Callback<void(const UnitSubSkillDetailData&)> skillDetailRequest)
{
    _iconImage->SetSprite(fallbackIcon);
    // Without a fallback the image is switched off until LoadIconAsync has a sprite for it.
    _iconImage->SetEnabled(fallbackIcon != nullptr);
    // Two quick binds take generations 1 and 2; when the load of the first ends, 1 no longer
    // matches and its sprite is dropped.
    const auto generation = ++_iconGeneration;
    if (iconAddress.empty())
    {
        if (_sprites)
            _sprites->ReleaseSlot(IconSlotKey);
    }
    else
        (void)LoadIconAsync(std::move(iconAddress), generation);

    SetUnlocked(isUnlocked);

    // The frame's own sprite is saved before the first bind can overwrite it. Otherwise a slot
    // bound at level 12 and then at level 6 could not get its plain frame back.
    if (!_defaultFrameCaptured)
    {
        _defaultFrameSprite = _frameImage->Sprite();
        _defaultFrameCaptured = true;
    }
    const auto level12 = _level12Frame ? _level12Frame->Sprite() : nullptr;
    _frameImage->SetSprite(unlockLevel >= MaxSubSkillUnlockLevel && level12 ? level12 : _defaultFrameSprite);

    _skillDetailRequest = std::move(skillDetailRequest);
    // The empty anchor and Left placement hold only until a tap, when HandleClick sets both.
    _skillDetailData = {std::move(skillName), std::move(detailDescription), {}, ESubSkillPopupPlacement::Left};
}

Engine::Task<> UnitInGameSkillSlotView::LoadIconAsync(std::string address, std::uint64_t generation)
{
    auto sprite = co_await ViewSprites::LoadSlotAsync(ViewSprites::EnsureScope(_sprites), std::string(IconSlotKey),
                                                      std::move(address), DestroyToken());
    if (!IsAlive() || generation != _iconGeneration || !sprite)
        co_return;
    _iconImage->SetSprite(std::move(sprite));
    _iconImage->SetEnabled(true);
}

void UnitInGameSkillSlotView::SetUnlocked(bool unlocked)
{
    _lockObject->SetActive(!unlocked);
}

bool UnitInGameSkillSlotView::IsUnlocked() const
{
    // The lock object is the only record of this state, so there is no separate flag to keep in
    // step.
    return !_lockObject->IsActiveSelf();
}

// The middle of the button's top edge, in screen pixels through the canvas it lies on.
Engine::Vector2 UnitInGameSkillSlotView::TopCenter() const
{
    const auto rect = _button->Owner().GetComponent<Engine::Ui::RectTransform>();
    if (!rect)
        return {};
    const auto bounds = rect->LocalRect();
    // Local Y grows upwards, so Y plus Height is the top edge: Y = -40 with Height = 80 gives 40.
    return rect->LocalToScreen({bounds.Center().X, bounds.Y + bounds.Height});
}

void UnitInGameSkillSlotView::HandleClick()
{
    // Measured at each tap, because the slot may have moved since Bind.
    _skillDetailData.AnchorScreenPosition = TopCenter();
    _skillDetailData.Placement = ESubSkillPopupPlacement::Top;
    if (_skillDetailRequest.IsAlive())
        _skillDetailRequest(_skillDetailData);
}

} // namespace Quellmark::Ui
