/*
 * Writes the profile's values into labels, an experience bar and two pictures. The text setters
 * act at once, while the icon and frame share one coroutine that loads a sprite and assigns it
 * later. Both loads go through the same sprite scope, which the view drops when it is destroyed,
 * so the coroutine checks that the view is still there before touching the image.
 */
#include "game/meta/profile/ui/ProfilePopupView.h"
#include "game/ui/kit/names/MembershipNameComponent.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/ViewSprites.h"
#include "game/ui/kit/rewards/CurrencySpriteHelper.h"

namespace Quellmark::Ui {

namespace {
// Separate slot names keep the icon's load apart from the frame's in the shared scope.
constexpr std::string_view IconSlot = "icon";
constexpr std::string_view FrameSlot = "frame";
} // namespace

void ProfilePopupView::DescribeReferences(Engine::ReferenceList<ProfilePopupView>& list)
{
    list.Optional("iconImage", &ProfilePopupView::_iconImage);
    list.Optional("frameImage", &ProfilePopupView::_frameImage);
    list.Optional("nicknameText", &ProfilePopupView::_nicknameText);
    list.Optional("gamerIdText", &ProfilePopupView::_gamerIdText);
    list.Optional("levelText", &ProfilePopupView::_levelText);
    list.Optional("expText", &ProfilePopupView::_expText);
    list.Optional("expSlider", &ProfilePopupView::_expSlider);
    list.Required("changeNicknameButton", &ProfilePopupView::_changeNicknameButton);
    list.Required("editButton", &ProfilePopupView::_editButton);
    list.Optional("closeButton", &ProfilePopupView::_closeButton);
    list.Optional("gamerIdCopyButton", &ProfilePopupView::_gamerIdCopyButton);
}

Engine::Handle<Engine::Ui::Button> ProfilePopupView::DimBackground() const
{
    // A popup without a PopupFrame component yields an empty handle.
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void ProfilePopupView::SetNickname(std::string text, std::int32_t membershipType)
{
    SetPlainText(_nicknameText, std::move(text));
    if (_nicknameText)
        MembershipNameComponent::On(_nicknameText)->Initialize(membershipType);
}

void ProfilePopupView::SetGamerId(std::string text)
{
    SetPlainText(_gamerIdText, std::move(text));
}

void ProfilePopupView::SetLevel(std::int32_t level)
{
    SetPlainText(_levelText, Engine::Format(LevelFormat, level));
}

void ProfilePopupView::SetExp(std::int32_t current, std::int32_t max)
{
    // The casts avoid integer division: 30 of 120 gives 0.25 and not 0. A maximum below 1 gives 0,
    // which also avoids dividing by zero.
    if (_expSlider)
        _expSlider->SetValueWithoutNotify(max < 1 ? 0.0f : static_cast<float>(current) / static_cast<float>(max));
    SetPlainText(_expText, Engine::FormatValue(current, CurrencySpriteHelper::AmountFormat) + "/" +
                               Engine::FormatValue(max, CurrencySpriteHelper::AmountFormat));
}

void ProfilePopupView::SetIconAddressable(std::string address)
{
    LoadIntoAsync(std::string(IconSlot), _iconImage, std::move(address));
}

void ProfilePopupView::SetFrameAddressable(std::string address)
{
    LoadIntoAsync(std::string(FrameSlot), _frameImage, std::move(address));
}

// The strings and the handle are taken by value because the coroutine can outlive the setter's
// call, and references to its arguments would dangle.
Engine::Task<> ProfilePopupView::LoadIntoAsync(std::string slot, Engine::Handle<Engine::Ui::Image> image,
                                               std::string address)
{
    if (!image || address.empty())
        co_return;
    // Taken before the await, as the view may be gone when the coroutine resumes.
    auto life = Lifetime().Watch();
    auto sprite = co_await ViewSprites::LoadSlotAsync(ViewSprites::EnsureScope(_sprites), std::move(slot),
                                                      std::move(address), DestroyToken());
    // A null sprite leaves the old picture in place; the image is tested again because it can be
    // destroyed during the wait.
    if (life.expired() || !sprite || !image)
        co_return;
    image->SetSprite(std::move(sprite));
    image->SetEnabled(true);
}

void ProfilePopupView::OnDestroy()
{
    _sprites.reset();
}

} // namespace Quellmark::Ui
