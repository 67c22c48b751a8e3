/*
 * Keeps track of which units the player owns, their levels and which are still marked as new, and
 * carries out unlocking and enhancing. The saved record is the lasting state; two sets mirror its
 * id lists for quick lookup and must change together with them. A purchase checks the wallet,
 * spends through wallet commands, writes and saves the record, then updates the red dots and
 * publishes a message. Wallet changes in stones or gold lead back here to work out the enhance
 * dots again.
 */
#include "game/meta/units/UnitCollectionService.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/ICurrencyChargeNavigator.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/data/commands/WalletCommands.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/ProgressRecords.h"
#include "game/platform/analytics/IAnalyticsService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <algorithm>

namespace Quellmark {

namespace {

constexpr float ToastSeconds = 1.0f;

} // namespace

// Members are initialised in the order the class declares them, so _record has to be declared
// before _unlocked and _newlyAcquired, which are filled from it.
UnitCollectionService::UnitCollectionService(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                             Tavrik::Services::Commands::ICommandService<WalletModel>& walletCommands,
                                             Tavrik::Services::IMessageBrokerService& broker,
                                             Tavrik::Services::IDataService& data, Contracts::IToastService& toasts,
                                             const ILocalizationService& localization, WalletModel& wallet,
                                             Contracts::IRedDotService* redDots, IAnalyticsService* analytics,
                                             IDataPersistGate* persistGate,
                                             Contracts::ICurrencyChargeNavigator* chargeNavigator)
    : _configs(configs)
    , _walletCommands(walletCommands)
    , _broker(broker)
    , _data(data)
    , _toasts(toasts)
    , _localization(localization)
    , _wallet(wallet)
    , _redDots(redDots)
    , _analytics(analytics)
    , _persistGate(persistGate)
    , _chargeNavigator(chargeNavigator)
    , _record(data.LoadData<UnitProgressData>())
    , _unlocked(_record->UnlockedUnitIds.begin(), _record->UnlockedUnitIds.end())
    , _newlyAcquired(_record->NewlyAcquiredUnitIds.begin(), _record->NewlyAcquiredUnitIds.end())
    , _roster(configs.GetConfigsList<UnitConfig>())
{
    auto levels = _configs.GetConfigsList<UnitLevelConfig>();
    // The last row's Id is taken as the top level, so the list has to end with the highest one.
    // Without rows the limit is 1 and no unit can be enhanced.
    _maxLevel = levels.empty() ? 1 : levels.back().Id;
    // Needs _maxLevel and _roster to be set already, since the dots come from CanEnhanceUnit.
    RefreshAllEnhanceRedDots();
    RestoreNewlyAcquiredRedDots();
    // Stones and gold are the two balances that CanEnhanceUnit compares, so a change in either can
    // switch a dot.
    _wallet.ReinforcementStone().Observe({this, &UnitCollectionService::OnWalletChanged});
    _wallet.Gold().Observe({this, &UnitCollectionService::OnWalletChanged});
}

UnitCollectionService::~UnitCollectionService()
{
    // Screens that hold this service may outlive the wallet at shutdown; ending the lifetime is enough,
    // since the wallet's fields pass over an observer whose owner has ended.
    _lifetime.End();
}

bool UnitCollectionService::IsUnitUnlocked(std::int32_t unitConfigId) const
{
    return _unlocked.contains(unitConfigId);
}

std::int32_t UnitCollectionService::GetUnlockedUnitCount() const
{
    return static_cast<std::int32_t>(_unlocked.size());
}

// Refusals differ: an owned unit gives a toast, an unknown id fails silently, and too few gems
// open the shop guide. Nothing is spent before all three checks have passed.
bool UnitCollectionService::TryUnlockUnit(std::int32_t unitConfigId)
{
    if (IsUnitUnlocked(unitConfigId))
    {
        ShowToast(LocalizationKeys::ToastUnitAlreadyUnlocked);
        return false;
    }
    auto row = _configs.TryGetConfig<UnitConfig>(unitConfigId);
    if (!row)
        return false;
    if (_wallet.Gem().Value() < row->UnlockGemCost)
    {
        ShowGuide(ShopSectionKind::Gem);
        return false;
    }
    {
        // The batch covers both the spending and the unlock, and ends with the block, before the
        // message goes out.
        auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        _walletCommands.ExecuteCommand(SpendGemCommand{.Amount = row->UnlockGemCost});
        AddUnlocked(unitConfigId);
    }
    RefreshEnhanceRedDot(unitConfigId);
    _broker.Publish(UnitUnlockedMessage{.UnitConfigId = unitConfigId, .ByGemPurchase = true});
    if (_analytics)
        _analytics->LogPurchaseUnit(unitConfigId);
    return true;
}

// Unlocks without cost and without the purchase analytics. For an owned or unknown unit it returns
// early, so repeated calls publish no second message.
void UnitCollectionService::ForceUnlockUnit(std::int32_t unitConfigId)
{
    if (IsUnitUnlocked(unitConfigId) || !_configs.TryGetConfig<UnitConfig>(unitConfigId))
        return;
    {
        auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        AddUnlocked(unitConfigId);
    }
    RefreshEnhanceRedDot(unitConfigId);
    _broker.Publish(UnitUnlockedMessage{.UnitConfigId = unitConfigId, .ByGemPurchase = false});
}

// The first claim unlocks the unit and converts nothing. A later claim of a unit whose
// DuplicateReinforcementStone is 20 adds 20 stones and reports 20; if its row is gone, it reports
// 0.
UnitRewardClaimResult UnitCollectionService::ClaimUnitReward(std::int32_t unitConfigId)
{
    auto row = _configs.TryGetConfig<UnitConfig>(unitConfigId);
    if (!IsUnitUnlocked(unitConfigId))
    {
        // A unit without a row cannot be unlocked, so it was not newly unlocked either.
        if (!row)
            return {};
        ForceUnlockUnit(unitConfigId);
        return {.WasNewlyUnlocked = true, .ConvertedStoneAmount = 0};
    }
    auto stones = row ? row->DuplicateReinforcementStone : 0;
    if (stones > 0)
        _walletCommands.ExecuteCommand(AddReinforcementStoneCommand{.Amount = stones});
    return {.WasNewlyUnlocked = false, .ConvertedStoneAmount = stones};
}

void UnitCollectionService::MarkUnitAsViewed(std::int32_t unitConfigId)
{
    // A unit that is not marked as new causes no save and no red dot update.
    if (!_newlyAcquired.erase(unitConfigId))
        return;
    std::erase(_record->NewlyAcquiredUnitIds, unitConfigId);
    _data.SaveData<UnitProgressData>();
    if (_redDots)
        _redDots->SetLeafValue(Contracts::RedDotPaths::UnitTabNewLeaf(unitConfigId), 0);
}

// Gives 0 for a unit with no recorded level; AddUnlocked starts an unlocked one at 1.
std::int32_t UnitCollectionService::GetUnitLevel(std::int32_t unitConfigId) const
{
    auto found = _record->UnitLevels.find(unitConfigId);
    return found == _record->UnitLevels.end() ? 0 : found->second;
}

std::int32_t UnitCollectionService::GetTotalUnitLevel() const
{
    std::int32_t total = 0;
    for (const auto& [id, level] : _record->UnitLevels)
        total += level;
    return total;
}

// Makes the same checks as TryEnhanceUnit but shows nothing, which suits the red dots. The row of
// the present level holds the price of leaving it: going from 3 to 4 is paid by row 3.
bool UnitCollectionService::CanEnhanceUnit(std::int32_t unitConfigId) const
{
    auto level = GetUnitLevel(unitConfigId);
    if (level <= 0 || level >= _maxLevel)
        return false;
    auto row = GetLevelConfig(level);
    if (!row)
        return false;
    if (_wallet.ReinforcementStone().Value() < row->StoneCost)
        return false;
    return _wallet.Gold().Value() >= row->GoldCost;
}

bool UnitCollectionService::TryEnhanceUnit(std::int32_t unitConfigId)
{
    auto level = GetUnitLevel(unitConfigId);
    if (level < 1)
    {
        ShowToast(LocalizationKeys::ToastUnitNotUnlocked);
        return false;
    }
    if (level >= _maxLevel)
    {
        ShowToast(LocalizationKeys::ToastUpgradeMaxLevel);
        return false;
    }
    auto row = GetLevelConfig(level);
    if (!row)
        return false;
    // Stones are checked before gold, so a player short of both is guided to the stones.
    if (_wallet.ReinforcementStone().Value() < row->StoneCost)
    {
        ShowGuide(ShopSectionKind::Reinforcement);
        return false;
    }
    if (_wallet.Gold().Value() < row->GoldCost)
    {
        ShowGuide(ShopSectionKind::Gold);
        return false;
    }
    {
        auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        // A cost of 0 sends no spend command.
        if (row->StoneCost > 0)
            _walletCommands.ExecuteCommand(SpendReinforcementStoneCommand{.Amount = row->StoneCost});
        if (row->GoldCost > 0)
            _walletCommands.ExecuteCommand(SpendGoldCommand{.Amount = row->GoldCost});
        // The level is written and saved inside the same batch as the spending, so payment and
        // result belong together.
        _record->UnitLevels[unitConfigId] = level + 1;
        _data.SaveData<UnitProgressData>();
    }
    // The new level has another price row, or none to pay at the maximum, so the dot is worked out
    // again after the level is written.
    RefreshEnhanceRedDot(unitConfigId);
    _broker.Publish(UnitLevelUpMessage{.UnitConfigId = unitConfigId, .NewLevel = level + 1, .IsEnhancePurchase = true});
    return true;
}

std::int32_t UnitCollectionService::GetMaxUnitLevel() const
{
    return _maxLevel;
}

std::optional<UnitLevelConfig> UnitCollectionService::GetLevelConfig(std::int32_t level) const
{
    return _configs.TryGetConfig<UnitLevelConfig>(level);
}

const std::vector<UnitConfig>& UnitCollectionService::GetAllUnitConfigs() const
{
    return _roster;
}

void UnitCollectionService::RefreshAllEnhanceRedDots()
{
    for (const auto& row : _roster)
        RefreshEnhanceRedDot(row.Id);
}

void UnitCollectionService::RestoreNewlyAcquiredRedDots()
{
    // Puts the dots of units not yet viewed back from the saved record at start-up.
    if (_redDots)
        for (auto id : _record->NewlyAcquiredUnitIds)
            _redDots->SetLeafValue(Contracts::RedDotPaths::UnitTabNewLeaf(id), 1);
}

void UnitCollectionService::OnWalletChanged(const std::int32_t&, const std::int32_t&)
{
    // The old and new amounts are not needed, as the current balances are read from the wallet
    // again.
    RefreshAllEnhanceRedDots();
}

// Callers must first make sure that the unit is not unlocked. For an owned unit this would add its
// id to the record a second time and set its level back to 1.
void UnitCollectionService::AddUnlocked(std::int32_t unitConfigId)
{
    _unlocked.insert(unitConfigId);
    _record->UnlockedUnitIds.push_back(unitConfigId);
    _record->UnitLevels[unitConfigId] = 1;
    MarkNewlyAcquired(unitConfigId);
    // Also saves the change made by MarkNewlyAcquired, which does not save by itself.
    _data.SaveData<UnitProgressData>();
}

void UnitCollectionService::MarkNewlyAcquired(std::int32_t unitConfigId)
{
    // The set's insert tells whether the id is new, which keeps duplicates out of the saved list.
    if (!_newlyAcquired.insert(unitConfigId).second)
        return;
    _record->NewlyAcquiredUnitIds.push_back(unitConfigId);
    if (_redDots)
        _redDots->SetLeafValue(Contracts::RedDotPaths::UnitTabNewLeaf(unitConfigId), 1);
}

void UnitCollectionService::RefreshEnhanceRedDot(std::int32_t unitConfigId)
{
    if (_redDots)
        _redDots->SetLeafValue(Contracts::RedDotPaths::UnitTabEnhanceLeaf(unitConfigId),
                               CanEnhanceUnit(unitConfigId) ? 1 : 0);
}

void UnitCollectionService::ShowGuide(ShopSectionKind section)
{
    // Without a navigator no guide appears, but the purchase is still refused by the caller.
    if (_chargeNavigator)
        _chargeNavigator->ShowInsufficientGuide(section);
}

void UnitCollectionService::ShowToast(std::string_view key)
{
    _toasts.Show(_localization.Get(key), ToastSeconds);
}

} // namespace Quellmark
