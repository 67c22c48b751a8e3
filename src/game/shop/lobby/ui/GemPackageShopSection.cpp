/*
 * Builds cells for the gem packages from a prefab, keeps their price, bonus and readiness in step
 * with the package service, and runs the purchase a tap asks for. Initialize creates the cells and
 * subscribes to product and language changes, and Cleanup undoes both. Later refreshes match cells
 * to packages by position, while a tap arrives as a product id and is looked up again. A purchase
 * may outlast Cleanup, so its coroutine works on copies.
 */
#include "game/shop/lobby/ui/GemPackageShopSection.h"

#include "game/platform/localization/ILocalizationService.h"

#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/shop/IGemPackageService.h"
#include "game/data/types/RewardItem.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/lobby/ui/GemPackageCellView.h"
#include "game/ui/kit/rewards/ShopRewardHelper.h"

namespace Quellmark::Shop {

namespace {

const Engine::TemplateClassRegistrar<GemPackageShopSection> registrar{"GemPackageShopSection"};

} // namespace

// The position here is the grade of the package at the same position in the service's list, so
// reordering either list changes the labels on the cells.
const std::array<std::string_view, 5> GemPackageShopSection::GradeKeys{
    LocalizationKeys::UiShopGemGradeSmall, LocalizationKeys::UiShopGemGradeMedium,
    LocalizationKeys::UiShopGemGradeLarge, LocalizationKeys::UiShopGemGradeXLarge,
    LocalizationKeys::UiShopGemGradeXXLarge};

void GemPackageShopSection::DescribeReferences(Engine::ReferenceList<GemPackageShopSection>& list)
{
    list.Required("grid", &GemPackageShopSection::_grid);
    list.Required("secondGrid", &GemPackageShopSection::_secondGrid);
    list.Required("cellPrefab", &GemPackageShopSection::_cellPrefab);
}

std::string GemPackageShopSection::ResolveGradeKey(int index)
{
    // Index 4 gives the last grade, while 5 and -1 both give an empty key instead of reading
    // outside the array.
    return index >= 0 && index < static_cast<int>(GradeKeys.size()) ? std::string(GradeKeys[index]) : std::string();
}

int GemPackageShopSection::IndexOf(const std::vector<IapProductConfig>& packages, const std::string& productId)
{
    for (std::size_t i = 0; i < packages.size(); ++i)
        if (packages[i].ProductId == productId)
            return static_cast<int>(i);
    return -1;
}

void GemPackageShopSection::Initialize(ShopSectionContext context)
{
    // Must come before the members are replaced: it unsubscribes through the old service pointers,
    // and without it a second call would leave the old cells in the grids.
    Cleanup();
    _uiService = context.UiService;
    _gemPackageService = Tavrik::Services::MainInstaller::ResolveOrNull<Contracts::IGemPackageService>();
    if (!_gemPackageService)
        return;
    const auto& packages = _gemPackageService->Packages();
    for (std::size_t i = 0; i < packages.size() && _cellPrefab; ++i)
    {
        const auto& package = packages[i];
        // With a first row of three, indexes 0 to 2 land in _grid and 3 onwards in _secondGrid;
        // the effect below switches on at the same boundary.
        auto object = Engine::SceneObject::Clone(_cellPrefab, i < FirstGridCount ? _grid : _secondGrid);
        object->SetId(_cellPrefab->Name() + std::to_string(i + 1));
        object->SetActive(true);
        auto cell = object->GetComponent<GemPackageCellView>();
        if (!cell)
        {
            object->Destroy();
            continue;
        }
        cell->SetPackage(package.ProductId, ResolveGradeKey(static_cast<int>(i)), package.Amount,
                         _gemPackageService->IsFirstPurchaseAvailable(package.ProductId));
        cell->SetEffectActive(i >= FirstGridCount);
        cell->SetIconAddressable(std::string(IconAddressablePrefix) + package.ProductId);
        cell->SetPrice(_gemPackageService->GetLocalizedPrice(package.ProductId));
        cell->SetInteractable(_gemPackageService->IsIapReady());
        // The task is dropped, so the purchase runs on by itself after the tap; the lambda holds
        // this, which is why Cleanup removes the listener.
        cell->SetClickListener({this, [this](std::string productId) { (void)OnCellClicked(std::move(productId)); }});
        _cells.push_back(cell);
    }
    _gemPackageService->SubscribeProductsUpdated({this, &GemPackageShopSection::OnProductsUpdated});
    _localization = Tavrik::Services::MainInstaller::ResolveOrNull<ILocalizationService>();
    if (_localization)
        _localization->CurrentLanguage().Observe({this, &GemPackageShopSection::OnLanguageChanged});
}

void GemPackageShopSection::OnLanguageChanged(const Language&, const Language&)
{
    if (!_gemPackageService)
        return;
    const auto& packages = _gemPackageService->Packages();
    // Ends at the shorter list, since the service's packages may have changed in number since the
    // cells were made.
    for (std::size_t i = 0; i < _cells.size() && i < packages.size(); ++i)
        RefreshCellAt(static_cast<int>(i), packages[i]);
}

void GemPackageShopSection::Cleanup()
{
    // The services are still needed here for the unsubscribing, so they are reset after it. The
    // null checks let this run before any Initialize and twice in a row.
    if (_gemPackageService)
        _gemPackageService->UnsubscribeProductsUpdated({this, &GemPackageShopSection::OnProductsUpdated});
    if (_localization)
        _localization->CurrentLanguage().StopObserving({this, &GemPackageShopSection::OnLanguageChanged});
    _localization.reset();
    for (const auto& cell : _cells)
        if (cell)
        {
            cell->RemoveClickListener();
            cell->Owner().Destroy();
        }
    _cells.clear();
    _gemPackageService.reset();
    _uiService.reset();
}

void GemPackageShopSection::OnProductsUpdated()
{
    if (!_gemPackageService)
        return;
    const auto& packages = _gemPackageService->Packages();
    for (std::size_t i = 0; i < _cells.size() && i < packages.size(); ++i)
        if (_cells[i])
        {
            _cells[i]->SetPrice(_gemPackageService->GetLocalizedPrice(packages[i].ProductId));
            _cells[i]->SetInteractable(_gemPackageService->IsIapReady());
        }
}

Engine::Task<> GemPackageShopSection::OnCellClicked(std::string productId)
{
    // A tap during a running purchase is dropped, not queued.
    if (_purchase.Busy() || !_gemPackageService)
        co_return;
    // Cleanup can reset the members during the awaits below; these copies keep both services alive
    // until the coroutine ends.
    auto service = _gemPackageService;
    auto ui = _uiService;
    const int index = IndexOf(service->Packages(), productId);
    if (index < 0)
        co_return;
    // A copy, because a reference into the service's list might not outlive the purchase.
    const auto config = service->Packages()[static_cast<std::size_t>(index)];
    // Read before buying: the purchase's grant uses the bonus up.
    const bool wasFirstPurchase = service->IsFirstPurchaseAvailable(productId);
    const auto result = co_await _purchase.RunAsync<Contracts::IapPurchaseResult>(
        ui, [service, productId] { return service->PurchaseAsync(productId); });
    if (result.Status == Contracts::IapPurchaseStatus::Success)
    {
        RewardItem item;
        item.Type = StageRewardType::Gem;
        item.Amount = Contracts::IGemPackageService::ResolveGrantAmount(config.Amount, wasFirstPurchase);
        co_await ShopRewardHelper::ShowPurchaseRewardPopupAsync(ui, item);
    }
    // Runs after a failed purchase too, and does nothing if Cleanup has emptied the cells
    // meanwhile.
    RefreshCellAt(index, config);
}

void GemPackageShopSection::RefreshCellAt(int index, const IapProductConfig& config)
{
    if (index < 0 || !_gemPackageService || index >= static_cast<int>(_cells.size()) || !_cells[index])
        return;
    _cells[index]->SetPackage(config.ProductId, ResolveGradeKey(index), config.Amount,
                              _gemPackageService->IsFirstPurchaseAvailable(config.ProductId));
}

} // namespace Quellmark::Shop
