/*
 * Shows one shop package in a popup, building its banner cell from a prefab loaded asynchronously
 * and running the purchase that starts from that cell. OnOpened resolves the services and starts
 * the build; OnClosed takes down the cell, the prefab scope and the canvas order. Both coroutines
 * can still be waiting when the popup closes, so the build checks its generation after the load,
 * and the purchase checks IsOpen before it shows rewards. A build that cannot produce a cell
 * closes the popup rather than leave an empty frame.
 */
#include "game/shop/special/ui/ForcedPackagePopupPresenter.h"

#include "engine/assets/Template.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/contracts/shop/ISpecialShopService.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/special/ui/SpecialShopBannerCellView.h"
#include "game/shop/special/ui/SpecialShopCellBinder.h"
#include "game/ui/kit/rewards/ShopRewardHelper.h"

namespace Quellmark::Ui {

namespace {
const Tavrik::UiService::PresenterRegistrar<ForcedPackagePopupPresenter> registrar;
} // namespace

using Tavrik::Services::MainInstaller;

// InstanceId stays empty, so the cell gets no countdown or purchases-left label, and a purchase
// consumes no timed instance.
ForcedPackagePopupData ForcedPackagePopupData::ForPackage(std::int32_t packageId)
{
    ForcedPackagePopupData data;
    data.PackageId = packageId;
    return data;
}

ForcedPackagePopupData ForcedPackagePopupData::FromEntry(const Contracts::SpecialShopTimedEntry& entry,
                                                         std::int32_t sortingOrder)
{
    ForcedPackagePopupData data;
    data.PackageId = entry.PackageId;
    data.InstanceId = entry.InstanceId;
    data.ExpiresUtcTicks = entry.ExpiresUtc.Ticks();
    data.RemainingPurchaseCount = entry.RemainingPurchaseCount;
    data.SortingOrder = sortingOrder;
    return data;
}

// Passes on the base part only. The services, cell, build number and purchase state start at their
// defaults, so a copy never shares a running popup's state.
ForcedPackagePopupPresenter::ForcedPackagePopupPresenter(const ForcedPackagePopupPresenter& other)
    : ViewPresenter(other)
{}

void ForcedPackagePopupPresenter::OnOpened()
{
    _shopService = MainInstaller::ResolveOrNull<Contracts::ISpecialShopService>();
    _localization = MainInstaller::ResolveOrNull<ILocalizationService>();
    _configsProvider = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>();
    _purchase.Reset();
    // Without a catalog there is no scope to load through; the build then ends with a null prefab
    // and closes the popup.
    if (auto catalog = MainInstaller::ResolveOrNull<IAssetCatalogAccess>())
        _cellPrefabs = std::make_shared<PrefabHandleScope>(catalog->Catalog());
    _canvasSortingOverride.Apply(OwnerHandle(), Data().SortingOrder);
    Bind(View().CloseButton(), {this, &ForcedPackagePopupPresenter::OnCloseClicked});
    Bind(View().DimBackground(), {this, &ForcedPackagePopupPresenter::OnCloseClicked});
    // Comes last because the build reads the services and the prefab scope set above.
    BuildCellAsync(++_buildGeneration);
}

void ForcedPackagePopupPresenter::OnClosed()
{
    // Outdates a build that still waits for its prefab, even if the popup is open again by then.
    // The first opening builds with 1, closing makes the number 2 and reopening makes it 3, so the
    // late load compares 1 with 3 and stops.
    ++_buildGeneration;
    // The cell was made from a prefab of this scope, so it goes before the scope is disposed.
    DestroyCell();
    if (_cellPrefabs)
        _cellPrefabs->Dispose();
    _cellPrefabs.reset();
    _canvasSortingOverride.Restore();
    // The services belong to the composition, which may end before this popup is unloaded.
    _shopService.reset();
    _localization.reset();
    _configsProvider.reset();
}

void ForcedPackagePopupPresenter::OnCloseClicked()
{
    Close();
}

bool ForcedPackagePopupPresenter::IsCurrentBuild(std::int32_t generation) const
{
    return generation == _buildGeneration && IsOpen();
}

void ForcedPackagePopupPresenter::DestroyCell()
{
    if (!_cell)
        return;
    _cell->RemoveClickListener();
    _cell->OwnerHandle()->Destroy();
    _cell = {};
}

Engine::Task<> ForcedPackagePopupPresenter::BuildCellAsync(std::int32_t generation)
{
    const auto data = Data();
    // A local copy keeps the service alive across the load, while OnClosed may clear the member.
    auto shop = _shopService;
    const auto package = shop ? shop->TryGetPackageConfig(data.PackageId) : std::nullopt;
    if (!package || !_localization || !_configsProvider)
    {
        Close();
        co_return;
    }
    std::shared_ptr<Engine::Template> prefab;
    if (!package->CellPrefabAddressable.empty() && _cellPrefabs)
        prefab = co_await _cellPrefabs->LoadAsync(package->CellPrefabAddressable);
    // Must stand before the checks below: a stale build that reached their Close would shut the
    // newer opening.
    if (!IsCurrentBuild(generation))
        co_return;
    if (!prefab || !View().CellRoot())
    {
        Close();
        co_return;
    }
    auto object = prefab->Instantiate(View().CellRoot());
    auto cell = object->GetComponent<SpecialShopBannerCellView>();
    if (!cell)
    {
        object->Destroy();
        Close();
        co_return;
    }
    if (auto rect = object->GetComponent<Engine::Ui::RectTransform>())
        rect->SetAnchoredPosition({0, 0});
    // Set before the listener, since OnPurchaseClicked ignores a tap while there is no cell.
    _cell = cell;
    cell->SetClickListener({this, &ForcedPackagePopupPresenter::OnPurchaseClicked});
    SpecialShopCellBinder::Bind(*cell, *package, shop->GetRewards(package->Id), *shop, *_localization,
                                *_configsProvider);
    if (!data.InstanceId.empty())
    {
        cell->SetTimedInstance(data.InstanceId);
        cell->SetCountdownExpiry(data.ExpiresUtcTicks);
        if (data.RemainingPurchaseCount >= 1)
        {
            const Engine::FormatArg args[] = {data.RemainingPurchaseCount};
            cell->SetRemainingPurchaseLabel(
                _localization->Get(LocalizationKeys::UiSpecialShopRemainingPurchases, args));
        }
    }
}

void ForcedPackagePopupPresenter::OnPurchaseClicked(Engine::Handle<SpecialShopBannerCellView>)
{
    // Drops further taps while a purchase is running, so one popup does not start two at once.
    if (!_purchase.Busy() && _cell)
        PurchaseAsync();
}

Engine::Task<> ForcedPackagePopupPresenter::PurchaseAsync()
{
    auto shop = _shopService;
    if (!shop)
        co_return;
    const auto data = Data();
    const auto rewards = shop->GetRewards(data.PackageId);
    // Taken before the purchase; afterwards, units the package has just granted could no longer be
    // told from those owned earlier.
    const auto owned = ShopRewardHelper::SnapshotOwnedUnitIds(rewards);
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    const auto packageId = data.PackageId;
    const bool succeeded =
        co_await _purchase.RunAsync<bool>(ui, [shop, packageId] { return shop->PurchaseAsync(packageId); });
    if (!succeeded)
        co_return;
    // Comes before the IsOpen check: a purchase that succeeded uses up the timed offer even if the
    // popup was closed meanwhile.
    if (!data.InstanceId.empty())
        shop->ConsumeTimedInstance(data.InstanceId);
    if (!IsOpen())
        co_return;
    // Puts the rewards one step above a raised popup: order 100 gives 101, while 0 or less gives
    // 0.
    const std::int32_t rewardOrder = data.SortingOrder < 1 ? 0 : data.SortingOrder + 1;
    co_await ShopRewardHelper::ShowPackageRewardsAsync(ui, _configsProvider.get(), rewards, owned,
                                                       std::string(RewardTitleKey), rewardOrder);
    Close();
}

} // namespace Quellmark::Ui
