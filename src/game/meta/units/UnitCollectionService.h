#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/Commands/ICommandService.h"
#include "game/contracts/GameForward.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/types/ShopSectionKind.h"

#include <memory>
#include <string_view>
#include <unordered_set>

namespace Quellmark {

class IAnalyticsService;
class WalletModel;
struct UnitProgressData;

namespace Contracts {
class ICurrencyChargeNavigator;
} // namespace Contracts

// Keeps the player's outgame units in the "unit" save table: gem unlocks, unit rewards (a duplicate
// becomes reinforcement stones), enhancement for stones and gold, the new marks, and the red dots of
// enhanceable and newly acquired units, which follow the wallet.
class UnitCollectionService final : public IUnitCollectionService
{
public:
    // The red-dot service, the analytics and the charge navigator may be absent; their steps are
    // skipped then.
    UnitCollectionService(const Tavrik::DataExtensions::IConfigsProvider& configs,
                          Tavrik::Services::Commands::ICommandService<WalletModel>& walletCommands,
                          Tavrik::Services::IMessageBrokerService& broker, Tavrik::Services::IDataService& data,
                          Contracts::IToastService& toasts, const ILocalizationService& localization,
                          WalletModel& wallet, Contracts::IRedDotService* redDots, IAnalyticsService* analytics,
                          IDataPersistGate* persistGate, Contracts::ICurrencyChargeNavigator* chargeNavigator);
    ~UnitCollectionService() override;

    bool IsUnitUnlocked(std::int32_t unitConfigId) const override;
    std::int32_t GetUnlockedUnitCount() const override;
    bool TryUnlockUnit(std::int32_t unitConfigId) override;
    void ForceUnlockUnit(std::int32_t unitConfigId) override;
    UnitRewardClaimResult ClaimUnitReward(std::int32_t unitConfigId) override;
    void MarkUnitAsViewed(std::int32_t unitConfigId) override;
    std::int32_t GetUnitLevel(std::int32_t unitConfigId) const override;
    std::int32_t GetTotalUnitLevel() const override;
    bool CanEnhanceUnit(std::int32_t unitConfigId) const override;
    bool TryEnhanceUnit(std::int32_t unitConfigId) override;
    std::int32_t GetMaxUnitLevel() const override;
    std::optional<UnitLevelConfig> GetLevelConfig(std::int32_t level) const override;
    const std::vector<UnitConfig>& GetAllUnitConfigs() const override;

    void RefreshAllEnhanceRedDots();

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnWalletChanged(const std::int32_t& previous, const std::int32_t& current);
    // Adds the unit at level 1, marks it new and saves; the caller holds the write batch.
    void AddUnlocked(std::int32_t unitConfigId);
    void MarkNewlyAcquired(std::int32_t unitConfigId);
    void RestoreNewlyAcquiredRedDots();
    void RefreshEnhanceRedDot(std::int32_t unitConfigId);
    void ShowGuide(ShopSectionKind section);
    void ShowToast(std::string_view key);

    Engine::LifetimeToken _lifetime;
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    Tavrik::Services::Commands::ICommandService<WalletModel>& _walletCommands;
    Tavrik::Services::IMessageBrokerService& _broker;
    Tavrik::Services::IDataService& _data;
    Contracts::IToastService& _toasts;
    const ILocalizationService& _localization;
    WalletModel& _wallet;
    Contracts::IRedDotService* _redDots;
    IAnalyticsService* _analytics;
    IDataPersistGate* _persistGate;
    Contracts::ICurrencyChargeNavigator* _chargeNavigator;
    std::shared_ptr<UnitProgressData> _record;
    std::unordered_set<std::int32_t> _unlocked;
    std::unordered_set<std::int32_t> _newlyAcquired;
    std::vector<UnitConfig> _roster;
    std::int32_t _maxLevel = 1;
};

} // namespace Quellmark
