/*
 * Runs the special shop's popup from opening to closing: it resolves the services, builds the
 * package and timed cells, binds the weekly and monthly panels, and then looks once a second for
 * expired offers and new periods. Cell building and the second loop are coroutines that outlive
 * the call that started them, so each carries a generation number and stops once the shared
 * counter has moved on. Closing drops the services, which is why a purchase holds its own copies
 * while it waits. The purchases share one runner, and a tap to buy is ignored while it is busy.
 */
#include "game/shop/special/ui/SpecialShopPopupPresenter.h"

#include "engine/assets/Template.h"
#include "engine/async/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IAncientWeaponService.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/contracts/ITraitService.h"
#include "game/contracts/shop/ISpecialShopService.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/shop/special/ui/SpecialShopBannerCellView.h"
#include "game/shop/special/ui/SpecialShopCellBinder.h"
#include "game/shop/special/ui/SpecialShopPanel.h"
#include "game/shop/special/ui/SpecialShopPeriodicBinder.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"
#include "game/ui/kit/rewards/ShopRewardHelper.h"

#include <algorithm>

namespace Quellmark::Ui {

namespace {
const Tavrik::UiService::PresenterRegistrar<SpecialShopPopupPresenter> registrar;
constexpr double LoopSeconds = 1.0;
} // namespace

using Tavrik::Services::MainInstaller;

SpecialShopPopupPresenter::SpecialShopPopupPresenter(const SpecialShopPopupPresenter& other)
    : ViewPresenter(other)
{}

void SpecialShopPopupPresenter::OnOpened()
{
    _shopService = MainInstaller::ResolveOrNull<Contracts::ISpecialShopService>();
    _localization = MainInstaller::ResolveOrNull<ILocalizationService>();
    _configsProvider = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>();
    _ancientWeaponService = MainInstaller::ResolveOrNull<Contracts::IAncientWeaponService>();
    _traitService = MainInstaller::ResolveOrNull<ITraitService>();
    _purchase.Reset();
    // The scope is made anew for each opening, as OnClosed disposes of it; without a catalog no
    // template loads and so no cell is made.
    if (auto catalog = MainInstaller::ResolveOrNull<IAssetCatalogAccess>())
        _cellPrefabs = std::make_shared<PrefabHandleScope>(catalog->Catalog());
    // Marks that no time was read yet, so the first reading is not taken for a new period.
    _lastWeeklyTimeLeft = NoTimeLeft;
    _lastMonthlyTimeLeft = NoTimeLeft;

    auto& view = View();
    Bind(view.CloseButton(), {this, &SpecialShopPopupPresenter::OnCloseClicked});
    Bind(view.DimBackground(), {this, &SpecialShopPopupPresenter::OnCloseClicked});
    Bind(view.SpecialButton(), {this, &SpecialShopPopupPresenter::OnSpecialTabClicked});
    Bind(view.WeeklyButton(), {this, &SpecialShopPopupPresenter::OnWeeklyTabClicked});
    Bind(view.MonthlyButton(), {this, &SpecialShopPopupPresenter::OnMonthlyTabClicked});
    if (_shopService)
    {
        const Engine::Callback<void()> updated{this, &SpecialShopPopupPresenter::OnProductsUpdated};
        _shopService->SubscribeProductsUpdated(updated);
        // The same callback value is used to unsubscribe, and the weak pointer keeps this binding
        // from holding the service alive.
        AddBinding([shop = std::weak_ptr(_shopService), updated] {
            if (auto held = shop.lock())
                held->UnsubscribeProductsUpdated(updated);
        });
        _shopService->MarkVisited();
    }
    RebuildCells();
    // The panels come before the timers, because rebuilding them resets the minute keys and so
    // makes the next refresh write its text.
    RebuildPeriodicPanels();
    RefreshPeriodicTimers();
    RunSecondLoopAsync(++_loopGeneration);
    _currentTab = SpecialShopTab::Special;
    view.ShowTab(_currentTab, false);
}

void SpecialShopPopupPresenter::OnClosed()
{
    // Both counters move before anything is released, so a coroutine that wakes later stops before
    // it touches the dropped services.
    CancelBuild();
    ++_loopGeneration;
    ClearCells();
    if (_cellPrefabs)
        _cellPrefabs->Dispose();
    _cellPrefabs.reset();
    // The services belong to the composition, which may end before this popup is unloaded.
    _shopService.reset();
    _localization.reset();
    _configsProvider.reset();
    _ancientWeaponService.reset();
    _traitService.reset();
}

void SpecialShopPopupPresenter::OnCloseClicked()
{
    Close();
}

void SpecialShopPopupPresenter::OnSpecialTabClicked()
{
    SelectTab(SpecialShopTab::Special);
}

void SpecialShopPopupPresenter::OnWeeklyTabClicked()
{
    SelectTab(SpecialShopTab::Weekly);
}

void SpecialShopPopupPresenter::OnMonthlyTabClicked()
{
    SelectTab(SpecialShopTab::Monthly);
}

void SpecialShopPopupPresenter::SelectTab(SpecialShopTab tab)
{
    if (tab == _currentTab)
        return;
    _currentTab = tab;
    View().ShowTab(tab, true);
}

bool SpecialShopPopupPresenter::IsCurrentBuild(std::int32_t generation) const
{
    // The number catches a newer build, IsOpen a popup closed in the meantime.
    return generation == _buildGeneration && IsOpen();
}

void SpecialShopPopupPresenter::CancelBuild()
{
    // An older build compares its number with this one: from 4 to 5, build 4 makes no more cells
    // and leaves alone the flag that build 5 sets.
    ++_buildGeneration;
    _isBuilding = false;
}

void SpecialShopPopupPresenter::RebuildCells()
{
    CancelBuild();
    BuildCellsAsync(_buildGeneration);
}

void SpecialShopPopupPresenter::ClearCells()
{
    for (const auto& cell : _cells)
        if (cell)
            cell->RemoveClickListener();
    _cells.clear();
    View().ClearCells();
}

void SpecialShopPopupPresenter::RemoveCellAt(std::size_t index)
{
    // A copy, since erasing would leave a reference dangling. The index must be within _cells.
    const auto cell = _cells[index];
    _cells.erase(_cells.begin() + static_cast<std::ptrdiff_t>(index));
    if (!cell)
        return;
    cell->RemoveClickListener();
    cell->OwnerHandle()->Destroy();
}

Engine::Task<std::shared_ptr<Engine::Template>> SpecialShopPopupPresenter::LoadCellTemplateAsync(std::string address)
{
    // The local copy keeps the scope alive through the load, as closing the popup resets the
    // member.
    auto scope = _cellPrefabs;
    if (address.empty() || !scope)
        co_return nullptr;
    co_return co_await scope->LoadAsync(std::move(address));
}

Engine::Handle<SpecialShopBannerCellView>
SpecialShopPopupPresenter::CreateCell(const std::shared_ptr<Engine::Template>& prefab,
                                      const SpecialShopPackageConfig& config)
{
    // The prefab, the services and the cell root must be present: BuildCellsAsync checks for them
    // before it loads, and IsCurrentBuild is asked again once the loads are done.
    auto object = prefab->Instantiate(View().CellRoot());
    auto cell = object->GetComponent<SpecialShopBannerCellView>();
    if (!cell)
    {
        object->Destroy();
        return {};
    }
    cell->SetClickListener({this, &SpecialShopPopupPresenter::OnPurchaseClicked});
    SpecialShopCellBinder::Bind(*cell, config, _shopService->GetRewards(config.Id), *_shopService, *_localization,
                                *_configsProvider);
    _cells.push_back(cell);
    return cell;
}

void SpecialShopPopupPresenter::ApplyTimedState(SpecialShopBannerCellView& cell,
                                                const Contracts::SpecialShopTimedEntry& entry)
{
    // The instance id is what later tells a timed cell from a package cell, whose id is empty.
    cell.SetTimedInstance(entry.InstanceId);
    cell.SetCountdownExpiry(entry.ExpiresUtc.Ticks());
    const Engine::FormatArg args[] = {entry.RemainingPurchaseCount};
    cell.SetRemainingPurchaseLabel(_localization->Get(LocalizationKeys::UiSpecialShopRemainingPurchases, args));
}

Engine::Task<> SpecialShopPopupPresenter::BuildCellsAsync(std::int32_t generation)
{
    _isBuilding = true;
    try
    {
        ClearCells();
        auto shop = _shopService;
        const auto packages = shop ? shop->GetVisiblePackages() : std::vector<SpecialShopPackageConfig>{};
        const auto entries = shop ? shop->GetActiveTimedEntries() : std::vector<Contracts::SpecialShopTimedEntry>{};
        const bool empty =
            (packages.empty() && entries.empty()) || !View().CellRoot() || !_localization || !_configsProvider;
        View().SetEmptyState(empty);
        if (!empty)
        {
            // The loads are all begun before the first wait, and one without a template keeps its
            // null, so prefabs[i] belongs to packages[i].
            std::vector<Engine::Task<std::shared_ptr<Engine::Template>>> loads;
            for (const auto& package : packages)
                loads.push_back(LoadCellTemplateAsync(package.CellPrefabAddressable));
            std::vector<std::shared_ptr<Engine::Template>> prefabs;
            for (auto& load : loads)
                prefabs.push_back(co_await load);
            if (IsCurrentBuild(generation))
            {
                for (std::size_t i = 0; i < packages.size(); ++i)
                    if (prefabs[i])
                        CreateCell(prefabs[i], packages[i]);
                // Timed cells are built one at a time, so they follow the packages in the order of
                // the entries.
                for (const auto& entry : entries)
                {
                    co_await BuildTimedCellAsync(entry, generation);
                    if (!IsCurrentBuild(generation))
                        break;
                }
            }
        }
    }
    catch (...)
    {
        // A flag left set would stop the second loop's work and the product updates, but a newer
        // build's flag is not this one's to clear.
        if (generation == _buildGeneration)
            _isBuilding = false;
        throw;
    }
    if (generation == _buildGeneration)
        _isBuilding = false;
}

Engine::Task<> SpecialShopPopupPresenter::BuildTimedCellAsync(Contracts::SpecialShopTimedEntry entry,
                                                              std::int32_t generation)
{
    auto shop = _shopService;
    const auto package = shop ? shop->TryGetPackageConfig(entry.PackageId) : std::nullopt;
    if (!package)
        co_return;
    const auto prefab = co_await LoadCellTemplateAsync(package->CellPrefabAddressable);
    if (!prefab || !IsCurrentBuild(generation))
        co_return;
    if (auto cell = CreateCell(prefab, *package))
        ApplyTimedState(*cell, entry);
}

void SpecialShopPopupPresenter::OnProductsUpdated()
{
    // Updates the cells in place and makes none. It stays out of a running build, whose cell list
    // is only partly filled.
    if (!IsOpen() || _isBuilding || !_shopService)
        return;
    const auto packages = _shopService->GetVisiblePackages();
    const auto entries = _shopService->GetActiveTimedEntries();
    // Going from the back keeps the indices right: with 4 cells, removing cell 2 moves only cell
    // 3, which was already handled.
    for (std::size_t i = _cells.size(); i > 0; --i)
    {
        const auto cell = _cells[i - 1];
        if (!cell)
        {
            RemoveCellAt(i - 1);
            continue;
        }
        // An empty instance id marks a package cell, matched by package; timed cells are matched
        // by instance, as two of them may share a package.
        if (cell->InstanceId().empty())
        {
            const auto row = std::find_if(packages.begin(), packages.end(),
                                          [&](const auto& package) { return package.Id == cell->PackageId(); });
            if (row == packages.end())
                RemoveCellAt(i - 1);
            else
                SpecialShopCellBinder::Bind(*cell, *row, _shopService->GetRewards(row->Id), *_shopService,
                                            *_localization, *_configsProvider);
            continue;
        }
        const auto entry = std::find_if(entries.begin(), entries.end(),
                                        [&](const auto& timed) { return timed.InstanceId == cell->InstanceId(); });
        // An ended entry and a lost config both leave `row` empty, so past the check below `entry`
        // is valid too.
        const auto row = entry == entries.end() ? std::nullopt : _shopService->TryGetPackageConfig(entry->PackageId);
        if (!row)
        {
            RemoveCellAt(i - 1);
            continue;
        }
        SpecialShopCellBinder::Bind(*cell, *row, _shopService->GetRewards(row->Id), *_shopService, *_localization,
                                    *_configsProvider);
        ApplyTimedState(*cell, *entry);
    }
    View().SetEmptyState(_cells.empty());
}

Engine::Task<> SpecialShopPopupPresenter::RunSecondLoopAsync(std::int32_t generation)
{
    while (generation == _loopGeneration && IsOpen())
    {
        co_await Engine::Delay(LoopSeconds);
        // Closing and reopening within the second leaves the popup open but moves the counter from
        // 3 to 5, so loop 3 ends and only loop 5 goes on.
        if (generation != _loopGeneration || !IsOpen())
            co_return;
        if (_isBuilding)
            continue;
        PurgeExpiredTimedCells();
        RefreshPeriodicTimers();
    }
}

void SpecialShopPopupPresenter::PurgeExpiredTimedCells()
{
    if (!_shopService)
        return;
    const auto entries = _shopService->GetActiveTimedEntries();
    bool removed = false;
    for (std::size_t i = _cells.size(); i > 0; --i)
    {
        const auto cell = _cells[i - 1];
        // Package cells do not expire here and stay; a cell whose object is gone falls through and
        // is removed below.
        if (cell && cell->InstanceId().empty())
            continue;
        const bool live = cell && std::any_of(entries.begin(), entries.end(), [&](const auto& entry) {
                              return entry.InstanceId == cell->InstanceId();
                          });
        if (!live)
        {
            RemoveCellAt(i - 1);
            removed = true;
        }
    }
    if (removed)
        View().SetEmptyState(_cells.empty());
}

void SpecialShopPopupPresenter::RebuildPeriodicPanels()
{
    // A time left of zero or more never has the key -1, so the next refresh writes the text. The
    // last times left are kept, as clearing them would hide a new period.
    _lastWeeklyMinuteKey = -1;
    _lastMonthlyMinuteKey = -1;
    // A system without its service counts as locked, which hides its products.
    const bool weapons = _ancientWeaponService && _ancientWeaponService->IsSystemUnlocked();
    const bool traits = _traitService && _traitService->IsSystemUnlocked();
    const SpecialShopPeriodicBinder::PurchaseAction buy{this, &SpecialShopPopupPresenter::OnPeriodicPurchaseClicked};
    const SpecialShopPeriodicBinder::FreeClaimAction claim{this, &SpecialShopPopupPresenter::OnFreeClaimRequested};
    SpecialShopPeriodicBinder::Bind(View().WeeklyPanel().TryGet(), EShopCycle::Weekly, _configsProvider.get(),
                                    _localization.get(), _shopService.get(), weapons, traits, buy, claim);
    SpecialShopPeriodicBinder::Bind(View().MonthlyPanel().TryGet(), EShopCycle::Monthly, _configsProvider.get(),
                                    _localization.get(), _shopService.get(), weapons, traits, buy, claim);
}

void SpecialShopPopupPresenter::RefreshPeriodicTimers()
{
    // Both are called before the test, since || between the calls would skip the monthly timer
    // whenever the weekly one rolled over.
    const bool weeklyRolled = ApplyTimer(EShopCycle::Weekly);
    const bool monthlyRolled = ApplyTimer(EShopCycle::Monthly);
    if (weeklyRolled || monthlyRolled)
        RebuildPeriodicPanels();
}

// Looked at every second, written once a minute; true when the time left jumped up into a new period.
bool SpecialShopPopupPresenter::ApplyTimer(EShopCycle cycle)
{
    const bool monthly = cycle == EShopCycle::Monthly;
    const auto& panel = monthly ? View().MonthlyPanel() : View().WeeklyPanel();
    if (!panel || !_shopService || !_localization)
        return false;
    auto& lastLeft = monthly ? _lastMonthlyTimeLeft : _lastWeeklyTimeLeft;
    auto& lastKey = monthly ? _lastMonthlyMinuteKey : _lastWeeklyMinuteKey;
    const auto left = _shopService->GetPeriodicTimeLeft(cycle);
    // Time left normally falls, so a rise means a new period: from 1 minute to 6 days gives true,
    // from 6 minutes to 5 gives false.
    const bool newPeriod = lastLeft != NoTimeLeft && left > lastLeft;
    lastLeft = left;
    // Whole minutes, rounded down: 125 seconds gives 2, and the text stays until 119 seconds gives
    // 1.
    const std::int64_t minuteKey = left.Ticks() / Engine::TimeSpan::TicksPerMinute;
    // The text is unchanged, but a new period must still be reported.
    if (minuteKey == lastKey)
        return newPeriod;
    lastKey = minuteKey;
    // 1 day, 2 hours and 5 minutes passes 1, 2, 5; below a day, 23 hours and 59 minutes passes 23,
    // 59.
    if (left.Days() < 1)
    {
        const Engine::FormatArg args[] = {left.Hours(), left.Minutes()};
        panel->SetTimer(_localization->Get(LocalizationKeys::EventShopCountdownHoursFormat, args));
    }
    else
    {
        const Engine::FormatArg args[] = {left.Days(), left.Hours(), left.Minutes()};
        panel->SetTimer(_localization->Get(LocalizationKeys::EventShopCountdownDaysFormat, args));
    }
    return newPeriod;
}

void SpecialShopPopupPresenter::OnPurchaseClicked(Engine::Handle<SpecialShopBannerCellView> cell)
{
    if (_purchase.Busy() || !cell)
        return;
    // The ids are handed over instead of the cell, which a rebuild may destroy during the
    // purchase.
    PurchaseAsync(cell->PackageId(), cell->InstanceId());
}

Engine::Task<> SpecialShopPopupPresenter::PurchaseAsync(std::int32_t packageId, std::string instanceId)
{
    auto shop = _shopService;
    auto configs = _configsProvider;
    if (!shop)
        co_return;
    const auto rewards = shop->GetRewards(packageId);
    // Taken before the purchase, since units it grants would count as owned afterwards.
    const auto owned = ShopRewardHelper::SnapshotOwnedUnitIds(rewards);
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    const bool succeeded =
        co_await _purchase.RunAsync<bool>(ui, [shop, packageId] { return shop->PurchaseAsync(packageId); });
    // Comes before the check for an open popup, so a timed offer that was bought is used up even
    // if the popup closed meanwhile.
    if (succeeded && !instanceId.empty())
        shop->ConsumeTimedInstance(instanceId);
    if (!IsOpen())
        co_return;
    // Cells are rebuilt after a failed purchase as well; the rewards are shown for a success only.
    RebuildCells();
    if (succeeded)
        co_await ShopRewardHelper::ShowPackageRewardsAsync(ui, configs.get(), rewards, owned,
                                                           std::string(RewardTitleKey), 0);
}

void SpecialShopPopupPresenter::OnPeriodicPurchaseClicked(std::int32_t periodicId)
{
    if (!_purchase.Busy())
        PurchasePeriodicAsync(periodicId);
}

Engine::Task<> SpecialShopPopupPresenter::PurchasePeriodicAsync(std::int32_t periodicId)
{
    auto shop = _shopService;
    auto configs = _configsProvider;
    if (!shop)
        co_return;
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    const bool succeeded =
        co_await _purchase.RunAsync<bool>(ui, [shop, periodicId] { return shop->PurchasePeriodicAsync(periodicId); });
    if (!IsOpen() || !succeeded)
        co_return;
    RebuildPeriodicPanels();
    ShowRewardPopup(SpecialShopPeriodicBinder::GetProductRewards(configs.get(), periodicId),
                    std::string(RewardTitleKey));
}

void SpecialShopPopupPresenter::OnFreeClaimRequested(EShopCycle cycle, std::vector<RewardItem> rewards)
{
    // The claim is made without waiting, and a refusal ends here. The rewards came by value, so
    // they outlast the rebuild, which replaces the action that held them.
    if (!_shopService || !_shopService->ClaimPeriodicFree(cycle))
        return;
    RebuildPeriodicPanels();
    ShowRewardPopup(std::move(rewards), {});
}

void SpecialShopPopupPresenter::ShowRewardPopup(std::vector<RewardItem> rewards, std::string titleKey)
{
    if (rewards.empty())
        return;
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui)
        return;
    RewardPopupData data;
    data.Rewards = std::move(rewards);
    data.TitleKey = std::move(titleKey);
    // The token is that of this popup's owner object, so the request is bound to that object's
    // life.
    ui->OpenUiAsync<RewardPopupPresenter>(std::move(data), Owner().DestroyToken());
}

} // namespace Quellmark::Ui
