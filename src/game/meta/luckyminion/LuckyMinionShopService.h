#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/modes/ILuckyMinionShopService.h"

#include <map>
#include <memory>
#include <string_view>

namespace Quellmark {

class ILuckyMinionEventService;
struct LuckyMinionProgressData;

// What the ticket shop is given; a missing one is an ArgumentNullError that names it.
struct LuckyMinionShopServiceDependencies
{
    const Tavrik::DataExtensions::IConfigsProvider* ConfigsProvider = nullptr;
    Tavrik::Services::IDataService* DataService = nullptr;
    ILuckyMinionEventService* LuckyMinionService = nullptr;
    Contracts::IIapService* IapService = nullptr;
    Contracts::IAdService* AdService = nullptr;
    Contracts::IToastService* ToastService = nullptr;
    const ILocalizationService* LocalizationService = nullptr;
    Contracts::IRedDotService* RedDotService = nullptr;
    const Tavrik::Services::ITimeService* TimeService = nullptr;
};

// Sells the event's tickets: a free package pays at once, an ad package once its ad's reward is earned,
// and a store package through the store, whose fulfilment pays its tickets and counts the purchase.
// Each package counts its purchases today and this season against its limit; the daily counts restart
// with the UTC date.
class LuckyMinionShopService final : public Contracts::ILuckyMinionShopService,
                                     public std::enable_shared_from_this<LuckyMinionShopService>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LuckyMinionShopService> Declared{"Quellmark.LuckyMinion",
                                                                                        "LuckyMinionShopService"};
    static constexpr std::string_view DateFormat = "yyyy-MM-dd";
    static constexpr std::string_view AdPlacement = "luckyminion_shop_ad";
    static constexpr float ToastDuration = 1.0f;

    explicit LuckyMinionShopService(const LuckyMinionShopServiceDependencies& dependencies);
    ~LuckyMinionShopService() override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

    void Initialize() override;
    std::vector<Contracts::LuckyMinionPackageSnapshot> GetPackages() override;
    bool TryClaimFree(std::int32_t packageId) override;
    Engine::Task<bool> TryClaimAdAsync(std::int32_t packageId) override;
    Engine::Task<bool> PurchaseIapAsync(std::int32_t packageId) override;
    void CheckDailyReset() override;

    // Counts a store package's purchase against its limit as its fulfilment pays it, in the same write:
    // a purchase whose durable save then fails is still taken, and is delivered again rather than bought.
    void CountFulfilledPurchase(const LuckyMinionPackageConfig& package);

private:
    LuckyMinionProgressData& Record() const;
    void Save() const;
    const LuckyMinionPackageConfig* Find(std::int32_t packageId) const;
    std::int32_t RemainingCount(const LuckyMinionPackageConfig& package) const;
    void CountPurchase(const LuckyMinionPackageConfig& package);
    // The checks every claim shares; false after its toast.
    bool CanTake(const LuckyMinionPackageConfig* package, LuckyMinionPurchaseType type);
    void RefreshRedDots();
    void Toast(std::string_view key) const;

    Engine::LifetimeToken _lifetime;
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    Tavrik::Services::IDataService& _data;
    ILuckyMinionEventService& _event;
    Contracts::IIapService& _iap;
    Contracts::IAdService& _ads;
    Contracts::IToastService& _toasts;
    const ILocalizationService& _localization;
    Contracts::IRedDotService& _redDots;
    const Tavrik::Services::ITimeService& _time;

    std::vector<LuckyMinionPackageConfig> _packages;
    std::map<std::int32_t, LuckyMinionPackageConfig> _packageById;
    bool _isPurchasing = false;
    bool _isWatchingAd = false;
};

} // namespace Quellmark
