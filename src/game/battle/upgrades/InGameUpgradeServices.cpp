/*
 * Turns config tables into the costs, currencies and effects of each upgrade level. Each
 * constructor reads its rows, sorts them, copies what it needs into a list and gives the base the
 * row count; from then on a level is a position in that list. The public methods mostly hand over
 * to the shared base, which gets prices and keys back through the private overrides.
 * PublishChanged is where state that depends on the level, such as draw weights or a recorded
 * rank, is brought up to date before the message goes out, so the base must already hold the new
 * level when it is called.
 */
#include "game/battle/upgrades/InGameUpgradeServices.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Error.h"
#include "engine/core/Utf8.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/battle/upgrades/ISkillElementRankTracker.h"
#include "game/contracts/TutorialActionKeys.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/messages/SkillMessages.h"

#include <algorithm>

namespace Quellmark {
namespace {

// A table that may be missing reads as empty, so the track has its one starting level.
template <typename T>
std::vector<T> RowsOrEmpty(const Tavrik::DataExtensions::IConfigsProvider& configs)
{
    // Only the missing-key error becomes an empty list; another exception passes through and stops
    // the construction of the track.
    try
    {
        return configs.GetConfigsList<T>();
    }
    catch (const Engine::KeyNotFoundError&)
    {
        return {};
    }
}

// Sorts by the key, rows of equal keys keeping their table order.
template <typename T, typename Key>
void SortKeepingOrder(std::vector<T>& rows, Key T::* key)
{
    // Sorts positions instead of rows, since std::ranges::sort promises nothing about the order of
    // equal keys. The position breaks the tie: keys 2, 1, 2 at positions 0, 1, 2 give the order 1,
    // 0, 2.
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::ranges::sort(order, [&rows, key](std::size_t a, std::size_t b) {
        return rows[a].*key != rows[b].*key ? rows[a].*key < rows[b].*key : a < b;
    });
    // The result goes to a second vector, as the positions refer to the unsorted rows and would
    // pick wrong ones if rows changed midway.
    std::vector<T> sorted;
    sorted.reserve(rows.size());
    for (const std::size_t index : order)
        sorted.push_back(rows[index]);
    rows = std::move(sorted);
}

// Turns a level counted from 1 into a row pointer, or null outside the table: with three rows,
// level 1 gives index 0, level 3 gives index 2, and levels 0 and 4 give null. The pointer goes
// into the vector itself, so it must not be kept across a change to it.
template <typename Levels>
const auto* LevelAt(const Levels& levels, std::int32_t level)
{
    const std::int32_t index = level - 1;
    return index >= 0 && index < static_cast<std::int32_t>(levels.size()) ? &levels[index] : nullptr;
}

// The element an upgrade row names, letter case ignored.
bool NamesElement(std::string_view elementId, ElementType element)
{
    const auto name = Engine::EnumToString(element);
    return Engine::Utf8::EqualsIgnoreCase(elementId, name);
}

} // namespace

// Unit track.

InGameUnitUpgradeService::InGameUnitUpgradeService(
    const Tavrik::DataExtensions::IConfigsProvider& configs,
    Tavrik::Services::Commands::ICommandService<GameSessionModel>& commands,
    Tavrik::Services::IMessageBrokerService* messageBroker, Contracts::IToastService* toastService,
    ILocalizationService& localization, GameSessionModel& session, Contracts::ITutorialGuardService* guard)
    : InGameUpgradeServiceBase(commands, messageBroker, toastService, localization, session, guard)
{
    // The Id only orders the rows. Ids 10, 20 and 40 become levels 1, 2 and 3, so a gap leaves no
    // hole in the track.
    auto rows = RowsOrEmpty<UnitInGameUpgradeConfig>(configs);
    SortKeepingOrder(rows, &UnitInGameUpgradeConfig::Id);
    for (const auto& row : rows)
        _levels.push_back({row.GasCost, row.CostCurrency});
    // The list has to be complete here, as this count becomes the top level. An empty table passes
    // 0, which ends up as a top level of 1 with nothing to buy.
    SetMaxLevel(static_cast<std::int32_t>(_levels.size()));
}

std::int32_t InGameUnitUpgradeService::CurrentLevel() const
{
    // The class qualifier is needed: a plain CurrentLevel() would pick this override and call
    // itself without end. The other forwarding methods name the base for the same reason.
    return InGameUpgradeServiceBase::CurrentLevel();
}

std::int32_t InGameUnitUpgradeService::EffectiveLevel() const
{
    // The bonus is not capped, so the result may pass MaxLevel: 5 bought levels and a bonus of 2
    // give 7 even if the table has 5 rows. Prices and CanUpgrade go by the bought level alone.
    return CurrentLevel() + _externalBonus;
}

std::int32_t InGameUnitUpgradeService::MaxLevel() const
{
    return InGameUpgradeServiceBase::MaxLevel();
}

std::int32_t InGameUnitUpgradeService::NextGasCost() const
{
    return InGameUpgradeServiceBase::NextGasCost();
}

UpgradeCurrencyType InGameUnitUpgradeService::NextCostCurrency() const
{
    return InGameUpgradeServiceBase::NextCostCurrency();
}

bool InGameUnitUpgradeService::CanUpgrade() const
{
    return InGameUpgradeServiceBase::CanUpgrade();
}

bool InGameUnitUpgradeService::TryUpgrade()
{
    return InGameUpgradeServiceBase::TryUpgrade();
}

bool InGameUnitUpgradeService::TryGrantFreeLevel()
{
    return InGameUpgradeServiceBase::TryGrantFreeLevel();
}

void InGameUnitUpgradeService::ResetToBaseline()
{
    // The external bonus is not part of the base's state and stays as it was; SetExternalBonus(0)
    // removes it.
    InGameUpgradeServiceBase::ResetToBaseline();
}

void InGameUnitUpgradeService::SetExternalBonus(std::int32_t bonusLevels)
{
    // Negative values count as 0, so the effective level does not fall below the bought one. The
    // comparison uses the corrected value, so going from 0 to -3 sends nothing.
    const std::int32_t bonus = std::max(0, bonusLevels);
    if (bonus == _externalBonus)
        return;
    _externalBonus = bonus;
    // The bought level has not moved but the effective one has, so a message still goes out. It
    // does not carry the bonus, which is read through EffectiveLevel.
    PublishChanged(CurrentLevel());
}

std::string InGameUnitUpgradeService::UpgradeActionKey() const
{
    return "upgrade.unit";
}

InGameUpgradeKind InGameUnitUpgradeService::UpgradeKind() const
{
    return InGameUpgradeKind::Unit;
}

std::int32_t InGameUnitUpgradeService::GetCostForLevel(std::int32_t level) const
{
    const Level* found = LevelAt(_levels, level);
    return found ? found->Cost : 0;
}

UpgradeCurrencyType InGameUnitUpgradeService::GetCurrencyForLevel(std::int32_t level) const
{
    const Level* found = LevelAt(_levels, level);
    return found ? found->Currency : UpgradeCurrencyType::Gas;
}

void InGameUnitUpgradeService::PublishChanged(std::int32_t newLevel)
{
    if (auto* broker = MessageBroker())
        broker->Publish(UnitUpgradeChangedMessage{.NewLevel = newLevel});
}

// Element track.

SkillElementUpgradeService::SkillElementUpgradeService(
    ElementType element, const Tavrik::DataExtensions::IConfigsProvider& configs,
    Tavrik::Services::Commands::ICommandService<GameSessionModel>& commands,
    Tavrik::Services::IMessageBrokerService* messageBroker, Contracts::IToastService* toastService,
    ILocalizationService& localization, GameSessionModel& session, Contracts::ITutorialGuardService* guard,
    ISkillElementRankTracker* rankTracker)
    : InGameUpgradeServiceBase(commands, messageBroker, toastService, localization, session, guard)
    , _element(element)
    , _rankTracker(rankTracker)
{
    auto rows = RowsOrEmpty<SkillElementUpgradeConfig>(configs);
    // The filter runs before the sort, so positions count within one element: its rows with Level
    // 1, 2 and 4 become levels 1, 2 and 3. A row whose ElementId does not match is dropped without
    // an error.
    std::erase_if(rows,
                  [element](const SkillElementUpgradeConfig& row) { return !NamesElement(row.ElementId, element); });
    SortKeepingOrder(rows, &SkillElementUpgradeConfig::Level);
    for (const auto& row : rows)
        _levels.push_back({row.GasCost, row.CostCurrency});
    SetMaxLevel(static_cast<std::int32_t>(_levels.size()));
}

std::int32_t SkillElementUpgradeService::CurrentLevel() const
{
    return InGameUpgradeServiceBase::CurrentLevel();
}

std::int32_t SkillElementUpgradeService::MaxLevel() const
{
    return InGameUpgradeServiceBase::MaxLevel();
}

std::int32_t SkillElementUpgradeService::NextGasCost() const
{
    return InGameUpgradeServiceBase::NextGasCost();
}

UpgradeCurrencyType SkillElementUpgradeService::NextCostCurrency() const
{
    return InGameUpgradeServiceBase::NextCostCurrency();
}

float SkillElementUpgradeService::IngameUpgradeModifier() const
{
    // Half a point for each level, shifted so that level 1 without a bonus gives 1.0. Level 3
    // gives 2.0, and a bonus of 1 on top of it gives 2.5.
    return static_cast<float>(CurrentLevel() + _externalBonus) * 0.5f + 0.5f;
}

void SkillElementUpgradeService::SetExternalBonus(std::int32_t bonusLevels)
{
    const std::int32_t bonus = std::max(0, bonusLevels);
    if (bonus == _externalBonus)
        return;
    // Stored before publishing, because the message carries a modifier computed from this field.
    _externalBonus = bonus;
    PublishChanged(CurrentLevel());
}

bool SkillElementUpgradeService::CanUpgrade() const
{
    return InGameUpgradeServiceBase::CanUpgrade();
}

bool SkillElementUpgradeService::TryUpgrade()
{
    return InGameUpgradeServiceBase::TryUpgrade();
}

void SkillElementUpgradeService::ResetToBaseline()
{
    // Only the bought levels go back; the external bonus keeps counting in the modifier.
    InGameUpgradeServiceBase::ResetToBaseline();
}

std::string SkillElementUpgradeService::UpgradeActionKey() const
{
    return Contracts::TutorialActionKeys::UpgradeElement(_element);
}

InGameUpgradeKind SkillElementUpgradeService::UpgradeKind() const
{
    return InGameUpgradeKind::ElementType;
}

std::int32_t SkillElementUpgradeService::GetCostForLevel(std::int32_t level) const
{
    const Level* found = LevelAt(_levels, level);
    return found ? found->Cost : 0;
}

UpgradeCurrencyType SkillElementUpgradeService::GetCurrencyForLevel(std::int32_t level) const
{
    const Level* found = LevelAt(_levels, level);
    return found ? found->Currency : UpgradeCurrencyType::Gas;
}

void SkillElementUpgradeService::PublishChanged(std::int32_t newLevel)
{
    // The tracker is told before the message goes out, so its record is not behind when listeners
    // react. A bonus change also comes this way and records the unchanged bought level again.
    if (_rankTracker)
        _rankTracker->RecordLevel(_element, newLevel);
    // The modifier is computed from CurrentLevel and not from newLevel, so the two agree only if
    // the level was stored before this call.
    if (auto* broker = MessageBroker())
        broker->Publish(SkillElementUpgradeChangedMessage{
            .Element = _element, .NewLevel = newLevel, .IngameUpgradeModifier = IngameUpgradeModifier()});
}

// Draw-probability track.

SummonProbabilityUpgradeService::SummonProbabilityUpgradeService(
    const Tavrik::DataExtensions::IConfigsProvider& configs,
    Tavrik::Services::Commands::ICommandService<GameSessionModel>& commands,
    Tavrik::Services::IMessageBrokerService* messageBroker, Contracts::IToastService* toastService,
    ILocalizationService& localization, GameSessionModel& session, Contracts::ITutorialGuardService* guard)
    : InGameUpgradeServiceBase(commands, messageBroker, toastService, localization, session, guard)
{
    auto rows = RowsOrEmpty<SummonProbabilityUpgradeConfig>(configs);
    SortKeepingOrder(rows, &SummonProbabilityUpgradeConfig::Id);
    // The order written here is the order GetGradeWeights shows: index 0 holds G1Weight and index
    // 5 holds G6Weight.
    for (const auto& row : rows)
        _levels.push_back({row.CostAmount,
                           row.CostCurrency,
                           {row.G1Weight, row.G2Weight, row.G3Weight, row.G4Weight, row.G5Weight, row.G6Weight}});
    SetMaxLevel(static_cast<std::int32_t>(_levels.size()));
    // Without this call the weights would be an empty vector until the first level change. It must
    // follow the filling of the list, or level 1 would find no row and take the defaults.
    RebuildWeights();
}

std::int32_t SummonProbabilityUpgradeService::CurrentLevel() const
{
    return InGameUpgradeServiceBase::CurrentLevel();
}

std::int32_t SummonProbabilityUpgradeService::MaxLevel() const
{
    return InGameUpgradeServiceBase::MaxLevel();
}

std::int32_t SummonProbabilityUpgradeService::NextGasCost() const
{
    return InGameUpgradeServiceBase::NextGasCost();
}

UpgradeCurrencyType SummonProbabilityUpgradeService::NextCostCurrency() const
{
    return InGameUpgradeServiceBase::NextCostCurrency();
}

bool SummonProbabilityUpgradeService::CanUpgrade() const
{
    return InGameUpgradeServiceBase::CanUpgrade();
}

bool SummonProbabilityUpgradeService::TryUpgrade()
{
    return InGameUpgradeServiceBase::TryUpgrade();
}

bool SummonProbabilityUpgradeService::TryGrantFreeLevel()
{
    return InGameUpgradeServiceBase::TryGrantFreeLevel();
}

void SummonProbabilityUpgradeService::ResetToBaseline()
{
    InGameUpgradeServiceBase::ResetToBaseline();
}

std::string SummonProbabilityUpgradeService::UpgradeActionKey() const
{
    return "upgrade.summon";
}

InGameUpgradeKind SummonProbabilityUpgradeService::UpgradeKind() const
{
    return InGameUpgradeKind::SummonProbability;
}

std::int32_t SummonProbabilityUpgradeService::GetCostForLevel(std::int32_t level) const
{
    const Level* found = LevelAt(_levels, level);
    return found ? found->Cost : 0;
}

UpgradeCurrencyType SummonProbabilityUpgradeService::GetCurrencyForLevel(std::int32_t level) const
{
    const Level* found = LevelAt(_levels, level);
    return found ? found->Currency : UpgradeCurrencyType::Gas;
}

void SummonProbabilityUpgradeService::PublishChanged(std::int32_t newLevel)
{
    // Runs even without a broker, and before the message, so GetGradeWeights already answers for
    // the new level when listeners react.
    RebuildWeights();
    if (auto* broker = MessageBroker())
        broker->Publish(SummonProbabilityUpgradeChangedMessage{.NewLevel = newLevel});
}

void SummonProbabilityUpgradeService::RebuildWeights()
{
    // With an empty table even level 1 has no row, and the six equal default weights are used.
    const Level* level = LevelAt(_levels, CurrentLevel());
    const auto& weights = level ? level->Weights : DefaultWeights;
    // Copied out of the fixed-size array, since the interface hands out a std::vector.
    _cachedWeights.assign(weights.begin(), weights.end());
}

} // namespace Quellmark
