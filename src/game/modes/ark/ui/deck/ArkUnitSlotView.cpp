/*
 * Draws one cell in the state its caller picks. Each of the public bind methods comes down to the
 * same steps, Store, SetFlags, ShowUnit and SetDots, so a reused cell takes on its new state
 * whichever it had before. ShowUnit ends in LoadIcon, which loads asynchronously and uses the
 * stored address to drop late results. A tap hands back the click argument kept by Store, which is
 * the slot index for a deck position and the unit id for a list entry.
 */
#include "game/modes/ark/ui/deck/ArkUnitSlotView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/contracts/IRedDotService.h"
#include "game/modes/ark/ui/deck/ArkDeckTexts.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/ViewSprites.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<ArkUnitSlotView> registrar{"ArkUnitSlotView"};
constexpr std::string_view IconSlotKey = "icon";

void ShowStarRow(const Engine::Handle<Engine::SceneObject>& row, bool shown, bool full, std::int32_t starCount)
{
    if (!row)
        return;
    for (std::size_t i = 0; i < row->ChildCount(); ++i)
    {
        const bool belowCount = static_cast<std::int32_t>(i) < starCount;
        // A hidden unit needs shown as well as the count: with a count of 0 alone, the empty row
        // would still light all its stars.
        SetPartActive(row->Child(i), shown && (full ? belowCount : !belowCount));
    }
}
} // namespace

void ArkUnitSlotView::DescribeReferences(Engine::ReferenceList<ArkUnitSlotView>& list)
{
    list.Optional("unitIcon", &ArkUnitSlotView::_unitIcon);
    list.Optional("rankText", &ArkUnitSlotView::_rankText);
    list.Optional("lockObject", &ArkUnitSlotView::_lockObject);
    list.Optional("unlockableOverlay", &ArkUnitSlotView::_unlockableOverlay);
    list.Optional("lockedNotUnlockableOverlay", &ArkUnitSlotView::_lockedNotUnlockableOverlay);
    list.Optional("unlockCostText", &ArkUnitSlotView::_unlockCostText);
    list.Optional("emptyObject", &ArkUnitSlotView::_emptyObject);
    list.Optional("button", &ArkUnitSlotView::_button);
    list.Optional("starsEmpty", &ArkUnitSlotView::_starsEmpty);
    list.Optional("starsFull", &ArkUnitSlotView::_starsFull);
    list.Optional("redDot", &ArkUnitSlotView::_redDot);
    list.Optional("unlockRedDot", &ArkUnitSlotView::_unlockRedDot);
}

void ArkUnitSlotView::Awake()
{
    ButtonBinding::Bind(_button, {this, &ArkUnitSlotView::OnClicked});
}

void ArkUnitSlotView::OnDestroy()
{
    ButtonBinding::Unbind(_button, {this, &ArkUnitSlotView::OnClicked});
    _onClicked = {};
    // The scope is null if this cell never asked for an icon.
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
}

void ArkUnitSlotView::BindEquipped(std::int32_t slotIndex, std::int32_t unitId, std::int32_t displayRank,
                                   std::int32_t starCount, Engine::Callback<void(std::int32_t)> onClick)
{
    // The id 0 is also BunkerTargetId, so this test keeps an equipped position without a unit from
    // being drawn as the bunker.
    if (unitId < 1)
    {
        BindEmpty(slotIndex, std::move(onClick));
        return;
    }
    // The slot index goes in twice, as the cell's position and as the value a tap reports.
    Store(slotIndex, unitId, slotIndex, std::move(onClick));
    SetFlags(false, false, false);
    ShowUnit(unitId, true, displayRank, starCount);
    SetDots(Contracts::RedDotPaths::ArkUnitEditLeaf(unitId), {});
}

void ArkUnitSlotView::BindEmpty(std::int32_t slotIndex, Engine::Callback<void(std::int32_t)> onClick)
{
    Store(slotIndex, 0, slotIndex, std::move(onClick));
    SetFlags(false, false, true);
    ShowUnit(0, false, 0, 0);
    SetDots({}, {});
}

void ArkUnitSlotView::BindBunker(std::int32_t slotIndex, std::int32_t displayRank, std::int32_t starCount,
                                 Engine::Callback<void(std::int32_t)> onClick)
{
    // The stored unit id is 0, just as for an empty or locked position, so UnitId alone cannot
    // tell the bunker from them.
    Store(slotIndex, 0, slotIndex, std::move(onClick));
    SetFlags(false, false, false);
    // The bunker's id is 0, which is why shown is passed separately and not worked out from the
    // id.
    ShowUnit(BunkerTargetId, true, displayRank, starCount);
    SetDots(Contracts::RedDotPaths::ArkUnitEditLeaf(BunkerTargetId), {});
}

