/*
 * Maps the instance ids of placed enemies to grades and turns a grade into mineral and gas
 * commands. ResetForRun has to come first, since it fills the drop rows; then Register records an
 * enemy, TryUntrack gives its grade back once, and RollDrops takes a grade. Both rolls share one
 * generator, so their order decides which draw each one gets.
 */
#include "game/modes/horde/HordeKillDropTracker.h"

#include "framework/services/Commands/ICommandService.h"
#include "game/contracts/modes/IHordeUpgradeService.h"
#include "game/data/commands/SessionCommands.h"
#include "game/data/models/GameSessionModel.h"
#include "game/modes/horde/HordeConfigRows.h"

#include <cmath>

namespace Quellmark::Modes {

HordeKillDropTracker::HordeKillDropTracker(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                           const Contracts::IHordeUpgradeService& upgrades,
                                           Tavrik::Services::Commands::ICommandService<GameSessionModel>& commands,
                                           std::mt19937 dropRng)
    : _configs(configs)
    , _hordeUpgradeService(upgrades)
    , _commands(commands)
    , _dropRng(dropRng)
{}

void HordeKillDropTracker::ResetForRun()
{
    Clear();
    _dropByGrade.clear();
    // A later row of a grade replaces an earlier one.
    for (const auto& row : HordeRows<HordeEnemyDropConfig>(_configs))
        _dropByGrade[row.Grade] = row;
}

void HordeKillDropTracker::Clear()
{
    // Moves the map's nodes to the spare list instead of freeing them, so that Register can reuse
    // their memory.
    while (!_gradeByInstance.empty())
        _spareEntries.push_back(_gradeByInstance.extract(_gradeByInstance.begin()));
}

void HordeKillDropTracker::Register(std::int32_t instanceId, HordeEnemyGrade grade)
{
    // A known id only has its grade replaced, which keeps one entry for each id and leaves the
    // spare list alone.
    if (const auto found = _gradeByInstance.find(instanceId); found != _gradeByInstance.end())
    {
        found->second = grade;
        return;
    }
    if (_spareEntries.empty())
    {
        _gradeByInstance.emplace(instanceId, grade);
        return;
    }
    auto entry = std::move(_spareEntries.back());
    _spareEntries.pop_back();
    // A key may be changed only while its node is outside the map.
    entry.key() = instanceId;
    entry.mapped() = grade;
    _gradeByInstance.insert(std::move(entry));
}

std::optional<HordeEnemyGrade> HordeKillDropTracker::TryUntrack(std::int32_t instanceId)
{
    auto found = _gradeByInstance.find(instanceId);
    if (found == _gradeByInstance.end())
        return std::nullopt;
    const auto grade = found->second;
    _spareEntries.push_back(_gradeByInstance.extract(found));
    return grade;
}

void HordeKillDropTracker::RollDrops(HordeEnemyGrade grade)
{
    auto found = _dropByGrade.find(grade);
    // A grade without a row drops nothing and draws no number.
    if (found == _dropByGrade.end())
        return;
    const auto drop = found->second;
    const auto minerals = RollCountByPercent(
        drop.MineralDropRate + _hordeUpgradeService.GetCumulativeEffectPercent(HordeUpgradeType::MineralDrop));
    if (minerals > 0)
        _commands.ExecuteCommand(AddMineralCommand{.Amount = minerals});
    const auto gas = RollCountByPercent(drop.GasDropRate +
                                        _hordeUpgradeService.GetCumulativeEffectPercent(HordeUpgradeType::GasDrop));
    if (gas >= 1)
        _commands.ExecuteCommand(AddGasCommand{.Amount = gas});
}

std::int32_t HordeKillDropTracker::RollCountByPercent(float ratePercent)
{
    if (ratePercent <= 0.0f)
        return 0;
    // At 250 percent two units are sure and 50 is left as the chance: a draw of 0.3 gives 30,
    // which is below 50, so the result is 3. At exactly 200 nothing is left, and no draw can add a
    // unit.
    const auto sure = static_cast<std::int32_t>(std::trunc(ratePercent / 100.0f));
    const double draw = std::generate_canonical<double, 53>(_dropRng);
    const bool extra = draw * 100.0 < static_cast<double>(ratePercent) - static_cast<double>(sure) * 100.0;
    return sure + (extra ? 1 : 0);
}

} // namespace Quellmark::Modes
