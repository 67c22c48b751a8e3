#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/modes/ark/shop/IArkShopService.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {
namespace Data::Ark {
struct ArkProgressData;
struct ArkShopPurchaseEntry;
} // namespace Data::Ark
namespace Contracts {
class IArkRewardSubstitutor;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Modes {

// What the Ark shop is given; a missing one is an ArgumentNullError that names it. The ad-removal test
// may be empty: then no item shows as ad-free.
struct ArkShopServiceDependencies
{
    const Tavrik::DataExtensions::IConfigsProvider* ConfigsProvider = nullptr;
    Tavrik::Services::IDataService* DataService = nullptr;
    const Tavrik::Services::ITimeService* TimeService = nullptr;
    Contracts::IAdService* AdService = nullptr;
    Contracts::IIapService* IapService = nullptr;
    IRewardGranter* RewardGranter = nullptr;
    Contracts::IArkRewardSubstitutor* RewardSubstitutor = nullptr;
    Contracts::IToastService* ToastService = nullptr;
    const ILocalizationService* LocalizationService = nullptr;
    std::function<bool()> IsAdRemoved;
};

// Sells the Ark shop's rows. A store item is bought through the store and granted by the purchase's
// fulfilment, at most its count per UTC day or per season; an ad item is granted after a rewarded ad
// from a stock that refills by one every few whole hours, on a grid of the UTC day, from the season's
// start. The season reset empties the entries, which restarts every limit and stock.
class ArkShopService final : public IArkShopService, public std::enable_shared_from_this<ArkShopService>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkShopService> Declared{"Quellmark.Ark", "ArkShopService"};
    static constexpr std::string_view AdPlacement = "ark_shop_purchase";
    static constexpr float ToastDuration = 1.0f;

    explicit ArkShopService(const ArkShopServiceDependencies& dependencies);
    ~ArkShopService() override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

    void AddStateChanged(Engine::Callback<void()> callback) override;
    void RemoveStateChanged(const Engine::Callback<void()>& callback) override;
    const std::vector<ArkShopItemState>& RefreshItems() override;
    const std::vector<ArkShopItemState>& GetItems() override;
    std::optional<ArkShopItemState> TryGetItem(std::int32_t itemId) override;
    Engine::TimeSpan GetTimeUntilNextCharge(std::int32_t itemId) const override;
    Engine::Task<ArkShopPurchaseResult> PurchaseAsync(std::int32_t itemId) override;
    bool GrantPurchasedProduct(const std::string& productId) override;

private:
    Data::Ark::ArkProgressData& Record() const;
    void Save() const;
    const ArkShopConfig* Find(std::int32_t itemId) const;
    Data::Ark::ArkShopPurchaseEntry* FindEntry(std::int32_t itemId) const;
    Data::Ark::ArkShopPurchaseEntry& GetOrCreateEntry(std::int32_t itemId);
    std::int32_t GetPurchaseCount(const ArkShopConfig& row) const;
    bool IsStoreReady(const std::string& productId) const;
    ArkShopItemState BuildState(const ArkShopConfig& row) const;
    void SettleAdStock();
    void ConsumeStock(const ArkShopConfig& row);
    ArkShopPurchaseResult Grant(const ArkShopConfig& row);
    Engine::Task<ArkShopPurchaseResult> PurchaseByAdAsync(ArkShopConfig row);
    Engine::Task<ArkShopPurchaseResult> PurchaseFromStoreAsync(ArkShopConfig row);
    void Toast(std::string_view key) const;

    Engine::LifetimeToken _lifetime;
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    Tavrik::Services::IDataService& _data;
    const Tavrik::Services::ITimeService& _time;
    Contracts::IAdService& _ads;
    Contracts::IIapService& _iap;
    IRewardGranter& _granter;
    Contracts::IArkRewardSubstitutor& _substitutor;
    Contracts::IToastService& _toasts;
    const ILocalizationService& _localization;
    std::function<bool()> _isAdRemoved;

    std::vector<ArkShopConfig> _rows;
    std::vector<ArkShopItemState> _items;
    Engine::CallbackList<void()> _stateChanged;
    // Carries a grant that the store's fulfilment delivered back to the purchase that caused it.
    std::string _lastGrantedProductId;
    std::optional<ArkShopPurchaseResult> _lastGrantResult;
};

} // namespace Quellmark::Modes
