#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/Commands/ICommandService.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/shop/IShopService.h"

#include <array>
#include <functional>
#include <memory>
#include <string_view>

namespace Quellmark {

class IAnalyticsService;
class WalletModel;
struct ShopProgressData;

namespace Contracts {
class ICurrencyChargeNavigator;
} // namespace Contracts

// The lobby shop's state in the "shop" record and its rules: a line-up drawn once per UTC day from a
// weighted pool, the diamond slot's free and ad claims, refreshes for an ad or gold, the relic gacha
// (a free draw per UTC day, single and ten draws for keys, the first three picks ever fixed) and the
// gold and reinforcement-stone shops paid with gems. Nothing runs at midnight: the first operation
// after it applies the reset.
class ShopService final : public Contracts::IShopService
{
public:
    static constexpr std::int32_t TenPullCount = 10;
    static constexpr std::int32_t MaxPurchaseQuantity = 99;
    static constexpr std::array<std::int32_t, 3> InitialRelicGuarantee{13, 18, 17};
    static constexpr std::string_view DateFormat = "yyyy-MM-dd";

    // The persist gate, the charge navigator and the analytics service may be absent; their steps are
    // skipped then.
    ShopService(const Tavrik::DataExtensions::IConfigsProvider& configs,
                Tavrik::Services::Commands::ICommandService<WalletModel>& walletCommands, IRewardGranter& granter,
                Tavrik::Services::IMessageBrokerService& broker, Tavrik::Services::IDataService& data,
                Contracts::IToastService& toasts, const ILocalizationService& localization, WalletModel& wallet,
                Contracts::IRelicService& relics, ISkillCollectionService& skills, Tavrik::Services::IRngService& rng,
                Contracts::IRedDotService& redDots, const Tavrik::Services::ITimeService& time,
                IDataPersistGate* persistGate, Contracts::ICurrencyChargeNavigator* chargeNavigator,
                IAnalyticsService* analytics);
    ~ShopService() override;

    void Initialize() override;
    void CheckDailyReset() override;

    const std::vector<std::int32_t>& GetDisplayedItemIds() const override;
    bool IsItemPurchased(std::int32_t displayIndex) const override;
    bool TryPurchaseDailyItem(std::int32_t displayIndex) override;

    DailyShopDiamondPhase GetDiamondPhase() const override;
    std::int32_t GetDiamondAmount() const override;
    std::int32_t GetRemainingAdDiamondClaims() const override;
    bool TryClaimFreeDiamond() override;
    bool TryClaimAdDiamond() override;

    bool CanRefreshByAd() const override;
    bool TryRefreshByAd() override;
    bool CanRefreshByGold() const override;
    bool TryRefreshByGold() override;
    std::int32_t GetGoldRefreshCost() const override;
    std::int32_t GetRemainingAdRefreshes() const override;
    std::int32_t GetRemainingGoldRefreshes() const override;

    bool CanRelicGachaFree() override;
    std::int32_t TryRelicGachaFree() override;
    std::int32_t TryRelicGachaSingle() override;
    std::optional<std::vector<std::int32_t>> TryRelicGachaTenPull() override;
    bool HasEnoughKeysForTenPull() const override;
    const std::vector<RelicGachaConfig>& GetRelicGachaProbabilities() const override;

    bool TryPurchaseReinforcementStone(std::int32_t productId, std::int32_t quantity) override;
    bool TryPurchaseGold(std::int32_t productId, std::int32_t quantity) override;
    std::int32_t GetMaxPurchasableQuantity(StageRewardType costType, std::int32_t unitCost) override;
    bool CanAffordPurchase(StageRewardType costType, std::int32_t unitCost) override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    std::string Today() const;
    bool ApplyDailyShopResetIfNeeded();
    void CheckFreeGachaReset();
    void GenerateDailyItems();
    void RefreshPoolItems();
    const DailyShopItemPoolConfig* FindPoolRow(std::int32_t id) const;
    bool TrySpendPrice(const DailyShopItemPoolConfig& row);
    bool GrantDailyReward(const DailyShopItemPoolConfig& row);
    void GrantSkillReward(std::int32_t rewardId, std::int32_t amount);
    bool EnsureAffordable(StageRewardType costType, std::int32_t cost);
    std::int32_t AdvanceAndPickRelic();
    bool ClaimDiamond(bool free);
    // The gold and stone shops' one way: a quantity of 1 to 99 of a row that exists, paid in gems, then
    // grant.
    bool TryPurchaseForGems(std::string_view shopType, std::int32_t productId, std::int32_t quantity,
                            std::int32_t gemPrice, bool rowFound, const std::function<void()>& grant);
    void UpdateDiamondRedDot();
    void OnRelicKeyChanged(const std::int32_t& previous, const std::int32_t& current);
    void Save();
    void ShowToast(std::string_view key);

    Engine::LifetimeToken _lifetime;
    Tavrik::Services::Commands::ICommandService<WalletModel>& _walletCommands;
    IRewardGranter& _granter;
    Tavrik::Services::IMessageBrokerService& _broker;
    Tavrik::Services::IDataService& _data;
    Contracts::IToastService& _toasts;
    const ILocalizationService& _localization;
    WalletModel& _wallet;
    Contracts::IRelicService& _relics;
    ISkillCollectionService& _skills;
    Tavrik::Services::IRngService& _rng;
    Contracts::IRedDotService& _redDots;
    const Tavrik::Services::ITimeService& _time;
    IDataPersistGate* _persistGate;
    Contracts::ICurrencyChargeNavigator* _chargeNavigator;
    IAnalyticsService* _analytics;
    ShopGlobalConfig _settings;
    std::vector<DailyShopItemPoolConfig> _pool;
    std::vector<RelicGachaConfig> _relicRows;
    std::vector<GoldShopConfig> _goldRows;
    std::vector<ReinforcementStoneShopConfig> _stoneRows;
    std::vector<std::int32_t> _relicWeights;
    std::int32_t _relicWeightTotal = 0;
    std::shared_ptr<ShopProgressData> _record;
    // The date of the last CheckDailyReset pass; empty before the first.
    std::string _lastCheckedDate;
};

} // namespace Quellmark
