#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/UnitTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Quellmark::Contracts {
class ITutorialGuardService;
} // namespace Quellmark::Contracts

namespace Quellmark {

class GameSessionModel;

// What the five in-battle upgrade tracks share: the level from 1 to the size of the track's table, the
// cost and currency of each level, the purchase with its tutorial guard, toasts and messages. The first
// row of a table is the starting level; its cost is never paid. Every run starts again at level 1.
class InGameUpgradeServiceBase
{
public:
    virtual ~InGameUpgradeServiceBase() = default;

    virtual std::string UpgradeActionKey() const = 0;
    virtual InGameUpgradeKind UpgradeKind() const = 0;
    std::int32_t CurrentLevel() const { return _currentLevel; }
    std::int32_t MaxLevel() const { return _maxLevel; }
    // The next level's cost, 0 at the top.
    std::int32_t NextGasCost() const;
    // The next level's currency, or the current level's at the top.
    UpgradeCurrencyType NextCostCurrency() const;
    // Below the top with enough of the next level's currency; the tutorial is not asked.
    bool CanUpgrade() const;
    // Buys the next level. A refusal changes nothing; the player sees why unless the tutorial refused.
    bool TryUpgrade();
    // The next level for nothing: no purchase message and no guard.
    bool TryGrantFreeLevel();
    void ResetToBaseline();

protected:
    // A missing broker, toast service or guard is skipped; without a guard every purchase may go ahead.
    InGameUpgradeServiceBase(Tavrik::Services::Commands::ICommandService<GameSessionModel>& commands,
                             Tavrik::Services::IMessageBrokerService* messageBroker,
                             Contracts::IToastService* toastService, ILocalizationService& localization,
                             GameSessionModel& session, Contracts::ITutorialGuardService* guard);

    // Row level - 1 of the track's table; 0 and Gas outside it.
    virtual std::int32_t GetCostForLevel(std::int32_t level) const = 0;
    virtual UpgradeCurrencyType GetCurrencyForLevel(std::int32_t level) const = 0;
    virtual void PublishChanged(std::int32_t newLevel) = 0;

    // The number of rows, at least 1.
    void SetMaxLevel(std::int32_t rowCount);
    Tavrik::Services::IMessageBrokerService* MessageBroker() const { return _messageBroker; }

private:
    bool HasCurrency(UpgradeCurrencyType currency, std::int32_t cost) const;
    void ShowToast(std::string_view key) const;

    Tavrik::Services::Commands::ICommandService<GameSessionModel>& _commandService;
    Tavrik::Services::IMessageBrokerService* _messageBroker;
    Contracts::IToastService* _toastService;
    ILocalizationService& _localizationService;
    GameSessionModel& _gameSession;
    Contracts::ITutorialGuardService* _guardService;
    std::int32_t _maxLevel = 1;
    std::int32_t _currentLevel = 1;
};

} // namespace Quellmark
