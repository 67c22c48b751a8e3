#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/shop/IGemPackageService.h"
#include "game/contracts/shop/IIapCatalog.h"

#include <memory>

namespace Quellmark {
struct GemPackageProgressData;
} // namespace Quellmark

namespace Quellmark::Shop {

// Sells the gem packages through the store and keeps, in the "gempackage" record, which packages'
// first purchase was used. It grants nothing itself: the fulfilment asks it, through the gem package
// reward handler, for the bonus and the amount.
class GemPackageService final : public Contracts::IGemPackageService
{
public:
    static constexpr std::int32_t FirstPurchaseBonusMultiplier = IGemPackageService::FirstPurchaseBonusMultiplier;

    // Every argument but the configs is required; the catalogue is read once, here.
    GemPackageService(const Tavrik::DataExtensions::IConfigsProvider* configs, Contracts::IIapService* iapService,
                      Tavrik::Services::IDataService* dataService, Contracts::IToastService* toastService,
                      const ILocalizationService* localization);

    void Initialize();

    const std::vector<IapProductConfig>& Packages() const override { return _packages; }
    bool IsIapReady() const override;
    void SubscribeProductsUpdated(Engine::Callback<void()> callback) override;
    void UnsubscribeProductsUpdated(const Engine::Callback<void()>& callback) override;
    std::string GetLocalizedPrice(const std::string& productId) const override;
    bool IsFirstPurchaseAvailable(const std::string& productId) const override;
    bool ConsumeFirstPurchase(const std::string& productId) override;
    Engine::Task<Contracts::IapPurchaseResult> PurchaseAsync(std::string productId) override;

    static std::vector<IapProductConfig> BuildCatalog(const Tavrik::DataExtensions::IConfigsProvider* configs);
    static std::int32_t ResolveGrantAmount(std::int32_t baseAmount, bool firstPurchase);

private:
    void ShowToast(std::string_view key);

    Contracts::IIapService& _iapService;
    Tavrik::Services::IDataService& _dataService;
    Contracts::IToastService& _toastService;
    const ILocalizationService& _localization;
    std::vector<IapProductConfig> _packages;
    std::shared_ptr<GemPackageProgressData> _progress;
};

// What a fulfilled gem package grants: its gems, twice on the package's first purchase.
class GemPackageRewardHandler final : public Contracts::IIapRewardHandler
{
public:
    GemPackageRewardHandler(Contracts::IGemPackageService& packages, IRewardGranter& granter)
        : _packages(packages)
        , _granter(granter)
    {}

    Engine::Task<bool> HandleAsync(IapProductConfig config) override;

private:
    Contracts::IGemPackageService& _packages;
    IRewardGranter& _granter;
};

} // namespace Quellmark::Shop
