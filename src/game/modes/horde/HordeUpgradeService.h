/*
 * Declares the Horde upgrade shop, which keeps the run's purchases apart from the config rows it
 * looks them up in. Queries are const and may fill the mutable caches on first use; TryUpgrade and
 * ResetAll are the calls that change purchases.
 */
#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/modes/IHordeUpgradeService.h"
#include "game/data/configs/HordeConfigs.h"

#include <map>
#include <utility>

namespace Quellmark {
class GameSessionModel;
} // namespace Quellmark

namespace Quellmark::Modes {

// The six upgrades of a Horde run, bought level by level with the run's gas and minerals. Nothing is
// saved: every run starts at level 0.
class HordeUpgradeService final : public Contracts::IHordeUpgradeService
{
public:
    static constexpr float ToastDuration = 1.0f;

    HordeUpgradeService(const Tavrik::DataExtensions::IConfigsProvider& configs,
                        Tavrik::Services::Commands::ICommandService<GameSessionModel>& commandService,
                        Tavrik::Services::IMessageBrokerService* messageBroker, Contracts::IToastService* toastService,
                        const ILocalizationService* localization, GameSessionModel& gameSession);

    std::int32_t GetLevel(HordeUpgradeType type) const override;
    std::int32_t GetMaxLevel(HordeUpgradeType type) const override;
    float GetCumulativeEffectPercent(HordeUpgradeType type) const override;
    std::optional<Contracts::HordeUpgradeCost> TryGetNextCost(HordeUpgradeType type) const override;
    // Returns false, after a toast, when there is no next level or too little currency; true means
    // the level was recorded.
    bool TryUpgrade(HordeUpgradeType type) override;
    void ResetAll() override;

private:
    void EnsureConfigCache() const;
    const HordeUpgradeConfig* FindLevel(HordeUpgradeType type, std::int32_t level) const;
    void Toast(std::string_view key) const;

    // The references are held, not owned, so their objects must outlive this service.
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    Tavrik::Services::Commands::ICommandService<GameSessionModel>& _commandService;
    // This pointer and the two after it may be null: the message, the toast or the translation is
    // then skipped.
    Tavrik::Services::IMessageBrokerService* _messageBroker;
    Contracts::IToastService* _toastService;
    const ILocalizationService* _localization;
    GameSessionModel& _gameSession;
    // A type without an entry is at level 0.
    std::map<HordeUpgradeType, std::int32_t> _levels;
    // Changed together with _levels, so that each percentage matches the bought level.
    std::map<HordeUpgradeType, float> _cumulativePercents;
    // An empty optional means not read yet; an empty map inside means the read found no rows and
    // is not repeated.
    mutable std::optional<std::map<std::pair<HordeUpgradeType, std::int32_t>, HordeUpgradeConfig>> _configCache;
    mutable std::map<HordeUpgradeType, std::int32_t> _maxLevelCache;
};

} // namespace Quellmark::Modes
