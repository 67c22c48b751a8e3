/*
 * Answers questions about relic levels, copies and effects from the progress record, and makes the
 * changes to it. An upgrade is gathered into one ask, checked, paid and saved, and then announced.
 * Each change of the record goes with a save and a rewrite of the red dots it touches. Gold is the
 * one outside value that the dots depend on, so the service observes it and works all upgrade dots
 * out again when it changes.
 */
#include "game/meta/relics/RelicService.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/ICurrencyChargeNavigator.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/data/commands/WalletCommands.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/types/ElementTypeExtensions.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <algorithm>

namespace Quellmark {

namespace {

constexpr float ToastSeconds = 1.0f;
constexpr Contracts::LevelUpRefusalToasts UpgradeRefusals{.NotOwned = LocalizationKeys::ToastRelicNotOwned,
                                                          .AtMaxLevel = LocalizationKeys::ToastRelicMaxLevel,
                                                          .ItemsShort = LocalizationKeys::ToastRelicCopiesInsufficient};

// Looks up without operator[], which would add an entry for every id asked about. A missing entry
// reads as level 0 or as no copies.
std::int32_t ValueOr0(const tsl::ordered_map<std::int32_t, std::int32_t>& map, std::int32_t key)
{
    auto found = map.find(key);
    return found == map.end() ? 0 : found->second;
}

} // namespace

// _newlyAcquired is built from _record, so the record has to be loaded first; the order of the
// fields in the class sees to that.
RelicService::RelicService(const Tavrik::DataExtensions::IConfigsProvider& configs,
                           Tavrik::Services::Commands::ICommandService<WalletModel>& walletCommands,
                           Tavrik::Services::IMessageBrokerService& broker, Tavrik::Services::IDataService& data,
                           Contracts::IToastService& toasts, const ILocalizationService& localization,
                           WalletModel& wallet, Contracts::IRedDotService* redDots, IDataPersistGate* persistGate,
                           Contracts::ICurrencyChargeNavigator* chargeNavigator)
    : _configs(configs)
    , _walletCommands(walletCommands)
    , _broker(broker)
    , _data(data)
    , _toasts(toasts)
    , _localization(localization)
    , _wallet(wallet)
    , _redDots(redDots)
    , _persistGate(persistGate)
    , _chargeNavigator(chargeNavigator)
    , _rows(configs.GetConfigsList<RelicConfig>())
    , _record(DataServiceExtensions::GetOrLoadData<PlayerProgressData>(data))
    , _newlyAcquired(_record->NewlyAcquiredRelicIds.begin(), _record->NewlyAcquiredRelicIds.end())
{
    // Two rows with the same id both stay in the list, but the index points at the later one.
    for (std::size_t i = 0; i < _rows.size(); ++i)
        _rowById.insert_or_assign(_rows[i].Id, i);
    // The red-dot tree saves nothing, so both kinds of leaf are written again from the record at
    // every start.
    RefreshAllUpgradeRedDots();
    for (auto id : _record->NewlyAcquiredRelicIds)
        SetNewRedDot(id, 1);
    _wallet.Gold().Observe({this, &RelicService::OnGoldChanged});
}

RelicService::~RelicService()
{
    // The wallet passes over an observer whose owner has ended.
    _lifetime.End();
}

std::int32_t RelicService::GetRelicLevel(std::int32_t relicId) const
{
    return ValueOr0(_record->RelicLevels, relicId);
}

std::int32_t RelicService::GetRelicCopies(std::int32_t relicId) const
{
    return ValueOr0(_record->RelicCopies, relicId);
}

// Sums what the record holds and not the config rows, so a level stored for an id without a row
// still counts.
std::int32_t RelicService::GetTotalRelicLevel() const
{
    std::int32_t total = 0;
    for (const auto& [id, level] : _record->RelicLevels)
        total += level;
    return total;
}

// An id without a row is worth 0. For a relic not owned, level 0 is passed on to
// RelicValueAtLevel.
float RelicService::GetEffectValue(std::int32_t relicId) const
{
    const auto* row = FindRow(relicId);
    return row ? RelicValueAtLevel(*row, GetRelicLevel(relicId)) : 0.0f;
}

std::int32_t RelicService::GetEffectCap(std::int32_t relicId) const
{
    const auto* row = FindRow(relicId);
    return row ? row->EffectCap : 0;
}

// The effects are percentages that are added before they become a factor: 10 for all damage and 5
// for the element give 1.15, not 1.1 times 1.05. An element that is no skill element gets the
// all-damage part alone.
float RelicService::GetDamageMultiplier(ElementType element) const
{
    auto sum = GetEffectValue(RelicIds::AllDamage);
    // The relics of the elements have ids that follow ElementDamageBase in the order of the skill
    // index, so the config rows must keep to that order.
    if (IsSkillElement(element))
        sum += GetEffectValue(RelicIds::ElementDamageBase + ToSkillIndex(element));
    return sum / 100.0f + 1.0f;
}

// Collects all that an upgrade is judged by, so that the red dot, the popup's button and the
// upgrade itself work from the same numbers. The cost stays empty for a relic not owned, at the
// top level, or when the step has no row.
Contracts::LevelUpAsk RelicService::UpgradeAsk(std::int32_t relicId) const
{
    const auto level = GetRelicLevel(relicId);
    Contracts::LevelUpAsk ask{
        .Level = level, .MaxLevel = MaxLevel, .HeldItems = GetRelicCopies(relicId), .HeldGold = _wallet.Gold().Value()};
    // A step is keyed by the level it starts from: row 3 pays for the rise from 3 to 4, and the
    // last row read is that of level 10.
    if (level >= 1 && level < MaxLevel)
        if (auto step = GetUpgradeConfig(level))
            ask.Cost = Contracts::LevelUpCost{.Items = step->RequiredCopies, .Gold = step->GoldCost};
    return ask;
}

// Takes no toast callback and changes nothing, so it can be asked for every row at each change of
// gold.
bool RelicService::CanUpgrade(std::int32_t relicId) const
{
    return Contracts::CanPayLevelUp(UpgradeAsk(relicId));
}

bool RelicService::TryUpgrade(std::int32_t relicId)
{
    const auto ask = UpgradeAsk(relicId);
    // A refusal returns before anything has been written, so the record and the wallet stay as
    // they were.
    if (!Contracts::CheckLevelUp(ask, UpgradeRefusals, {this, &RelicService::ShowToast}, _chargeNavigator))
        return false;
    const auto level = ask.Level;
    const auto copies = ask.HeldItems;
    // Reading the cost relies on CheckLevelUp having passed only an ask that has one.
    const auto step = *ask.Cost;
    {
        // The batch lasts to the end of this block, so the gold spent and the record saved fall
        // under the same one.
        auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        // With 12 copies held and a step of 5, 7 are left.
        _record->RelicCopies[relicId] = copies - step.Items;
        if (step.Gold > 0)
            _walletCommands.ExecuteCommand(SpendGoldCommand{.Amount = step.Gold});
        _record->RelicLevels[relicId] = level + 1;
        _data.SaveData<PlayerProgressData>();
    }
    // Sent once the block has closed, so a listener that asks this service gets the new level and
    // the remaining copies.
    _broker.Publish(RelicUpgradedMessage{.RelicId = relicId, .NewLevel = level + 1});
    // Still needed beside the gold observer: a step that costs no gold does not wake it, and one
    // that does is paid before the level is raised.
    RefreshUpgradeRedDot(relicId);
    return true;
}

// The first copy is used up in owning the relic: 3 copies of a relic not owned give level 1 and 2
// spare copies.
void RelicService::AddCopies(std::int32_t relicId, std::int32_t count)
{
    if (count <= 0 || !FindRow(relicId))
        return;
    auto copies = GetRelicCopies(relicId) + count;
    if (GetRelicLevel(relicId) == 0)
    {
        _record->RelicLevels[relicId] = 1;
        --copies;
        // The set tells whether the id is in the saved list already, which keeps the list free of
        // duplicates.
        if (_newlyAcquired.insert(relicId).second)
        {
            _record->NewlyAcquiredRelicIds.push_back(relicId);
            SetNewRedDot(relicId, 1);
        }
    }
    _record->RelicCopies[relicId] = copies;
    _data.SaveData<PlayerProgressData>();
    RefreshUpgradeRedDot(relicId);
}

void RelicService::MarkRelicAsViewed(std::int32_t relicId)
{
    // The popup calls this at each refresh of an owned relic, so a relic already seen leaves here
    // without a save.
    if (!_newlyAcquired.erase(relicId))
        return;
    std::erase(_record->NewlyAcquiredRelicIds, relicId);
    _data.SaveData<PlayerProgressData>();
    SetNewRedDot(relicId, 0);
}

void RelicService::ResetAll()
{
    // Done before the list is cleared, since the list is what tells which leaves are lit.
    for (auto id : _record->NewlyAcquiredRelicIds)
        SetNewRedDot(id, 0);
    _record->RelicLevels.clear();
    _record->RelicCopies.clear();
    _record->NewlyAcquiredRelicIds.clear();
    _newlyAcquired.clear();
    _data.SaveData<PlayerProgressData>();
    // Runs after the clearing, so that the asks behind the dots read level 0 and no copies.
    RefreshAllUpgradeRedDots();
}

const std::vector<RelicConfig>& RelicService::GetAllRelicConfigs() const
{
    return _rows;
}

std::optional<RelicUpgradeConfig> RelicService::GetUpgradeConfig(std::int32_t level) const
{
    return _configs.TryGetConfig<RelicUpgradeConfig>(level);
}

// The pointer leads into _rows, which is not changed after construction, so it holds for the life
// of the service.
const RelicConfig* RelicService::FindRow(std::int32_t relicId) const
{
    auto found = _rowById.find(relicId);
    return found == _rowById.end() ? nullptr : &_rows[found->second];
}

// The old and new amounts are not used: UpgradeAsk reads the wallet itself, and the dot of each
// row may depend on gold.
void RelicService::OnGoldChanged(const std::int32_t&, const std::int32_t&)
{
    RefreshAllUpgradeRedDots();
}

void RelicService::RefreshAllUpgradeRedDots()
{
    for (const auto& row : _rows)
        RefreshUpgradeRedDot(row.Id);
}

void RelicService::RefreshUpgradeRedDot(std::int32_t relicId)
{
    if (_redDots)
        _redDots->SetLeafValue(Contracts::RedDotPaths::RelicTabLeaf(relicId), CanUpgrade(relicId) ? 1 : 0);
}

void RelicService::SetNewRedDot(std::int32_t relicId, std::int32_t value)
{
    if (_redDots)
        _redDots->SetLeafValue(Contracts::RedDotPaths::RelicTabNewLeaf(relicId), value);
}

void RelicService::ShowToast(std::string_view key)
{
    _toasts.Show(_localization.Get(key), ToastSeconds);
}

} // namespace Quellmark
