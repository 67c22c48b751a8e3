#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/shop/IFirstPurchaseService.h"
#include "game/data/configs/ProductConfigs.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Quellmark {
struct FirstPurchaseProgressData;
struct IapPurchaseSucceededMessage;
} // namespace Quellmark

namespace Quellmark::Shop {

// The first-purchase reward: unlocked by the first store purchase that completes, whatever it bought,
// and claimed once. Its progress is the "firstpurchase" record; its reward is the table's currency lines,
// summed by currency, and its unit lines, which the claim gives inside the same write batch, so a quit
// right after the claim loses none of it.
class FirstPurchaseService final : public Contracts::IFirstPurchaseService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<FirstPurchaseService> Declared{"Quellmark.Shop",
                                                                                      "FirstPurchaseService"};
    static constexpr std::string_view NotEligibleToastKey = LocalizationKeys::FirstPurchaseNotEligibleToast;

    struct Dependencies
    {
        Tavrik::Services::IDataService* DataService = nullptr;
        IRewardGranter* RewardGranter = nullptr;
        IUnitCollectionService* UnitCollectionService = nullptr;
        Tavrik::Services::IMessageBrokerService* MessageBroker = nullptr;
        Contracts::IToastService* ToastService = nullptr;
        Contracts::IRedDotService* RedDotService = nullptr;
        const ILocalizationService* LocalizationService = nullptr;
        // Optional: without it the claim's writes are not held together.
        IDataPersistGate* WriteBatchGate = nullptr;
    };

    // Every dependency but the gate is required; the reward is read once, here, from the table's rows.
    FirstPurchaseService(std::vector<FirstPurchaseConfig> rows, Dependencies dependencies);
    ~FirstPurchaseService() override;

    void Initialize() override;
    bool IsClaimed() const override;
    bool CanClaim() const override;
    bool IsVisible() const override;
    Contracts::FirstPurchaseClaimResult Claim(std::vector<Contracts::FirstPurchaseUnitGrant>* unitGrants) override;
    const std::vector<std::int32_t>& GetUnitRewardIds() const override { return _unitRewards; }

    const RewardAmounts& CurrencyRewards() const { return _currencyRewards; }
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnPurchaseSucceeded(const IapPurchaseSucceededMessage& message);
    bool HasReward() const;
    void SaveAndAnnounce();
    void RefreshRedDot();

    Tavrik::Services::IDataService& _dataService;
    IRewardGranter& _rewardGranter;
    IUnitCollectionService& _units;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    Contracts::IToastService& _toasts;
    Contracts::IRedDotService& _redDots;
    const ILocalizationService& _localization;
    IDataPersistGate* _writeBatchGate;
    std::shared_ptr<FirstPurchaseProgressData> _progress;
    RewardAmounts _currencyRewards;
    std::vector<std::int32_t> _unitRewards;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark::Shop
