/*
 * Ties the progress record, the wallet and the red-dot tree together behind the relic contract.
 * Reads are answered from the loaded record and from config rows copied at construction, while
 * changes go through private helpers that gather an upgrade's numbers and rewrite the dots. Apart
 * from the record, which is shared, the collaborators are held by reference or plain pointer and
 * have to outlive the service.
 */
#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/Commands/ICommandService.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/IRelicService.h"
#include "game/contracts/LevelUpCheck.h"

#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace Quellmark {

class WalletModel;
struct PlayerProgressData;

namespace Contracts {
class ICurrencyChargeNavigator;
} // namespace Contracts

// Keeps the player's relics in the progress record: the first copy owns a relic at level 1, later
// copies and gold raise it up to MaxLevel, and the red dots of upgradable and newly found relics
// follow the wallet's gold.
class RelicService final : public Contracts::IRelicService
{
public:
    // Ten steps lead from level 1 to the top. The relic detail popup has its own constant with the
    // same value, so the two must change together.
    static constexpr std::int32_t MaxLevel = 11;

    // The red-dot service, the write batch and the charge navigator may be absent; their steps are
    // skipped then.
    RelicService(const Tavrik::DataExtensions::IConfigsProvider& configs,
                 Tavrik::Services::Commands::ICommandService<WalletModel>& walletCommands,
                 Tavrik::Services::IMessageBrokerService& broker, Tavrik::Services::IDataService& data,
                 Contracts::IToastService& toasts, const ILocalizationService& localization, WalletModel& wallet,
                 Contracts::IRedDotService* redDots, IDataPersistGate* persistGate,
                 Contracts::ICurrencyChargeNavigator* chargeNavigator);
    ~RelicService() override;

    // 0 means that the relic is not owned.
    std::int32_t GetRelicLevel(std::int32_t relicId) const override;
    // Counts spare copies only; the one that made the relic owned is not among them.
    std::int32_t GetRelicCopies(std::int32_t relicId) const override;
    std::int32_t GetTotalRelicLevel() const override;
    float GetEffectValue(std::int32_t relicId) const override;
    std::int32_t GetEffectCap(std::int32_t relicId) const override;
    float GetDamageMultiplier(ElementType element) const override;
    bool CanUpgrade(std::int32_t relicId) const override;
    // False means that nothing was spent or changed.
    bool TryUpgrade(std::int32_t relicId) override;
    void AddCopies(std::int32_t relicId, std::int32_t count) override;
    void MarkRelicAsViewed(std::int32_t relicId) override;
    void ResetAll() override;
    // Refers to the service's own list, so it must not be kept longer than the service.
    const std::vector<RelicConfig>& GetAllRelicConfigs() const override;
    // Gives the cost of leaving this level for the next, or nothing when the level has no row.
    std::optional<RelicUpgradeConfig> GetUpgradeConfig(std::int32_t level) const override;

    // Ended in the destructor, so that a callback into this service can tell that its owner is
    // gone.
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    const RelicConfig* FindRow(std::int32_t relicId) const;
    void OnGoldChanged(const std::int32_t& previous, const std::int32_t& current);
    void RefreshAllUpgradeRedDots();
    void RefreshUpgradeRedDot(std::int32_t relicId);
    void SetNewRedDot(std::int32_t relicId, std::int32_t value);
    void ShowToast(std::string_view key);
    Contracts::LevelUpAsk UpgradeAsk(std::int32_t relicId) const;

    Engine::LifetimeToken _lifetime;
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    Tavrik::Services::Commands::ICommandService<WalletModel>& _walletCommands;
    Tavrik::Services::IMessageBrokerService& _broker;
    Tavrik::Services::IDataService& _data;
    Contracts::IToastService& _toasts;
    const ILocalizationService& _localization;
    WalletModel& _wallet;
    // May be null and is tested at each use, unlike the gate and the navigator below, which are
    // handed on as they are.
    Contracts::IRedDotService* _redDots;
    IDataPersistGate* _persistGate;
    Contracts::ICurrencyChargeNavigator* _chargeNavigator;
    // Filled once in the constructor; the indices in _rowById and the pointers from FindRow rely
    // on it staying unchanged.
    std::vector<RelicConfig> _rows;
    std::unordered_map<std::int32_t, std::size_t> _rowById;
    // A save names only the type and passes no record, so changes have to be made in this object
    // and not in a copy.
    std::shared_ptr<PlayerProgressData> _record;
    // The same ids as the record's list, kept for quick lookup. Both must change together, and it
    // stays declared after _record, which it is built from.
    std::unordered_set<std::int32_t> _newlyAcquired;
};

} // namespace Quellmark
