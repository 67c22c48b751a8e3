/*
 * Passive view of the popup: the setters push ready-made texts, icons and states into the labels,
 * buttons and parameter frames, and clicks travel back out through stored callbacks. Each listener
 * setter stores its callback and binds a private click method of this view, and RemoveListeners
 * undoes both halves. Whatever concerns the parameter frames goes through one array filled in
 * Awake, so Awake has to run before listeners or frame data are set. The purchase and equip
 * setters each write the active flag of the same three buttons, so the later call decides what is
 * shown.
 */
#include "game/meta/weapons/ui/AncientWeaponDetailPopupView.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/contracts/IRedDotService.h"
#include "game/meta/weapons/ui/AncientWeaponParamFrameView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/glossary/GlossaryLinkTextView.h"

#include <algorithm>

namespace Quellmark::Ui {

// Each colour channel is 64 / 255 with alpha left at 1, a dark grey that stays opaque.
const Engine::Color AncientWeaponDetailPopupView::UnownedIconColor{0.2509804f, 0.2509804f, 0.2509804f, 1};

void AncientWeaponDetailPopupView::DescribeReferences(Engine::ReferenceList<AncientWeaponDetailPopupView>& list)
{
    list.Required("nameText", &AncientWeaponDetailPopupView::_nameText);
    list.Required("descriptionText", &AncientWeaponDetailPopupView::_descriptionText);
    list.Required("iconImage", &AncientWeaponDetailPopupView::_iconImage);
    list.Required("paramFrame1", &AncientWeaponDetailPopupView::_paramFrame1);
    list.Required("paramFrame2", &AncientWeaponDetailPopupView::_paramFrame2);
    list.Required("paramFrame3", &AncientWeaponDetailPopupView::_paramFrame3);
    list.Required("unlockButton", &AncientWeaponDetailPopupView::_unlockButton);
    list.Required("unlockCostText", &AncientWeaponDetailPopupView::_unlockCostText);
    list.Required("equipButton", &AncientWeaponDetailPopupView::_equipButton);
    list.Required("unequipButton", &AncientWeaponDetailPopupView::_unequipButton);
    // The one optional reference, which is why SetEquipState tests it before use, while the
    // buttons and labels are used without a test.
    list.Optional("equipRedDot", &AncientWeaponDetailPopupView::_equipRedDot);
    list.Required("closeButton", &AncientWeaponDetailPopupView::_closeButton);
}

void AncientWeaponDetailPopupView::Awake()
{
    // Position carries meaning here: order n is read from index n - 1, so order 2 reaches
    // _paramFrame2 at index 1. Listing the frames differently would send data and effects to the
    // wrong one.
    _paramFrames = {_paramFrame1, _paramFrame2, _paramFrame3};
}

// One callback serves two buttons, so the close button and the dimmed background both end in
// OnCloseClicked.
void AncientWeaponDetailPopupView::SetCloseListener(Listener callback)
{
    _closeCallback = std::move(callback);
    ButtonBinding::Bind(_closeButton, {this, &AncientWeaponDetailPopupView::OnCloseClicked});
    ButtonBinding::Bind(BackgroundButton(), {this, &AncientWeaponDetailPopupView::OnCloseClicked});
}

void AncientWeaponDetailPopupView::SetPurchaseListener(Listener callback)
{
    _purchaseCallback = std::move(callback);
    ButtonBinding::Bind(_unlockButton, {this, &AncientWeaponDetailPopupView::OnPurchaseClicked});
}

void AncientWeaponDetailPopupView::SetEquipListener(Listener callback)
{
    _equipCallback = std::move(callback);
    ButtonBinding::Bind(_equipButton, {this, &AncientWeaponDetailPopupView::OnEquipClicked});
}

void AncientWeaponDetailPopupView::SetUnequipListener(Listener callback)
{
    _unequipCallback = std::move(callback);
    ButtonBinding::Bind(_unequipButton, {this, &AncientWeaponDetailPopupView::OnUnequipClicked});
}

void AncientWeaponDetailPopupView::SetParamUpgradeListener(ParamUpgradeListener callback)
{
    // A single callback covers all the frames. Each frame is told its own order and hands it back
    // on a click, and OnParamUpgradeClicked passes it on unchanged.
    _paramUpgradeCallback = std::move(callback);
    for (std::size_t i = 0; i < _paramFrames.size(); ++i)
        if (const auto& frame = _paramFrames[i])
            frame->SetUpgradeListener(static_cast<std::int32_t>(i) + 1,
                                      {this, &AncientWeaponDetailPopupView::OnParamUpgradeClicked});
}

// Every object and method pair bound by the setters is named again here. A button bound in a new
// setter needs its matching Unbind in this method.
void AncientWeaponDetailPopupView::RemoveListeners()
{
    ButtonBinding::Unbind(_closeButton, {this, &AncientWeaponDetailPopupView::OnCloseClicked});
    ButtonBinding::Unbind(BackgroundButton(), {this, &AncientWeaponDetailPopupView::OnCloseClicked});
    ButtonBinding::Unbind(_unlockButton, {this, &AncientWeaponDetailPopupView::OnPurchaseClicked});
    ButtonBinding::Unbind(_equipButton, {this, &AncientWeaponDetailPopupView::OnEquipClicked});
    ButtonBinding::Unbind(_unequipButton, {this, &AncientWeaponDetailPopupView::OnUnequipClicked});
    for (const auto& frame : _paramFrames)
        if (frame)
            frame->RemoveListener();
    // Emptying the callbacks also lets go of whatever they refer to, and a click method called
    // after this finds nothing to call and returns.
    _closeCallback = {};
    _purchaseCallback = {};
    _equipCallback = {};
    _unequipCallback = {};
    _paramUpgradeCallback = {};
}

void AncientWeaponDetailPopupView::OnCloseClicked()
{
    // Calls a copy, because the callback may itself lead to RemoveListeners or a new
    // SetCloseListener, which would overwrite the member while it is still running. The other
    // click methods copy for the same reason.
    if (auto callback = _closeCallback)
        callback();
}

void AncientWeaponDetailPopupView::OnPurchaseClicked()
{
    if (auto callback = _purchaseCallback)
        callback();
}

void AncientWeaponDetailPopupView::OnEquipClicked()
{
    if (auto callback = _equipCallback)
        callback();
}

void AncientWeaponDetailPopupView::OnUnequipClicked()
{
    if (auto callback = _unequipCallback)
        callback();
}

void AncientWeaponDetailPopupView::OnParamUpgradeClicked(std::int32_t paramOrder)
{
    if (auto callback = _paramUpgradeCallback)
        callback(paramOrder);
}

// Looked up on each call from the PopupFrame on this view's own object. Without such a component
// the result is an empty handle.
Engine::Handle<Engine::Ui::Button> AncientWeaponDetailPopupView::BackgroundButton() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

void AncientWeaponDetailPopupView::SetHeader(std::string name, std::string description,
                                             std::shared_ptr<Engine::Sprite> icon, bool owned)
{
    SetPlainText(_nameText, std::move(name));
    // Through the glossary view where the label has one, which turns its markers into links.
    auto glossary = _descriptionText->Owner().GetComponent<GlossaryLinkTextView>();
    GlossaryLinkTextView::SetTextOrFallback(glossary.TryGet(), _descriptionText.TryGet(), std::move(description));
    // Has to be read before the move on the next line: a moved-from shared_ptr is null, so a later
    // test would disable the image even when an icon was given.
    const bool hasIcon = icon != nullptr;
    _iconImage->SetSprite(std::move(icon));
    _iconImage->SetEnabled(hasIcon);
    // Ownership changes only the tint; the same sprite is used in both cases.
    _iconImage->SetColor(owned ? Engine::Color{1, 1, 1, 1} : UnownedIconColor);
}

void AncientWeaponDetailPopupView::SetParamFrame(std::int32_t paramOrder, std::string name,
                                                 std::shared_ptr<Engine::Sprite> icon, std::string currentText,
                                                 std::string nextText, std::int32_t level, std::int32_t maxLevel,
                                                 std::int32_t cost, bool isMax, bool canAfford, bool owned)
{
    const auto& frames = _paramFrames;
    // Orders run from 1 to 3, so 0 and 4 are ignored. The test comes before the cast below, since
    // 0 - 1 turned into an unsigned index would point far outside the array.
    if (paramOrder < 1 || paramOrder > static_cast<std::int32_t>(frames.size()))
        return;
    if (const auto& frame = frames[static_cast<std::size_t>(paramOrder - 1)])
        frame->SetData(std::move(name), std::move(icon), std::move(currentText), std::move(nextText), level, maxLevel,
                       cost, isMax, canAfford, owned);
}

// Switches the frame's whole object on or off and leaves the data given through SetParamFrame
// alone. An order out of range does nothing.
void AncientWeaponDetailPopupView::SetParamFrameShown(std::int32_t paramOrder, bool shown)
{
    const auto& frames = _paramFrames;
    if (paramOrder >= 1 && paramOrder <= static_cast<std::int32_t>(frames.size()))
        if (const auto& frame = frames[static_cast<std::size_t>(paramOrder - 1)])
            frame->Owner().SetActive(shown);
}

// Reads back the flag that SetParamFrameShown writes. An order out of range or a missing frame
// counts as not shown.
bool AncientWeaponDetailPopupView::IsParamFrameShown(std::int32_t paramOrder) const
{
    const auto& frames = _paramFrames;
    if (paramOrder < 1 || paramOrder > static_cast<std::int32_t>(frames.size()))
        return false;
    const auto& frame = frames[static_cast<std::size_t>(paramOrder - 1)];
    return frame && frame->Owner().IsActiveSelf();
}

void AncientWeaponDetailPopupView::SetPurchaseState(std::int32_t cost)
{
    _unlockButton->Owner().SetActive(true);
    // The number goes in as plain digits without group separators, so a cost of 1200 reads 1200
    // after the stone sprite.
    _unlockCostText->SetText(Engine::Format(CostFormat, std::to_string(cost)));
    _equipButton->Owner().SetActive(false);
    _unequipButton->Owner().SetActive(false);
}

void AncientWeaponDetailPopupView::SetEquipState(std::int32_t weaponId, bool isEquipped)
{
    // The red dot path depends on the weapon id, so it is set on every call; otherwise the dot
    // would keep following the weapon shown before.
    if (_equipRedDot)
        _equipRedDot->SetNodePath(Contracts::RedDotPaths::AncientWeaponEquipLeaf(weaponId));
    _unlockButton->Owner().SetActive(false);
    // Exactly one of the two buttons is active after this: equip when the weapon is not equipped,
    // unequip when it is.
    _equipButton->Owner().SetActive(!isEquipped);
    _unequipButton->Owner().SetActive(isEquipped);
}

float AncientWeaponDetailPopupView::PlayParamLockBreak()
{
    // The locks start together, so the whole break lasts as long as the slowest one and not the
    // sum: 0.5, 0.8 and 0.6 seconds give 0.8. With no frames the result stays 0.
    float longest = 0;
    for (const auto& frame : _paramFrames)
    {
        if (!frame)
            continue;
        frame->PlayLockBreak();
        longest = std::max(longest, frame->LockBreakDurationSeconds());
    }
    return longest;
}

void AncientWeaponDetailPopupView::PlayParamUpgradeEffect(std::int32_t paramOrder)
{
    const auto& frames = _paramFrames;
    if (paramOrder >= 1 && paramOrder <= static_cast<std::int32_t>(frames.size()))
        if (const auto& frame = frames[static_cast<std::size_t>(paramOrder - 1)])
            frame->PlayUpgradeEffect();
}

// Returns what the label holds now, which can differ from the string given to SetHeader once the
// glossary view has replaced its markers.
std::string AncientWeaponDetailPopupView::DescriptionText() const
{
    return _descriptionText->Text();
}

// No separate state is kept: this and the two queries below read the active flags last written by
// SetPurchaseState or SetEquipState.
bool AncientWeaponDetailPopupView::IsPurchaseShown() const
{
    return _unlockButton->Owner().IsActiveSelf();
}

bool AncientWeaponDetailPopupView::IsEquipShown() const
{
    return _equipButton->Owner().IsActiveSelf();
}

bool AncientWeaponDetailPopupView::IsUnequipShown() const
{
    return _unequipButton->Owner().IsActiveSelf();
}

} // namespace Quellmark::Ui