void ArkUnitSlotView::BindLocked(std::int32_t slotIndex, bool unlockable, std::int32_t cost,
                                 Engine::Callback<void(std::int32_t)> onClick)
{
    Store(slotIndex, 0, slotIndex, std::move(onClick));
    SetFlags(true, unlockable, false);
    ShowUnit(0, false, 0, 0);
    // The text is cleared when the slot is not for sale, so a reused cell does not keep an earlier
    // price.
    SetPlainText(_unlockCostText, unlockable ? std::to_string(cost) : std::string());
    // A locked position has no unit and so no unit dot; the unlock dot gets its path only when the
    // slot can be bought.
    SetDots({}, unlockable ? std::string(Contracts::RedDotPaths::Lobby_Ark_SlotUnlock) : std::string());
}

void ArkUnitSlotView::BindListEntry(std::int32_t unitId, std::int32_t displayRank, std::int32_t starCount,
                                    Engine::Callback<void(std::int32_t)> onClick)
{
    // A list entry has no position, so its index is -1 and a tap reports the unit id instead.
    Store(ListEntrySlotIndex, unitId, unitId, std::move(onClick));
    SetFlags(false, false, false);
    // An id below 1 leaves the entry blank, without the empty marker that BindEquipped would show
    // for it.
    const bool shown = unitId >= 1;
    ShowUnit(unitId, shown, displayRank, starCount);
    SetDots(shown ? Contracts::RedDotPaths::ArkUnitEditLeaf(unitId) : std::string(), {});
}

void ArkUnitSlotView::Store(std::int32_t slotIndex, std::int32_t unitId, std::int32_t clickArgument,
                            Engine::Callback<void(std::int32_t)> onClick)
{
    _onClicked = std::move(onClick);
    _slotIndex = slotIndex;
    _unitId = unitId;
    _clickArgument = clickArgument;
    // The button answers in every state, locked ones included; what a tap then means is up to the
    // callback.
    if (_button)
        _button->SetInteractable(true);
}

void ArkUnitSlotView::SetFlags(bool locked, bool unlockable, bool empty)
{
    SetPartActive(_lockObject, locked);
    // A locked cell shows exactly one of these two overlays, chosen by unlockable, and a cell that
    // is not locked shows neither.
    SetPartActive(_unlockableOverlay, locked && unlockable);
    SetPartActive(_lockedNotUnlockableOverlay, locked && !unlockable);
    SetPartActive(_emptyObject, empty);
}

void ArkUnitSlotView::ShowUnit(std::int32_t unitId, bool shown, std::int32_t displayRank, std::int32_t starCount)
{
    if (_unitIcon)
    {
        SetPartActive(_unitIcon->OwnerHandle(), shown);
        if (shown)
            _unitIcon->SetColor(Engine::Color::White());
    }
    if (_rankText)
    {
        SetPartActive(_rankText->OwnerHandle(), shown);
        if (shown)
            SetPlainText(_rankText, std::to_string(displayRank));
    }
    ShowStarRow(_starsEmpty, shown, false, starCount);
    ShowStarRow(_starsFull, shown, true, starCount);
    // The empty address for a hidden unit makes LoadIcon release the old picture and disown a load
    // still under way.
    LoadIcon(shown ? ArkDeckTexts::UnitIconAddress(unitId) : std::string());
}

void ArkUnitSlotView::SetDots(std::string unitPath, std::string unlockPath)
{
    // Both paths are passed on at every bind, empty ones too, so a reused cell does not keep the
    // path of its former unit.
    if (_redDot)
        _redDot->SetNodePath(std::move(unitPath));
    if (_unlockRedDot)
        _unlockRedDot->SetNodePath(std::move(unlockPath));
}

// A rebind to the same unit keeps the picture it has.
void ArkUnitSlotView::LoadIcon(std::string address)
{
    if (address.empty())
    {
        if (_sprites)
            _sprites->ReleaseSlot(IconSlotKey);
        // Without this, binding the same unit again would match the old address and skip loading
        // the picture just released.
        _loadedIconAddress.clear();
        return;
    }
    if (address == _loadedIconAddress)
        return;
    // Recorded before the load starts, since the returning load is checked against it.
    _loadedIconAddress = address;
    (void)LoadIconAsync(std::move(address));
}

Engine::Task<> ArkUnitSlotView::LoadIconAsync(std::string address)
{
    auto sprite = co_await ViewSprites::LoadSlotAsync(ViewSprites::EnsureScope(_sprites), std::string(IconSlotKey),
                                                      address, DestroyToken());
    // A cell bound again during the wait must not get the old picture: going from unit 5 to unit 8
    // changes the stored address, so the load for unit 5 ends here.
    if (!IsAlive() || !sprite || !_unitIcon || address != _loadedIconAddress)
        co_return;
    _unitIcon->SetSprite(std::move(sprite));
}

// The presenter's answer to a tap rebinds this very cell, which replaces the callback under way; the
// copy keeps it alive until it returns.
void ArkUnitSlotView::OnClicked()
{
    if (auto callback = _onClicked)
        callback(_clickArgument);
}

} // namespace Quellmark::Ui
