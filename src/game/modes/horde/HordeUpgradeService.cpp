/*
 * Sells the upgrades of a Horde run and answers what has been bought so far. Config rows are read
 * once, on the first lookup, into maps keyed by type and level; bought levels and summed
 * percentages live in separate maps that ResetAll empties. TryUpgrade looks up the row after the
 * current level, checks the player's currency, spends it by command, then records the level and
 * announces it. The stats resolvers read the result through GetCumulativeEffectPercent.
 */
#include "game/modes/horde/HordeUpgradeService.h"

#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/IToastService.h"
#include "game/data/commands/SessionCommands.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/modes/horde/HordeConfigRows.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

namespace Quellmark::Modes {

HordeUpgradeService::HordeUpgradeService(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                         Tavrik::Services::Commands::ICommandService<GameSessionModel>& commandService,
                                         Tavrik::Services::IMessageBrokerService* messageBroker,
                                         Contracts::IToastService* toastService,
                                         const ILocalizationService* localization, GameSessionModel& gameSession)
    : _configs(configs)
    , _commandService(commandService)
    , _messageBroker(messageBroker)
    , _toastService(toastService)
    , _localization(localization)
    , _gameSession(gameSession)
{}

void HordeUpgradeService::EnsureConfigCache() const
{
    if (_configCache)
        return;
    // A table that is not loaded stays empty for the rest of the process.
    _configCache.emplace();
    // Rows may come in any order: levels 1, 3, 2 of one type leave 3 as its maximum. If a type and
    // level appear twice, the later row replaces the earlier one.
    for (const auto& row : HordeRows<HordeUpgradeConfig>(_configs))
    {
        (*_configCache)[{row.Type, row.Level}] = row;
        auto [entry, added] = _maxLevelCache.try_emplace(row.Type, row.Level);
        if (!added && row.Level > entry->second)
            entry->second = row.Level;
    }
}

// The pointer refers to an entry of the cache, which is not changed after it is filled.
const HordeUpgradeConfig* HordeUpgradeService::FindLevel(HordeUpgradeType type, std::int32_t level) const
{
    EnsureConfigCache();
    auto found = _configCache->find({type, level});
    return found == _configCache->end() ? nullptr : &found->second;
}

std::int32_t HordeUpgradeService::GetLevel(HordeUpgradeType type) const
{
    auto found = _levels.find(type);
    return found == _levels.end() ? 0 : found->second;
}

std::int32_t HordeUpgradeService::GetMaxLevel(HordeUpgradeType type) const
{
    EnsureConfigCache();
    auto found = _maxLevelCache.find(type);
    return found == _maxLevelCache.end() ? 0 : found->second;
}

float HordeUpgradeService::GetCumulativeEffectPercent(HordeUpgradeType type) const
{
    auto found = _cumulativePercents.find(type);
    return found == _cumulativePercents.end() ? 0.0f : found->second;
}

// Empty when there is no row for exactly the next level, which is also the case TryUpgrade reports
// as the maximum level.
std::optional<Contracts::HordeUpgradeCost> HordeUpgradeService::TryGetNextCost(HordeUpgradeType type) const
{
    const auto* row = FindLevel(type, GetLevel(type) + 1);
    if (!row)
        return std::nullopt;
    return Contracts::HordeUpgradeCost{.Cost = row->Cost, .Currency = row->CostCurrency};
}

bool HordeUpgradeService::TryUpgrade(HordeUpgradeType type)
{
    const auto next = GetLevel(type) + 1;
    const auto* found = FindLevel(type, next);
    if (!found)
    {
        Toast(LocalizationKeys::ToastUpgradeMaxLevel);
        return false;
    }
    const auto row = *found;
    const bool paysMinerals = row.CostCurrency == UpgradeCurrencyType::Mineral;
    auto& player = _gameSession.Player();
    const auto held = paysMinerals ? player.Mineral.Value() : player.Gas.Value();
    // Holding exactly the cost is enough. A refusal here leaves level, percentage and currency as
    // they were.
    if (held < row.Cost)
    {
        Toast(paysMinerals ? LocalizationKeys::ToastMineralInsufficient : LocalizationKeys::ToastGasInsufficient);
        return false;
    }
    // A free level sends no spend command but is still recorded and announced.
    if (row.Cost > 0)
    {
        if (paysMinerals)
            _commandService.ExecuteCommand(SpendMineralCommand{.Amount = row.Cost});
        else
            _commandService.ExecuteCommand(SpendGasCommand{.Amount = row.Cost});
    }
    _levels[type] = next;
    // EffectValue is what this level adds, not a running total: levels worth 10 and 15 give 25
    // percent. The first purchase starts from the zero that operator[] inserts.
    _cumulativePercents[type] += row.EffectValue;
    // Published after both maps are updated, so a handler that asks for the level or percentage
    // gets the new values.
    if (_messageBroker)
        _messageBroker->Publish(HordeUpgradePurchasedMessage{.Type = type, .NewLevel = next});
    return true;
}

// Forgets the purchases but keeps the config caches, which do not depend on the run. No message is
// published.
void HordeUpgradeService::ResetAll()
{
    _levels.clear();
    _cumulativePercents.clear();
}

void HordeUpgradeService::Toast(std::string_view key) const
{
    if (!_toastService)
        return;
    // Without a localization service the raw key is shown as the text.
    _toastService->Show(_localization ? _localization->Get(key) : std::string(key), ToastDuration);
}

} // namespace Quellmark::Modes
