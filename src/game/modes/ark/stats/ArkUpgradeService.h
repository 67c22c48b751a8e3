#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/modes/ark/ArkProgressStore.h"
#include "game/modes/ark/stats/IArkUpgradeService.h"

#include <unordered_map>

namespace Quellmark {
class ArkWalletModel;
class IArkWalletModel;
struct ArkCurrencyChangedMessage;
struct ArkSeasonStateChangedMessage;
} // namespace Quellmark

namespace Quellmark::Modes {

class ArkStatService;

struct ArkUpgradeServiceDependencies
{
    const Tavrik::DataExtensions::IConfigsProvider* ConfigsProvider = nullptr;
    Tavrik::Services::IDataService* DataService = nullptr;
    const ArkStatService* StatService = nullptr;
    const Contracts::IArkModuleService* ModuleService = nullptr;
    IArkWalletModel* ArkWallet = nullptr;
    Tavrik::Services::Commands::ICommandService<ArkWalletModel>* WalletCommandService = nullptr;
    Contracts::IRedDotService* RedDotService = nullptr;
    Contracts::IToastService* ToastService = nullptr;
    const ILocalizationService* LocalizationService = nullptr;
    Tavrik::Services::IMessageBrokerService* MessageBroker = nullptr;
    // Without it the spend and the level it buys are written one by one.
    IDataPersistGate* PersistGate = nullptr;
};

// The four upgrade tracks over the shared level: a track's price grows by its row's step with every
// upgrade bought on it, a gold price stops at the gold cap module's value, and the purchase spends the
// Ark currency, raises the track's counter and announces the new level. It keeps the tech upgrade dots
// up to date with every change of the Ark currencies and of the season.
class ArkUpgradeService final : public IArkUpgradeService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkUpgradeService> Declared{"Quellmark.Ark",
                                                                                   "ArkUpgradeService"};

    static constexpr std::int32_t TechGoldCostId = 1;
    static constexpr std::int32_t HpGoldCostId = 2;
    static constexpr std::int32_t TechGemCostId = 3;
    static constexpr std::int32_t HpGemCostId = 4;

    explicit ArkUpgradeService(const ArkUpgradeServiceDependencies& dependencies);
    ~ArkUpgradeService() override;

    bool IsMaxLevel() const override;
    ArkCurrencyType GetUpgradeCurrency(bool isHp, bool premium) const override;
    std::int32_t GetUpgradeCost(bool isHp, bool premium) const override;
    std::int32_t GetNextTechPower() const override;
    std::int32_t GetNextBunkerHp() const override;
    bool TryUpgrade(bool isHp, bool premium) override;

    void RefreshUpgradeRedDots();

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    static std::int32_t CostRowId(bool isHp, bool premium);
    const ArkCostConfig* CostRow(bool isHp, bool premium) const;
    std::int32_t& Counter(bool isHp, bool premium) const;
    std::optional<std::int32_t> Price(bool isHp, bool premium) const;
    bool IsAffordable(bool isHp, bool premium) const;
    void OnCurrencyChanged(const ArkCurrencyChangedMessage& message);
    void OnSeasonStateChanged(const ArkSeasonStateChangedMessage& message);

    ArkProgressStore _store;
    const ArkStatService& _stats;
    const Contracts::IArkModuleService& _modules;
    IArkWalletModel& _wallet;
    Tavrik::Services::Commands::ICommandService<ArkWalletModel>& _walletCommands;
    Contracts::IRedDotService& _redDots;
    Tavrik::Services::IMessageBrokerService& _broker;
    std::unordered_map<std::int32_t, ArkCostConfig> _costs;
    IDataPersistGate* _persistGate;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark::Modes
