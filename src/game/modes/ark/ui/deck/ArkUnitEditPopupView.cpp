/*
 * Fills the unit edit popup and reports its taps: a caller sets the header, the rank and the list
 * cells, and the two buttons come back through the callbacks given to SetListeners. The layout
 * references are optional, so each setter skips a part that is not there. Header icons load
 * asynchronously, and the stored address decides whether a finished load may still be shown. The
 * fold state is one flag that drives the spacer, the inventory box and the arrow. OnDestroy undoes
 * the button bindings, stops the tween and gives up the loaded pictures.
 */
#include "game/modes/ark/ui/deck/ArkUnitEditPopupView.h"

#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/modes/ark/ui/deck/ArkCardSlotView.h"
#include "game/modes/ark/ui/deck/ArkUnitRankSlotGroupView.h"
#include "game/modes/ark/ui/lobby/ArkCurrencyBarView.h"
#include "game/modes/ark/ui/lobby/ArkListLayoutRebuilder.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/SampleSprites.h"
#include "game/ui/kit/ViewSprites.h"
#include "game/ui/kit/lists/CellListView.h"
#include "game/ui/kit/popups/PopupGrowth.h"

#include <cmath>

namespace Quellmark::Ui {

namespace {
// Loading and releasing must use this same key, or a release would miss the picture that the
// header loaded.
constexpr std::string_view UnitIconSlotKey = "unitIcon";

// Each star image under one row, in order.
void ShowStars(const Engine::Handle<Engine::SceneObject>& row, bool full, std::int32_t starCount)
{
    if (!row)
        return;
    for (std::size_t i = 0; i < row->ChildCount(); ++i)
    {
        // With starCount 3 and five images in each row, the full row shows indices 0 to 2 and the
        // empty row shows 3 and 4. A count of zero or less lights the whole empty row, and one at
        // or above the number of images lights the whole full row.
        const bool belowCount = static_cast<std::int32_t>(i) < starCount;
        SetPartActive(row->Child(i), full ? belowCount : !belowCount);
    }
}
} // namespace

void ArkUnitEditPopupView::DescribeReferences(Engine::ReferenceList<ArkUnitEditPopupView>& list)
{
    list.Optional("unitIconImage", &ArkUnitEditPopupView::_unitIconImage);
    list.Optional("unitNameText", &ArkUnitEditPopupView::_unitNameText);
    list.Optional("unitRankIcon", &ArkUnitEditPopupView::_unitRankIcon);
    // This fills the sample object, not the picture list of nearly the same name; SetRank takes
    // the pictures out of it later.
    list.Optional("rankIconSprites", &ArkUnitEditPopupView::_rankIconSamples);
    list.Optional("starsEmpty", &ArkUnitEditPopupView::_starsEmpty);
    list.Optional("starsFull", &ArkUnitEditPopupView::_starsFull);
    list.Optional("closeButton", &ArkUnitEditPopupView::_closeButton);
    list.Optional("rankGroupList", &ArkUnitEditPopupView::_rankGroupList);
    list.Optional("inventoryBox", &ArkUnitEditPopupView::_inventoryBox);
    list.Optional("scrollButton", &ArkUnitEditPopupView::_scrollButton);
    list.Optional("scrollArrow", &ArkUnitEditPopupView::_scrollArrow);
    list.Optional("spacer", &ArkUnitEditPopupView::_spacer);
    list.Optional("ownedInventoryList", &ArkUnitEditPopupView::_ownedInventoryList);
    list.Optional("notOwnedInventoryList", &ArkUnitEditPopupView::_notOwnedInventoryList);
    list.Optional("currencyBar", &ArkUnitEditPopupView::_currencyBar);
    list.Optional("layoutRoot", &ArkUnitEditPopupView::_layoutRoot);
}

void ArkUnitEditPopupView::Awake()
{
    ButtonBinding::Bind(_closeButton, {this, &ArkUnitEditPopupView::OnCloseClicked});
    ButtonBinding::Bind(_scrollButton, {this, &ArkUnitEditPopupView::OnInventoryToggleClicked});
}

void ArkUnitEditPopupView::OnDestroy()
{
    // Each unbind names the same object and method as its bind in Awake, so the two lists must be
    // changed together.
    ButtonBinding::Unbind(_closeButton, {this, &ArkUnitEditPopupView::OnCloseClicked});
    ButtonBinding::Unbind(_scrollButton, {this, &ArkUnitEditPopupView::OnInventoryToggleClicked});
    RemoveListeners();
    // Stops a fold still in motion, so that it does not go on resizing the box once the view is
    // gone.
    _inventoryTween.Kill();
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
}

void ArkUnitEditPopupView::SetListeners(Engine::Callback<void()> onClose, Engine::Callback<void()> onInventoryToggle)
{
    // Each call replaces both callbacks, and an empty one makes its button do nothing.
    _onClose = std::move(onClose);
    _onInventoryToggle = std::move(onInventoryToggle);
}

void ArkUnitEditPopupView::RemoveListeners()
{
    _onClose = {};
    _onInventoryToggle = {};
}

void ArkUnitEditPopupView::OnCloseClicked()
{
    // Runs a copy, because the handler may call SetListeners or RemoveListeners and so replace the
    // member while it is still running.
    if (auto callback = _onClose)
        callback();
}

void ArkUnitEditPopupView::OnInventoryToggleClicked()
{
    if (auto callback = _onInventoryToggle)
        callback();
}

// The name is written on every call, while the icon goes by its address: an empty one hides and
// releases it, the last requested one is left alone, and a new one starts a load.
void ArkUnitEditPopupView::SetHeader(std::string unitName, std::string iconAddress)
{
    SetPlainText(_unitNameText, std::move(unitName));
    if (!_unitIconImage)
        return;
    if (iconAddress.empty())
    {
        if (_sprites)
            _sprites->ReleaseSlot(UnitIconSlotKey);
        // Forgetting the address also makes a load still under way fail its check on return, so it
        // cannot bring the hidden icon back.
        _loadedIconAddress.clear();
        SetPartActive(_unitIconImage->OwnerHandle(), false);
        return;
    }
    // The address is recorded at the request and not on arrival, so asking again while the load is
    // running starts no second one.
    if (iconAddress == _loadedIconAddress)
        return;
    // Set before the load starts, since the load compares its own address with this one when it
    // returns.
    _loadedIconAddress = iconAddress;
    (void)LoadHeaderIconAsync(std::move(iconAddress));
}

// The slot keeps the newest request, so a load overtaken by another gives nothing.
Engine::Task<> ArkUnitEditPopupView::LoadHeaderIconAsync(std::string address)
{
    auto sprite = co_await ViewSprites::LoadSlotAsync(ViewSprites::EnsureScope(_sprites), std::string(UnitIconSlotKey),
                                                      address, DestroyToken());
    // During the wait the view may have been destroyed or given another header. If A is asked for
    // and then B, the load of A returns to find B stored here and stops without touching the
    // image.
    if (!IsAlive() || !_unitIconImage || address != _loadedIconAddress)
        co_return;
    // A picture that is not found shows nothing, not the target that the header showed before.
    const bool found = static_cast<bool>(sprite);
    _unitIconImage->SetSprite(std::move(sprite));
    // Switching on is needed as well as off, since an earlier empty address may have hidden the
    // image.
    SetPartActive(_unitIconImage->OwnerHandle(), found);
}

void ArkUnitEditPopupView::SetRank(std::int32_t displayRank, std::int32_t starCount)
{
    // The popup is filled before it wakes, so the rank pictures are taken on first need.
    if (!_rankIconsTaken)
    {
        // A flag and not an empty list marks the samples as taken, so a layout without any is not
        // searched again on each call.
        _rankIconsTaken = true;
        _rankIconSprites = SampleSprites::Take(_rankIconSamples);
    }
    if (_unitRankIcon)
    {
        // Ranks count from 1 and pictures from 0. With six pictures, rank 1 uses index 0 and rank
        // 6 uses index 5, while ranks 0 and 7 hide the icon.
        const auto index = displayRank - 1;
        const bool known = index >= 0 && static_cast<std::size_t>(index) < _rankIconSprites.size();
        if (known)
            _unitRankIcon->SetSprite(_rankIconSprites[static_cast<std::size_t>(index)]);
        SetPartActive(_unitRankIcon->OwnerHandle(), known);
    }
    ShowStars(_starsEmpty, false, starCount);
    ShowStars(_starsFull, true, starCount);
}

std::vector<Engine::Handle<ArkUnitRankSlotGroupView>> ArkUnitEditPopupView::EnsureRankGroups(std::size_t count)
{
    std::vector<Engine::Handle<ArkUnitRankSlotGroupView>> groups;
    if (!_rankGroupList)
        return groups;
    // The lambda fills the local vector by reference, so it is only good for the length of this
    // call.
    _rankGroupList->Show(count, [&](Engine::SceneObject& cell, std::size_t) {
        groups.push_back(cell.GetComponent<ArkUnitRankSlotGroupView>());
    });
    // Keeps the spacer in step with the fold state even if SetInventoryExpanded has not run yet;
    // the flag starts as expanded.
    SetPartActive(_spacer, _isInventoryExpanded);
    return groups;
}

std::vector<Engine::Handle<ArkUnitRankSlotGroupView>> ArkUnitEditPopupView::RankGroups() const
{
    std::vector<Engine::Handle<ArkUnitRankSlotGroupView>> groups;
    if (!_rankGroupList)
        return groups;
    // Reads the cells without calling Show, so it changes neither their number nor their
    // visibility. An index without a cell is skipped, so a place in the result need not equal the
    // cell's index.
    for (std::size_t i = 0; i < _rankGroupList->MadeCount(); ++i)
        if (auto cell = _rankGroupList->CellAt(i))
            groups.push_back(cell->GetComponent<ArkUnitRankSlotGroupView>());
    return groups;
}

// Serves both inventories. A list that the layout lacks gives an empty result, so callers must go
// by the size returned and not by the count they asked for.
std::vector<Engine::Handle<ArkCardSlotView>> ArkUnitEditPopupView::EnsureCards(const Engine::Handle<CellListView>& list,
                                                                               std::size_t count)
{
    std::vector<Engine::Handle<ArkCardSlotView>> cards;
    if (!list)
        return cards;
    list->Show(count,
               [&](Engine::SceneObject& cell, std::size_t) { cards.push_back(cell.GetComponent<ArkCardSlotView>()); });
    return cards;
}

std::vector<Engine::Handle<ArkCardSlotView>> ArkUnitEditPopupView::EnsureOwnedInventorySlots(std::size_t count)
{
    return EnsureCards(_ownedInventoryList, count);
}

std::vector<Engine::Handle<ArkCardSlotView>> ArkUnitEditPopupView::EnsureNotOwnedInventorySlots(std::size_t count)
{
    return EnsureCards(_notOwnedInventoryList, count);
}

void ArkUnitEditPopupView::ForceRebuildLayout()
{
    // Left to the caller, as the methods that fill the lists do not rebuild the layout themselves.
    ArkListLayoutRebuilder::Rebuild(_layoutRoot);
}

// The height of the unfolded inventory: with a growth of 100 it is 744 + 100 = 844, and without a
// layout root or a PopupGrowth on it, the plain 744.
float ArkUnitEditPopupView::OpenHeight() const
{
    if (!_layoutRoot)
        return ScrollOpenHeight;
    auto growth = _layoutRoot->Owner().GetComponent<PopupGrowth>();
    if (!growth)
        return ScrollOpenHeight;
    // Refreshed before it is read, so the height does not rest on a growth worked out earlier.
    growth->Refresh();
    return ScrollOpenHeight + growth->Growth();
}

void ArkUnitEditPopupView::SetInventoryExpanded(bool expanded, bool animate)
{
    _isInventoryExpanded = expanded;
    // Stopped before either way of resizing, since a tween still running would go on writing its
    // own height over the new one.
    _inventoryTween.Kill();
    const float openHeight = OpenHeight();
    // Sized when folding too, so the height is already right when the spacer is next shown.
    // Without growth it is 744 + 16 = 760.
    if (_spacer)
        if (auto spacer = _spacer->GetComponent<Engine::Ui::RectTransform>())
            spacer->SetSizeWithCurrentAnchors(1, openHeight + SpacerOverInventory);
    if (_inventoryBox)
    {
        const float height = expanded ? openHeight : ScrollCloseHeight;
        if (animate && ScrollMoveTime > 0.0f)
        {
            // The lambdas hold their own handle and test it at each step, so the box may go away
            // in mid-move.
            Engine::Handle<Engine::Ui::RectTransform> box = _inventoryBox;
            // Starts from the height the box has now, so a toggle in mid-move turns back from
            // there without a jump.
            _inventoryTween = Engine::Tweens::To(
                                  _inventoryBox, [box] { return box ? box->Size().Y : 0.0f; },
                                  [box](float value) {
                                      if (box)
                                          box->SetSizeWithCurrentAnchors(1, value);
                                  },
                                  height, ScrollMoveTime)
                                  .SetEase(Engine::Ease::OutCubic)
                                  .SetUnscaled()
                                  .SetOwner(this);
        }
        else
            _inventoryBox->SetSizeWithCurrentAnchors(1, height);
    }
    if (_scrollArrow)
    {
        auto& transform = _scrollArrow->Owner().Transform();
        auto scale = transform.LocalScale();
        // Dropping the sign first makes the result independent of the present direction: 1.5 and
        // -1.5 both become 1.5 when expanded and -1.5 when folded.
        scale.Y = std::fabs(scale.Y) * (expanded ? 1.0f : ArrowFlippedScaleY);
        transform.SetLocalScale(scale);
    }
    // Switched at once and not at the end of the tween, so the rows' layout changes while the box
    // is still moving.
    SetPartActive(_spacer, expanded);
}

} // namespace Quellmark::Ui
