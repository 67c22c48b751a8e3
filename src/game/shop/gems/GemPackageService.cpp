/*
 * Sells gem packages and tracks which ones still have their first-purchase bonus. The catalogue is
 * built at construction; Initialize then loads the progress record, and until that has run no
 * package counts as a first purchase. Buying and granting are separate paths: PurchaseAsync talks
 * to the store and reports failure, while the reward handler uses up the first purchase and grants
 * the gems.
 */
#include "game/shop/gems/GemPackageService.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IDataService.h"
#include "game/contracts/IToastService.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/records/PackageRecords.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/store/StorePurchase.h"

#include <algorithm>

namespace Quellmark::Shop {

namespace {

constexpr float ToastSeconds = 1.0f;

// Turns a required pointer into a reference, so that a missing service fails at construction under
// its argument's name and not at its first use.
template <typename T>
T& Required(T* value, const char* name)
{
    if (!value)
        throw Engine::ArgumentNullError(name);
    return *value;
}

} // namespace

GemPackageService::GemPackageService(const Tavrik::DataExtensions::IConfigsProvider* configs,
                                     Contracts::IIapService* iapService, Tavrik::Services::IDataService* dataService,
                                     Contracts::IToastService* toastService, const ILocalizationService* localization)
    : _iapService(Required(iapService, "iapService"))
    , _dataService(Required(dataService, "dataService"))
    , _toastService(Required(toastService, "toastService"))
    , _localization(Required(localization, "localization"))
    , _packages(BuildCatalog(configs))
{}

// Missing configs, or a table whose read throws a standard exception, give an empty catalogue, so
// construction still succeeds. The rest is cut down to gem packages in id order.
std::vector<IapProductConfig> GemPackageService::BuildCatalog(const Tavrik::DataExtensions::IConfigsProvider* configs)
{
    std::vector<IapProductConfig> rows;
    if (configs)
    {
        try
        {
            rows = configs->GetConfigsList<IapProductConfig>();
        }
        catch (const std::exception&)
        {
            rows.clear();
        }
    }
    std::erase_if(rows, [](const IapProductConfig& row) { return row.Kind != IapProductKind::GemPackage; });
    // The table is keyed by id, so no two rows tie.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.Id < b.Id; });
    return rows;
}

void GemPackageService::Initialize()
{
    _progress = DataServiceExtensions::GetOrLoadData<GemPackageProgressData>(_dataService);
}

bool GemPackageService::IsIapReady() const
{
    return _iapService.IsInitialized();
}

void GemPackageService::SubscribeProductsUpdated(Engine::Callback<void()> callback)
{
    _iapService.SubscribeProductsUpdated(std::move(callback));
}

void GemPackageService::UnsubscribeProductsUpdated(const Engine::Callback<void()>& callback)
{
    _iapService.UnsubscribeProductsUpdated(callback);
}

std::string GemPackageService::GetLocalizedPrice(const std::string& productId) const
{
    return _iapService.GetLocalizedPrice(productId);
}

bool GemPackageService::IsFirstPurchaseAvailable(const std::string& productId) const
{
    return _progress && _progress->IsFirstPurchaseAvailable(productId);
}

// Answers true once per package, and saves the mark at once so the answer holds after a restart.
bool GemPackageService::ConsumeFirstPurchase(const std::string& productId)
{
    // This check also covers a record that is not loaded, so _progress can be used below.
    if (!IsFirstPurchaseAvailable(productId))
        return false;
    _progress->MarkPurchased(productId);
    _dataService.SaveData<GemPackageProgressData>();
    return true;
}

std::int32_t GemPackageService::ResolveGrantAmount(std::int32_t baseAmount, bool firstPurchase)
{
    return IGemPackageService::ResolveGrantAmount(baseAmount, firstPurchase);
}

Engine::Task<Contracts::IapPurchaseResult> GemPackageService::PurchaseAsync(std::string productId)
{
    auto result = co_await StorePurchase::BuyAsync(&_iapService, productId, &_toastService, &_localization);
    // A purchase still in progress is no failure, and one that never reached the store gets no
    // toast from here.
    if (!result.IsSuccess() && !result.IsInProgress() && StorePurchase::ReachedStore(result))
        ShowToast(LocalizationKeys::ToastShopPurchaseFailed);
    co_return result;
}

void GemPackageService::ShowToast(std::string_view key)
{
    _toastService.Show(_localization.Get(key), ToastSeconds);
}

Engine::Task<bool> GemPackageRewardHandler::HandleAsync(IapProductConfig config)
{
    // Refused before the first purchase is consumed, so a row that grants nothing does not use up
    // the bonus.
    if (config.RewardType == StageRewardType::None || config.Amount < 1)
        co_return false;
    // Consuming tells whether this was the first purchase, and the amount depends on that answer,
    // so it must come before the grant.
    const bool first = _packages.ConsumeFirstPurchase(config.ProductId);
    _granter.Grant(config.RewardType, GemPackageService::ResolveGrantAmount(config.Amount, first));
    co_return true;
}

} // namespace Quellmark::Shop
