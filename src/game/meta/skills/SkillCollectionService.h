#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/Commands/ICommandService.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/LevelUpCheck.h"
#include "game/data/contracts/ISkillCollectionService.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Quellmark {

class WalletModel;
struct SkillProgressData;

namespace Contracts {
class ICurrencyChargeNavigator;
} // namespace Contracts

// Keeps the player's skill collection in the "skill" save table: unlocks, materials, level-ups for
// materials and gold, the new marks, and the red dots of new and upgradable skills, which follow the
// gold balance.
class SkillCollectionService final : public ISkillCollectionService
{
public:
    // The collection of services built without one: every skill held at level 1, no bonus, nothing
    // changes.
    static const ISkillCollectionService& AlwaysUnlocked();

    // The red-dot service and the charge navigator may be absent; their steps are skipped then.
    SkillCollectionService(const Tavrik::DataExtensions::IConfigsProvider& configs,
                           Tavrik::Services::Commands::ICommandService<WalletModel>& walletCommands,
                           Tavrik::Services::IMessageBrokerService& broker, Tavrik::Services::IDataService& data,
                           Contracts::IToastService& toasts, const ILocalizationService& localization,
                           WalletModel& wallet, Contracts::IRedDotService* redDots, IDataPersistGate* persistGate,
                           Contracts::ICurrencyChargeNavigator* chargeNavigator);
    ~SkillCollectionService() override;

    std::int32_t GetSkillLevel(SkillId skillId) const override;
    std::int32_t GetMaterialCount(SkillId skillId) const override;
    bool IsUnlocked(SkillId skillId) const override;
    bool CanLevelUp(SkillId skillId) const override;
    bool TryLevelUp(SkillId skillId) override;
    void UnlockSkill(SkillId skillId) override;
    void AddMaterial(SkillId skillId, std::int32_t count) override;
    bool IsNew(SkillId skillId) const override;
    void MarkViewed(SkillId skillId) override;
    std::int32_t GetMaxLevel() const override;
    std::optional<SkillLevelConfig> GetLevelConfig(std::int32_t level) const override;
    std::optional<SkillUpgradeCostConfig> GetUpgradeCost(SkillId skillId) const override;
    float GetDamageMultiplier(SkillId skillId) const override;
    float GetCooldownReduction(SkillId skillId) const override;
    std::int32_t GetTotalSkillLevel() const override;

    void RefreshAllRedDots();
    void RefreshEnhanceRedDot();

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnGoldChanged(const std::int32_t& previous, const std::int32_t& current);
    void RewriteViewedIds();
    void Save();
    void SetNewLeaf(std::int32_t skillConfigId, bool isNew);
    void ShowToast(std::string_view key);
    Contracts::LevelUpAsk LevelUpAskOf(SkillId skillId) const;

    Engine::LifetimeToken _lifetime;
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    Tavrik::Services::Commands::ICommandService<WalletModel>& _walletCommands;
    Tavrik::Services::IMessageBrokerService& _broker;
    Tavrik::Services::IDataService& _data;
    Contracts::IToastService& _toasts;
    const ILocalizationService& _localization;
    WalletModel& _wallet;
    Contracts::IRedDotService* _redDots;
    IDataPersistGate* _persistGate;
    Contracts::ICurrencyChargeNavigator* _chargeNavigator;
    std::shared_ptr<SkillProgressData> _record;
    // Ordered by insertion, as the saved list is.
    std::vector<std::int32_t> _viewed;
    std::int32_t _maxLevel = 1;
};

} // namespace Quellmark
