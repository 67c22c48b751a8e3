/*
 * Draws the lobby HUD: it writes values into labels, a bar and two pictures, shows or hides slots,
 * and passes taps on to stored callbacks. The template's objects are bound by name first, and
 * Awake then blanks them until a presenter pushes data. Buttons are bound to the view's own
 * methods, which forward to whichever callback is set, so binding and unbinding use the same
 * pairs. Pictures load asynchronously through a shared sprite scope and check after the wait that
 * the view still exists. OnDestroy stops the handle's tween and releases the sprites.
 */
#include "game/ui/lobby/hud/OutgameHudView.h"

#include "game/ui/kit/names/MembershipNameComponent.h"

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/types/MetaTypes.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/ResourceTextFormatter.h"
#include "game/ui/kit/ViewSprites.h"

#include <algorithm>

namespace Quellmark::Ui {

namespace {
// Each picture has its own slot in the shared scope. With one name for both, loading a frame would
// release the icon's sprite.
constexpr std::string_view IconSlot = "icon";
constexpr std::string_view FrameSlot = "frame";
} // namespace

// Ties the template's names to the members, so a renamed object must be renamed here too. Required
// labels and the slider are used below without a null test; a reference made optional needs one
// wherever it is used.
void OutgameHudView::DescribeReferences(Engine::ReferenceList<OutgameHudView>& list)
{
    // Despite its name this is the scene object that SetProfileVisible switches on and off; taps
    // come from profileOpenButton.
    list.Required("profileButton", &OutgameHudView::_profileButton);
    list.Optional("profileOpenButton", &OutgameHudView::_profileOpenButton);
    list.Optional("iconImage", &OutgameHudView::_iconImage);
    list.Optional("frameImage", &OutgameHudView::_frameImage);
    list.Required("nicknameText", &OutgameHudView::_nicknameText);
    list.Required("levelText", &OutgameHudView::_levelText);
    list.Required("experienceSlider", &OutgameHudView::_experienceSlider);
    list.Required("staminaSlot", &OutgameHudView::_staminaSlot);
    list.Required("staminaText", &OutgameHudView::_staminaText);
    list.Required("staminaTimerText", &OutgameHudView::_staminaTimerText);
    list.Required("goldSlot", &OutgameHudView::_goldSlot);
    list.Required("goldText", &OutgameHudView::_goldText);
    list.Required("gemSlot", &OutgameHudView::_gemSlot);
    list.Required("gemText", &OutgameHudView::_gemText);
    list.Required("relicKeySlot", &OutgameHudView::_relicKeySlot);
    list.Required("relicKeyText", &OutgameHudView::_relicKeyText);
    list.Required("reinforcementStoneSlot", &OutgameHudView::_reinforcementStoneSlot);
    list.Required("reinforcementStoneText", &OutgameHudView::_reinforcementStoneText);
    list.Required("unidentifiedSkillSlot", &OutgameHudView::_unidentifiedSkillSlot);
    list.Required("unidentifiedSkillText", &OutgameHudView::_unidentifiedSkillText);
    list.Required("resonanceStoneSlot", &OutgameHudView::_resonanceStoneSlot);
    list.Required("resonanceStoneText", &OutgameHudView::_resonanceStoneText);
    list.Optional("staminaButton", &OutgameHudView::_staminaButton);
    list.Optional("goldButton", &OutgameHudView::_goldButton);
    list.Optional("gemButton", &OutgameHudView::_gemButton);
    list.Optional("relicKeyButton", &OutgameHudView::_relicKeyButton);
    list.Optional("reinforcementStoneButton", &OutgameHudView::_reinforcementStoneButton);
    list.Optional("unidentifiedSkillButton", &OutgameHudView::_unidentifiedSkillButton);
    list.Optional("resonanceStoneButton", &OutgameHudView::_resonanceStoneButton);
    list.Optional("settingsButton", &OutgameHudView::_settingsButton);
    list.Optional("settingsHandleTransform", &OutgameHudView::_settingsHandleTransform);
}

// The button is bound to the view's method, not to the callback, so a later call swaps the target
// without touching the button. The other listener setters work the same way.
void OutgameHudView::SetProfileListener(Engine::Callback<void()> callback)
{
    _profileCallback = std::move(callback);
    ButtonBinding::Bind(_profileOpenButton, {this, &OutgameHudView::OnProfileClicked});
}

void OutgameHudView::SetSettingsListener(Engine::Callback<void()> callback)
{
    _settingsCallback = std::move(callback);
    ButtonBinding::Bind(_settingsButton, {this, &OutgameHudView::OnSettingsClicked});
}

void OutgameHudView::SetStaminaListener(Engine::Callback<void()> callback)
{
    _staminaCallback = std::move(callback);
    ButtonBinding::Bind(_staminaButton, {this, &OutgameHudView::OnStaminaClicked});
}

void OutgameHudView::SetCurrencyListener(Engine::Callback<void(StageRewardType)> callback)
{
    _currencyCallback = std::move(callback);
    // Six buttons share one callback; each handler adds its own currency kind through
    // ReportCurrency.
    for (const auto& [button, handler] : CurrencyButtons())
        ButtonBinding::Bind(button, handler);
}

// Unbinds with the same object and method pairs that were bound, then empties the callbacks, so
// that a click handler called after this finds nothing to forward to.
void OutgameHudView::RemoveAllListeners()
{
    ButtonBinding::Unbind(_profileOpenButton, {this, &OutgameHudView::OnProfileClicked});
    ButtonBinding::Unbind(_settingsButton, {this, &OutgameHudView::OnSettingsClicked});
    ButtonBinding::Unbind(_staminaButton, {this, &OutgameHudView::OnStaminaClicked});
    for (const auto& [button, handler] : CurrencyButtons())
        ButtonBinding::Unbind(button, handler);
    _profileCallback = {};
    _settingsCallback = {};
    _staminaCallback = {};
    _currencyCallback = {};
}

// Built anew on each call and walked by both binding and unbinding, which keeps the two in step: a
// new currency button is added here once. Stamina is absent because it has a callback of its own,
// without a kind.
std::vector<std::pair<Engine::Handle<Engine::Ui::Button>, Engine::Callback<void()>>> OutgameHudView::CurrencyButtons()
{
    return {{_goldButton, {this, &OutgameHudView::OnGoldClicked}},
            {_gemButton, {this, &OutgameHudView::OnGemClicked}},
            {_relicKeyButton, {this, &OutgameHudView::OnRelicKeyClicked}},
            {_reinforcementStoneButton, {this, &OutgameHudView::OnReinforcementStoneClicked}},
            {_unidentifiedSkillButton, {this, &OutgameHudView::OnUnidentifiedSkillClicked}},
            {_resonanceStoneButton, {this, &OutgameHudView::OnResonanceStoneClicked}}};
}

void OutgameHudView::OnProfileClicked()
{
    // Calls a local copy, because the callback may lead to RemoveAllListeners, which empties the
    // member while the call is still running. An empty callback makes the tap do nothing.
    if (auto callback = _profileCallback)
        callback();
}

void OutgameHudView::OnSettingsClicked()
{
    if (auto callback = _settingsCallback)
        callback();
}

void OutgameHudView::OnStaminaClicked()
{
    if (auto callback = _staminaCallback)
        callback();
}

void OutgameHudView::ReportCurrency(StageRewardType type)
{
    // Copied before the call for the same reason as in OnProfileClicked.
    if (auto callback = _currencyCallback)
        callback(type);
}

void OutgameHudView::OnGoldClicked()
{
    ReportCurrency(StageRewardType::Gold);
}

void OutgameHudView::OnGemClicked()
{
    ReportCurrency(StageRewardType::Gem);
}

void OutgameHudView::OnRelicKeyClicked()
{
    ReportCurrency(StageRewardType::RelicKey);
}

void OutgameHudView::OnReinforcementStoneClicked()
{
    ReportCurrency(StageRewardType::ReinforcementStone);
}

void OutgameHudView::OnUnidentifiedSkillClicked()
{
    ReportCurrency(StageRewardType::UnidentifiedSkill);
}

void OutgameHudView::OnResonanceStoneClicked()
{
    ReportCurrency(StageRewardType::ResonanceStone);
}

void OutgameHudView::Awake()
{
    // Clears whatever text the template carries, so no placeholder shows before the first real
    // values. The timer label is left out here because SetStaminaTimer also hides its object.
    for (const auto* label : {&_nicknameText, &_levelText, &_staminaText, &_goldText, &_gemText, &_relicKeyText,
                              &_reinforcementStoneText, &_unidentifiedSkillText, &_resonanceStoneText})
        (*label)->SetText({});
    SetStaminaTimer({});
    // A bar to read, not to drag.
    _experienceSlider->SetInteractable(false);
    // A maximum of 0 takes the empty-bar branch, so nothing is divided by zero.
    SetExperience(0, 0);
}

void OutgameHudView::SetProfile(const std::string& nickname, std::int32_t level)
{
    _nicknameText->SetText(nickname);
    _levelText->SetText(std::to_string(level));
}

void OutgameHudView::SetNicknameMembership(std::int32_t membershipType)
{
    // Works on the component attached to the nickname label, so the text set by SetProfile and the
    // tier's look are changed apart from each other.
    MembershipNameComponent::On(_nicknameText)->Initialize(membershipType);
}

void OutgameHudView::SetExperience(std::int32_t current, std::int32_t max)
{
    // The casts keep the fraction: 30 of 120 gives 0.25, where whole-number division would give 0.
    // More than the maximum, such as 150 of 120, stops at 1, and a negative amount at 0.
    float fill = max < 1 ? 0.0f : std::clamp(static_cast<float>(current) / static_cast<float>(max), 0.0f, 1.0f);
    // The range is set before the value, so that the fraction is read against 0 to 1 whatever
    // range the template gave the slider.
    _experienceSlider->SetRange(0.0f, 1.0f);
    _experienceSlider->SetValueWithoutNotify(fill);
}

// The task is dropped on purpose: the caller goes on at once and the picture changes when the load
// is done.
void OutgameHudView::SetIconAddressable(std::string address)
{
    (void)LoadIntoAsync(std::string(IconSlot), _iconImage, std::move(address));
}

void OutgameHudView::SetFrameAddressable(std::string address)
{
    (void)LoadIntoAsync(std::string(FrameSlot), _frameImage, std::move(address));
}

// The slot releases the sprite of the load before it, so that the newest picture stands.
Engine::Task<> OutgameHudView::LoadIntoAsync(std::string slot, Engine::Handle<Engine::Ui::Image> image,
                                             std::string address)
{
    // Parameters are taken by value because the coroutine outlives the caller's arguments once it
    // waits. Without an image or address it ends before a scope is made, and the old picture
    // stays.
    if (!image || address.empty())
        co_return;
    // Taken before the wait, as the view can be destroyed during it; the watch can be asked
    // afterwards without touching the view.
    auto view = Lifetime().Watch();
    auto sprites = ViewSprites::EnsureScope(_sprites);
    auto sprite = co_await ViewSprites::LoadSlotAsync(sprites, std::move(slot), std::move(address), DestroyToken());
    // Nothing of the view may be used before this test. The image is tested apart from the view,
    // and a load that brought no sprite leaves the picture unchanged.
    if (view.expired() || !image || !sprite)
        co_return;
    image->SetSprite(std::move(sprite));
    // Lets a template keep the image disabled until there is a sprite to show.
    image->SetEnabled(true);
}

void OutgameHudView::OnDestroy()
{
    // Killed first, so the tween no longer turns a handle whose view is going away.
    if (_settingsHandleTween.IsValid())
        _settingsHandleTween.Kill();
    // Disposed explicitly, since a reset alone only drops this view's share of the pointer and the
    // sprites would wait for any other holder.
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
}

void OutgameHudView::SetStamina(std::int32_t current, std::int32_t max)
{
    _staminaText->SetText(std::to_string(current) + "/" + std::to_string(max));
}

void OutgameHudView::SetStaminaTimer(const std::string& text)
{
    _staminaTimerText->SetText(text);
    // Switches the label's whole object, so text and visibility can't disagree: "04:59" shows it,
    // an empty text hides it.
    _staminaTimerText->Owner().SetActive(!text.empty());
}

void OutgameHudView::SetCount(const Engine::Handle<Engine::Ui::Label>& label, std::int32_t value)
{
    label->SetText(FormatCount(value));
}

std::string OutgameHudView::FormatCount(std::int32_t value)
{
    // 999999 is written in full and 1000000 is the first value to take the short form. Negative
    // values are below the limit too and keep all their digits.
    if (value < FullDigitsBelow)
        return std::to_string(value);
    return ResourceTextFormatter::FormatAmount(value);
}

void OutgameHudView::SetGold(std::int32_t value)
{
    SetCount(_goldText, value);
}

void OutgameHudView::SetGem(std::int32_t value)
{
    SetCount(_gemText, value);
}

void OutgameHudView::SetRelicKey(std::int32_t value)
{
    SetCount(_relicKeyText, value);
}

void OutgameHudView::SetReinforcementStone(std::int32_t value)
{
    SetCount(_reinforcementStoneText, value);
}

void OutgameHudView::SetUnidentifiedSkill(std::int32_t value)
{
    SetCount(_unidentifiedSkillText, value);
}

void OutgameHudView::SetResonanceStone(std::int32_t value)
{
    SetCount(_resonanceStoneText, value);
}

void OutgameHudView::SetSlotActive(const Engine::Handle<Engine::SceneObject>& slot, bool active)
{
    // An empty handle is skipped, so one absent slot doesn't stop the others from being set.
    if (slot)
        slot->SetActive(active);
}

// Sets every slot, on or off, so nothing shown for the previous tab is left over. Hidden counters
// still receive their values and are current when shown again.
void OutgameHudView::ApplyCurrencyVisibility(const CurrencyDisplayConfig& config)
{
    SetSlotActive(_staminaSlot, config.ShowStamina);
    SetSlotActive(_goldSlot, config.ShowGold);
    SetSlotActive(_gemSlot, config.ShowGem);
    SetSlotActive(_relicKeySlot, config.ShowRelicKey);
    SetSlotActive(_reinforcementStoneSlot, config.ShowReinforcementStone);
    SetSlotActive(_unidentifiedSkillSlot, config.ShowUnidentifiedSkill);
    SetSlotActive(_resonanceStoneSlot, config.ShowResonanceStone);
}

void OutgameHudView::SetProfileVisible(bool visible)
{
    _profileButton->SetActive(visible);
}

void OutgameHudView::SetSettingsHandleRotation(float angleZ)
{
    Engine::Handle<Engine::SceneObject> target = _settingsHandleTransform;
    // Without a separate handle object the settings button itself turns; with neither, the call
    // does nothing.
    if (!target && _settingsButton)
        target = Engine::Handle<Engine::SceneObject>(&_settingsButton->Owner());
    if (!target)
        return;
    // A quick tab change can arrive before the last swing ends. The old tween is stopped so that
    // two don't pull the same rotation towards different angles, and the new one starts from the
    // angle reached.
    if (_settingsHandleTween.IsValid())
        _settingsHandleTween.Kill();
    // Unscaled, so the handle also moves while game time is slowed or paused.
    _settingsHandleTween = Engine::Tweens::Rotation(target, angleZ, _settingsHandleDuration)
                               .SetEase(_settingsHandleEase)
                               .SetUnscaled()
                               .SetOwner(this);
}

} // namespace Quellmark::Ui
