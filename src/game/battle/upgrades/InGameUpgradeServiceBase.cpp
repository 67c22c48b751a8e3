/*
 * Holds the level of one in-battle upgrade and runs the purchase of the next: guard, level cap,
 * balance, payment, then the raise and its notices. Balances are read straight from the session's
 * player, but spending goes through commands. Costs and currencies are asked for by level, so they
 * follow the current level without being stored. Free grants and resets change the same level but
 * skip the payment and the purchase message.
 */
#include "game/battle/upgrades/InGameUpgradeServiceBase.h"

#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ITutorialGuardService.h"
#include "game/data/commands/SessionCommands.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <algorithm>

namespace Quellmark {
namespace {

constexpr float ToastSeconds = 1.0f;

} // namespace

InGameUpgradeServiceBase::InGameUpgradeServiceBase(
    Tavrik::Services::Commands::ICommandService<GameSessionModel>& commands,
    Tavrik::Services::IMessageBrokerService* messageBroker, Contracts::IToastService* toastService,
    ILocalizationService& localization, GameSessionModel& session, Contracts::ITutorialGuardService* guard)
    : _commandService(commands)
    , _messageBroker(messageBroker)
    , _toastService(toastService)
    , _localizationService(localization)
    , _gameSession(session)
    , _guardService(guard)
{}

void InGameUpgradeServiceBase::SetMaxLevel(std::int32_t rowCount)
{
    // An empty table still leaves level 1 as the top, so no cost is looked up for a level without
    // a row.
    _maxLevel = std::max(1, rowCount);
}

std::int32_t InGameUpgradeServiceBase::NextGasCost() const
{
    // The price belongs to the level being reached: at level 2 it is the cost of level 3. At the
    // top it is 0, so callers must check the level too and not take 0 for a free upgrade.
    return _currentLevel < _maxLevel ? GetCostForLevel(_currentLevel + 1) : 0;
}

UpgradeCurrencyType InGameUpgradeServiceBase::NextCostCurrency() const
{
    // At the top the current level's currency is given, which avoids asking for a level past the
    // last.
    return GetCurrencyForLevel(_currentLevel < _maxLevel ? _currentLevel + 1 : _currentLevel);
}

bool InGameUpgradeServiceBase::HasCurrency(UpgradeCurrencyType currency, std::int32_t cost) const
{
    const PlayerModel& player = _gameSession.Player();
    // Every currency other than Mineral is checked against gas; TryUpgrade splits its spending the
    // same way, and the two must stay in step.
    const std::int32_t balance = currency == UpgradeCurrencyType::Mineral ? player.Mineral.Value() : player.Gas.Value();
    return balance >= cost;
}

// Does not ask the tutorial guard, so TryUpgrade may still refuse when this is true.
bool InGameUpgradeServiceBase::CanUpgrade() const
{
    return _currentLevel < _maxLevel && HasCurrency(NextCostCurrency(), NextGasCost());
}

bool InGameUpgradeServiceBase::TryUpgrade()
{
    // The guard is asked before the level and the balance, and its refusal shows no toast from
    // here.
    if (_guardService && !_guardService->TryEnterAction(UpgradeActionKey()))
        return false;
    if (_currentLevel >= _maxLevel)
    {
        ShowToast(LocalizationKeys::ToastUpgradeMaxLevel);
        return false;
    }
    // Cost and currency both depend on the current level, so they are read before it is raised.
    const std::int32_t cost = NextGasCost();
    const UpgradeCurrencyType currency = NextCostCurrency();
    if (!HasCurrency(currency, cost))
    {
        ShowToast(currency == UpgradeCurrencyType::Mineral ? LocalizationKeys::ToastMineralInsufficient
                                                           : LocalizationKeys::ToastGasInsufficient);
        return false;
    }
    // A level that costs nothing is raised without sending a spend command.
    if (cost > 0)
    {
        if (currency == UpgradeCurrencyType::Mineral)
            _commandService.ExecuteCommand(SpendMineralCommand{.Amount = cost});
        else
            _commandService.ExecuteCommand(SpendGasCommand{.Amount = cost});
    }
    // Raised before the notices go out, so a listener that reads the level back sees the new one.
    ++_currentLevel;
    PublishChanged(_currentLevel);
    if (_messageBroker)
        _messageBroker->Publish(InGameUpgradePurchasedMessage{.Kind = UpgradeKind(), .NewLevel = _currentLevel});
    return true;
}

bool InGameUpgradeServiceBase::TryGrantFreeLevel()
{
    if (_currentLevel >= _maxLevel)
        return false;
    ++_currentLevel;
    PublishChanged(_currentLevel);
    return true;
}

void InGameUpgradeServiceBase::ResetToBaseline()
{
    // Nothing is published when the level is already at the baseline, so repeated resets stay
    // silent.
    if (_currentLevel == 1)
        return;
    _currentLevel = 1;
    PublishChanged(1);
}

void InGameUpgradeServiceBase::ShowToast(std::string_view key) const
{
    if (_toastService)
        _toastService->Show(_localizationService.Get(key), ToastSeconds);
}

} // namespace Quellmark
