/*
 * Fills the random box popup from the box service and keeps its icons in step with the box on
 * show. New data and opening both lead to Refresh, which writes the texts, starts the icon loads
 * and rebuilds the entry cells. Icons arrive later and in no fixed order, so each load carries the
 * generation it started with and is ignored once that number has moved on. Sprites live in named
 * slots of one scope, which is created on demand and disposed when the popup closes.
 */
#include "game/shop/boxes/ui/RandomBoxDetailPopupPresenter.h"

#include "engine/animation/Tween.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/contracts/IRandomBoxService.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/boxes/ui/RandomBoxDetailBinder.h"
#include "game/shop/boxes/ui/RandomBoxDetailPopupView.h"
#include "game/shop/boxes/ui/RandomBoxEntryCellView.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/ItemDetailContentBuilder.h"
#include "game/ui/kit/rewards/SkinDetailBinder.h"

namespace Quellmark::Ui {

namespace {

// Not read anywhere in this file: the object exists for what its constructor does during static
// initialization.
const Tavrik::UiService::PresenterRegistrar<RandomBoxDetailPopupPresenter> registrar;

} // namespace

using Tavrik::Services::MainInstaller;

namespace {

// Keys follow the position, not the entry id: index 2 gives "entry_2". The next box's entry at
// that position therefore replaces the sprite in the same slot.
std::string EntrySlotKey(std::size_t index)
{
    return std::string(RandomBoxDetailPopupPresenter::EntryIconSlotPrefix) + std::to_string(index);
}

} // namespace

// Copies the base alone and leaves this class's own fields at their defaults. A copied _sprites
// pointer would share one scope, and closing one popup would dispose the icons of the other.
RandomBoxDetailPopupPresenter::RandomBoxDetailPopupPresenter(const RandomBoxDetailPopupPresenter& other)
    : ViewPresenter(other)
{}

void RandomBoxDetailPopupPresenter::UpdateData(RandomBoxDetailPopupData data)
{
    SetData(data);
}

void RandomBoxDetailPopupPresenter::RequestClose()
{
    Close(false);
}

void RandomBoxDetailPopupPresenter::EnsureServices()
{
    if (_servicesResolved)
        return;
    // Set before the lookups and whatever they return, so a service missing now stays null for
    // this presenter and is not looked up again.
    _servicesResolved = true;
    _randomBoxes = MainInstaller::ResolveOrNull<IRandomBoxService>();
    _localization = MainInstaller::ResolveOrNull<ILocalizationService>();
}

// Unlike the services, this is tried again while there is no scope, because OnClosed drops it and
// a reopened popup needs a new one.
void RandomBoxDetailPopupPresenter::EnsureSprites()
{
    if (_sprites)
        return;
    if (auto catalog = MainInstaller::ResolveOrNull<IAssetCatalogAccess>())
        _sprites = std::make_shared<SpriteHandleScope>(catalog->Catalog());
}

// May run before OnOpened, so it can't count on the services having been resolved there.
void RandomBoxDetailPopupPresenter::OnSetData()
{
    EnsureServices();
    Refresh();
}

void RandomBoxDetailPopupPresenter::OnOpened()
{
    EnsureServices();
    EnsureSprites();
    UnbindViewOnClose(&RandomBoxDetailPopupView::RemoveListeners);
    View().SetCloseListener({this, &RandomBoxDetailPopupPresenter::RequestClose});
    View().SetBackgroundListener({this, &RandomBoxDetailPopupPresenter::RequestClose});
    View().Show();
    // The icons requested while the popup was still closing in wait for the scope made here.
    Refresh();
}

void RandomBoxDetailPopupPresenter::OnClosed()
{
    // Invalidates the loads still under way: one started as generation 4 resumes, finds 5 and
    // leaves the view alone.
    ++_iconLoadGeneration;
    View().Hide();
    // Comes after the view is hidden, so no visible image loses its sprite. The slot count goes
    // back to zero because the slots went with the scope.
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
    _entryIconSlotCount = 0;
    Engine::Tweens::Kill(this);
}

void RandomBoxDetailPopupPresenter::Refresh()
{
    auto& view = View();
    const auto data = Data();
    // A missing service is treated like an unknown box. Past this check _randomBoxes is not null,
    // which RebuildEntryCells relies on.
    auto box = _randomBoxes ? _randomBoxes->TryGetBox(data.BoxId) : std::nullopt;
    if (!box)
    {
        ClearView();
        // Data can be set before the popup is open, and then there is nothing to close yet.
        if (IsOpen())
            RequestClose();
        return;
    }
    // One number covers the box icon and all entry icons of this refresh, and outdates those of
    // the refresh before it.
    const auto generation = ++_iconLoadGeneration;
    const auto content =
        ItemDetailContentBuilder::FromRandomBox(_localization.get(), *box, data.DisplayAmount, &_acquisitionPaths);
    view.SetName(content.DisplayName);
    view.SetQuantityText(content.QuantityText);
    view.SetDescription(content.Description);
    view.SetRarity(content.Rarity, content.RarityLabel);
    view.SetAcquisitionPaths(_acquisitionPaths);
    RequestBoxIcon(content.IconAddress, generation);
    RebuildEntryCells(generation);
    // Must follow the cells, because the height of the entry section is computed from how many are
    // active.
    view.RebuildContentLayout();
}

void RandomBoxDetailPopupPresenter::RebuildEntryCells(std::int32_t generation)
{
    auto& view = View();
    const auto boxId = Data().BoxId;
    const auto& entries = _randomBoxes->GetEntries(boxId);
    view.SetEntrySectionVisible(!entries.empty());
    // An empty text hides the message, so it shows just for a box without entries.
    view.SetEntryEmptyMessage(entries.empty() && _localization ? _localization->Get(LocalizationKeys::UiRandomBoxEmpty)
                                                               : "");
    // A copy: a tap on a cell may replace the data, and with it the list behind these references.
    const auto cells = view.BuildEntryCells(entries.size());
    for (std::size_t i = 0; i < cells.size() && i < entries.size(); ++i)
    {
        const auto& cell = cells[i];
        if (!cell)
            continue;
        // Copied for the same reason as the cells; the listeners below likewise capture plain
        // values, since they run long after this loop.
        const auto entry = entries[i];
        cell->SetRarity(_randomBoxes->ResolveEntryRarity(entry));
        cell->SetProbability(_randomBoxes->GetProbabilityPercent(boxId, entry.Id));
        cell->SetAmountText(entry.Amount >= 1 ? Engine::FormatArg(entry.Amount).ToString(AmountFormat) : "");
        // A nested box shows in this popup, a currency in the item detail and a skin shard in the
        // skin's detail over it.
        if (entry.Kind == RandomBoxRewardKind::RandomBox && entry.NestedBoxId > 0)
        {
            const auto nestedId = entry.NestedBoxId;
            cell->SetClickListener(
                {this,
                 [nestedId] { RandomBoxDetailBinder::Show(nestedId, RandomBoxDetailPopupData::AutoAmount, false); }});
        }
        else if (entry.Kind == RandomBoxRewardKind::Currency && entry.RewardType != StageRewardType::None)
        {
            const auto type = entry.RewardType;
            const auto amount = entry.Amount;
            cell->SetClickListener({this, [type, amount] { CurrencyDetailBinder::Show(type, amount); }});
        }
        else if (entry.Kind == RandomBoxRewardKind::SkinShard && entry.SkinId > 0)
        {
            const auto skinId = entry.SkinId;
            cell->SetClickListener({this, [skinId] { SkinDetailBinder::Show(skinId); }});
        }
        else
            cell->SetClickListener({});
        // Blanks the icon of the earlier box, which would otherwise stay until the load ends, or
        // for good if it fails.
        cell->SetIcon(nullptr);
        LoadEntryIconAsync(cell, i, _randomBoxes->ResolveEntryIconAddress(entry), generation);
    }
    // Must run before the count is overwritten: going from 8 cells to 5 releases slots 5, 6 and 7.
    ReleaseEntrySlots(cells.size());
    _entryIconSlotCount = cells.size();
}

void RandomBoxDetailPopupPresenter::ReleaseEntrySlots(std::size_t from)
{
    if (!_sprites)
        return;
    for (std::size_t i = from; i < _entryIconSlotCount; ++i)
        _sprites->ReleaseSlot(EntrySlotKey(i));
}

void RandomBoxDetailPopupPresenter::ClearView()
{
    _acquisitionPaths.clear();
    View().SetName({});
    View().SetQuantityText({});
    View().SetDescription({});
    View().SetRarity(RewardRarity::Normal, {});
    View().SetAcquisitionPaths({});
    View().SetEntrySectionVisible(false);
    View().SetEntryEmptyMessage({});
    View().ClearEntryCells();
    // Needs the old slot count, so the reset to zero comes after it.
    ReleaseEntrySlots(0);
    _entryIconSlotCount = 0;
    // The new generation discards pending loads, and the empty address blanks the box icon and
    // frees its slot.
    RequestBoxIcon({}, ++_iconLoadGeneration);
}

void RandomBoxDetailPopupPresenter::RequestBoxIcon(std::string address, std::int32_t generation)
{
    View().SetIcon(nullptr);
    if (address.empty())
    {
        if (_sprites)
            _sprites->ReleaseSlot(IconSlotKey);
        return;
    }
    LoadBoxIconAsync(std::move(address), generation);
}

// The address is taken by value because the coroutine may outlive the caller's string.
Engine::Task<> RandomBoxDetailPopupPresenter::LoadBoxIconAsync(std::string address, std::int32_t generation)
{
    EnsureSprites();
    if (!_sprites)
        co_return;
    auto sprite = co_await _sprites->LoadOrReplaceAsync(std::string(IconSlotKey), std::move(address));
    // Much can change during the wait: the popup may be gone, the load may have failed, or a
    // refresh or close may have raised the generation. In each case the image is left as it is.
    if (!IsAlive() || !sprite || generation != _iconLoadGeneration)
        co_return;
    View().SetIcon(std::move(sprite));
}

Engine::Task<> RandomBoxDetailPopupPresenter::LoadEntryIconAsync(Engine::Handle<RandomBoxEntryCellView> cell,
                                                                 std::size_t index, std::string address,
                                                                 std::int32_t generation)
{
    if (address.empty())
    {
        // The cell shows nothing now, so the slot lets go of the sprite of what it showed before.
        if (_sprites)
            _sprites->ReleaseSlot(EntrySlotKey(index));
        co_return;
    }
    EnsureSprites();
    if (!_sprites)
        co_return;
    auto sprite = co_await _sprites->LoadOrReplaceAsync(EntrySlotKey(index), std::move(address));
    // The cell is tested too, as its object may have been destroyed while the sprite was loading.
    if (!IsAlive() || !sprite || generation != _iconLoadGeneration || !cell)
        co_return;
    cell->SetIcon(std::move(sprite));
}

} // namespace Quellmark::Ui
