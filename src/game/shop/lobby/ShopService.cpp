/*
 * Runs the lobby shop: the daily items, the diamond slot, the relic gacha, and gold and
 * reinforcement stones sold for gems. Limits, offers and claims live in one saved record, which is
 * renewed when the UTC date changes; the daily actions make that check before they read a limit.
 * An action then checks limit and balance, pays, grants, updates the record and saves, and tells
 * listeners or analytics last. Refusals are shown by toast or by the charge guide, and leave the
 * wallet alone.
 */
#include "game/shop/lobby/ShopService.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITimeService.h"
#include "framework/services/RngServiceExtensions.h"
#include "game/contracts/ICurrencyChargeNavigator.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IRelicService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/commands/WalletCommands.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/ShopRecords.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/platform/analytics/IAnalyticsService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include "engine/core/EnumNames.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace Quellmark {

namespace {

constexpr float ToastSeconds = 1.0f;

// Names the kinds that GrantDailyReward handles. A new kind must be added in both places: here
// alone it would be paid for and give nothing, there alone it would be refused.
bool IsKnownKind(DailyShopRewardKind kind)
{
    return kind == DailyShopRewardKind::Currency || kind == DailyShopRewardKind::Skill ||
           kind == DailyShopRewardKind::Relic;
}

// Returns the first match, or null. The pointer goes into the given vector and is good while that
// vector is unchanged.
template <typename Row>
const Row* FindById(const std::vector<Row>& rows, std::int32_t id)
{
    auto found = std::find_if(rows.begin(), rows.end(), [id](const Row& row) { return row.Id == id; });
    return found == rows.end() ? nullptr : &*found;
}

} // namespace

// The configs are read here and not kept, so later changes to the tables do not reach the shop. A
// missing global config falls back to the struct's defaults.
ShopService::ShopService(const Tavrik::DataExtensions::IConfigsProvider& configs,
                         Tavrik::Services::Commands::ICommandService<WalletModel>& walletCommands,
                         IRewardGranter& granter, Tavrik::Services::IMessageBrokerService& broker,
                         Tavrik::Services::IDataService& data, Contracts::IToastService& toasts,
                         const ILocalizationService& localization, WalletModel& wallet,
                         Contracts::IRelicService& relics, ISkillCollectionService& skills,
                         Tavrik::Services::IRngService& rng, Contracts::IRedDotService& redDots,
                         const Tavrik::Services::ITimeService& time, IDataPersistGate* persistGate,
                         Contracts::ICurrencyChargeNavigator* chargeNavigator, IAnalyticsService* analytics)
    : _walletCommands(walletCommands)
    , _granter(granter)
    , _broker(broker)
    , _data(data)
    , _toasts(toasts)
    , _localization(localization)
    , _wallet(wallet)
    , _relics(relics)
    , _skills(skills)
    , _rng(rng)
    , _redDots(redDots)
    , _time(time)
    , _persistGate(persistGate)
    , _chargeNavigator(chargeNavigator)
    , _analytics(analytics)
    , _settings(configs.TryGetConfig<ShopGlobalConfig>().value_or(ShopGlobalConfig{}))
    , _pool(Contracts::SafeConfigs<DailyShopItemPoolConfig>(configs))
    , _relicRows(Contracts::SafeConfigs<RelicGachaConfig>(configs))
    , _goldRows(Contracts::SafeConfigs<GoldShopConfig>(configs))
    , _stoneRows(Contracts::SafeConfigs<ReinforcementStoneShopConfig>(configs))
    , _record(DataServiceExtensions::GetOrLoadData<ShopProgressData>(data))
{
    // Keeps the weights in row order, so a drawn index is also the index into _relicRows. Weights
    // of 70, 25 and 5 give a total of 100.
    for (const auto& row : _relicRows)
    {
        _relicWeights.push_back(row.Weight);
        _relicWeightTotal += row.Weight;
    }
    // The handler uses nothing but _redDots, which is already set, so it may be called as early as
    // this.
    _wallet.RelicKey().InvokeObserve({this, &ShopService::OnRelicKeyChanged});
}

ShopService::~ShopService()
{
    // Runs in the destructor body, so the lifetime ends while the members still exist.
    _lifetime.End();
}

void ShopService::Initialize()
{
    CheckDailyReset();
    // A reset sets the dot only when the date has changed; a restart later the same day needs this
    // call.
    UpdateDiamondRedDot();
}

// The record stores this text and compares it for equality, so a change of DateFormat would make
// the saved dates look like another day and trigger a reset.
std::string ShopService::Today() const
{
    return _time.DateTimeUtcNow().ToString(DateFormat);
}

// Cheap to call often: the last date checked is held in memory, and the record is looked at again
// only when the date differs.
void ShopService::CheckDailyReset()
{
    auto today = Today();
    if (today == _lastCheckedDate)
        return;
    _lastCheckedDate = today;
    ApplyDailyShopResetIfNeeded();
    CheckFreeGachaReset();
}

// Returns true only if a new day was started, which tells the caller that the offer it was working
// with is gone.
bool ShopService::ApplyDailyShopResetIfNeeded()
{
    auto today = Today();
    if (_record->LastDailyResetDate == today)
        return false;
    _record->DisplayedItemIds.clear();
    _record->PurchasedItems.clear();
    // Set before the publish below, so a listener that calls back into the shop finds the day
    // already started and causes no second reset.
    _record->LastDailyResetDate = today;
    _record->AdDiamondClaimCount = 0;
    _record->AdRefreshCount = 0;
    _record->GoldRefreshCount = 0;
    _record->FreeItemClaimed = false;
    GenerateDailyItems();
    Save();
    // Follows the cleared claim flag, which the dot is read from.
    UpdateDiamondRedDot();
    _broker.Publish(DailyShopRefreshedMessage{.ByUserRefresh = false});
    return true;
}

// The free pull has a date of its own in the record, so it can be renewed without touching the
// daily items.
void ShopService::CheckFreeGachaReset()
{
    auto today = Today();
    if (_record->LastFreeGachaDate == today)
        return;
    _record->LastFreeGachaDate = today;
    _record->FreeGachaUsedToday = false;
    Save();
}

// Draws rows by weight without repeating one. With weights 50, 30, 20, drawing index 1 leaves 50,
// 20 with a total of 70 and positions 0, 2; drawing index 1 again then means pool row 2. The
// caller saves.
void ShopService::GenerateDailyItems()
{
    // A negative count becomes 0 first, as the cast would turn it into a huge number.
    const auto count = static_cast<std::size_t>(std::max(0, _settings.DailyItemCount));
    std::vector<std::int32_t> weights;
    std::vector<std::size_t> positions;
    std::int32_t total = 0;
    for (std::size_t i = 0; i < _pool.size(); ++i)
    {
        weights.push_back(_pool[i].Weight);
        positions.push_back(i);
        total += _pool[i].Weight;
    }
    _record->DisplayedItemIds.clear();
    // A pool smaller than the count ends the draw early: 4 rows for a count of 6 show 4 items.
    while (_record->DisplayedItemIds.size() < count && !weights.empty())
    {
        auto k = static_cast<std::size_t>(Tavrik::Services::RngServiceExtensions::WeightedIndex(_rng, weights, total));
        // An index past the end, or a negative one made huge by the cast, falls on the last row
        // left. The loop condition keeps the list from being empty here.
        k = std::min(k, weights.size() - 1);
        _record->DisplayedItemIds.push_back(_pool[positions[k]].Id);
        // The total must stay the sum of the weights still in the draw, or the odds would be off.
        total -= weights[k];
        weights.erase(weights.begin() + static_cast<std::ptrdiff_t>(k));
        positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(k));
    }
}

// Purchases are marked by slot and not by item, so old marks would block the new items in the same
// slots. The refresh counters are kept, and the caller saves.
void ShopService::RefreshPoolItems()
{
    GenerateDailyItems();
    _record->PurchasedItems.clear();
}

const std::vector<std::int32_t>& ShopService::GetDisplayedItemIds() const
{
    return _record->DisplayedItemIds;
}

// A slot with no entry counts as not purchased, so the record needs entries for bought slots
// alone.
bool ShopService::IsItemPurchased(std::int32_t displayIndex) const
{
    auto found = _record->PurchasedItems.find(displayIndex);
    return found != _record->PurchasedItems.end() && found->second;
}

const DailyShopItemPoolConfig* ShopService::FindPoolRow(std::int32_t id) const
{
    return FindById(_pool, id);
}

bool ShopService::TryPurchaseDailyItem(std::int32_t displayIndex)
{
    // The reset check comes first. If it started a new day, the tapped slot belonged to the old
    // offer, and the purchase is dropped without a toast or a charge.
    if (ApplyDailyShopResetIfNeeded() || displayIndex < 0 ||
        displayIndex >= static_cast<std::int32_t>(_record->DisplayedItemIds.size()))
        return false;
    if (IsItemPurchased(displayIndex))
    {
        ShowToast(LocalizationKeys::ToastShopAlreadyPurchased);
        return false;
    }
    // The ids come from the saved record, so a row may since have left the table; the slot then
    // cannot be bought.
    const auto* row = FindPoolRow(_record->DisplayedItemIds[static_cast<std::size_t>(displayIndex)]);
    if (!row)
        return false;
    // A row of a kind that grants nothing is refused before the price is taken.
    if (!IsKnownKind(row->Kind))
    {
        ShowToast(LocalizationKeys::ToastShopRewardKindUnsupported);
        return false;
    }
    if (!TrySpendPrice(*row))
        return false;
    {
        auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        GrantDailyReward(*row);
        _record->PurchasedItems[displayIndex] = true;
        Save();
    }
    _broker.Publish(DailyShopItemPurchasedMessage{.DisplayIndex = displayIndex, .PoolConfigId = row->Id});
    if (_analytics)
        _analytics->LogShopPurchase("DailyShop", row->Id, Engine::EnumToString(row->PriceType), row->PriceAmount, 1);
    return true;
}

// EnsureAffordable lets through gems and gold alone, so whatever is not gold below is paid in
// gems.
bool ShopService::TrySpendPrice(const DailyShopItemPoolConfig& row)
{
    if (!EnsureAffordable(row.PriceType, row.PriceAmount))
        return false;
    if (row.PriceType == StageRewardType::Gold)
        _walletCommands.ExecuteCommand(SpendGoldCommand{.Amount = row.PriceAmount});
    else
        _walletCommands.ExecuteCommand(SpendGemCommand{.Amount = row.PriceAmount});
    return true;
}

// The kind decides which columns count: a currency uses RewardType, a skill or a relic uses
// RewardId. The final false is for a kind that IsKnownKind would have refused.
bool ShopService::GrantDailyReward(const DailyShopItemPoolConfig& row)
{
    switch (row.Kind)
    {
    case DailyShopRewardKind::Currency: _granter.Grant(row.RewardType, row.RewardAmount); return true;
    case DailyShopRewardKind::Skill: GrantSkillReward(row.RewardId, row.RewardAmount); return true;
    case DailyShopRewardKind::Relic: _relics.AddCopies(row.RewardId, row.RewardAmount); return true;
    }
    return false;
}

// The first copy of a locked skill unlocks it and the rest become material: an amount of 3 gives
// the unlock and 2 material, or 3 material if it was already unlocked.
void ShopService::GrantSkillReward(std::int32_t rewardId, std::int32_t amount)
{
    if (amount <= 0)
        return;
    auto skill = SkillId::FromConfigId(rewardId);
    auto remaining = amount;
    if (!_skills.IsUnlocked(skill))
    {
        _skills.UnlockSkill(skill);
        --remaining;
    }
    if (remaining > 0)
        _skills.AddMaterial(skill, remaining);
}

// Checks without spending, but does show the player why it refuses: a toast for an unsupported
// currency, the charge guide for a short balance. A balance equal to the cost is enough.
bool ShopService::EnsureAffordable(StageRewardType costType, std::int32_t cost)
{
    ShopSectionKind section;
    std::int32_t balance;
    if (costType == StageRewardType::Gem)
    {
        section = ShopSectionKind::Gem;
        balance = _wallet.Gem().Value();
    }
    else if (costType == StageRewardType::Gold)
    {
        section = ShopSectionKind::Gold;
        balance = _wallet.Gold().Value();
    }
    else
    {
        ShowToast(LocalizationKeys::ToastShopPriceTypeUnsupported);
        return false;
    }
    if (balance >= cost)
        return true;
    if (_chargeNavigator)
        _chargeNavigator->ShowInsufficientGuide(section);
    return false;
}

// The free claim comes first, then the ad claims. With a limit of 2, the ad phase lasts while the
// count is 0 or 1, and the slot is sold out at 2.
DailyShopDiamondPhase ShopService::GetDiamondPhase() const
{
    if (!_record->FreeItemClaimed)
        return DailyShopDiamondPhase::FreeAvailable;
    return _record->AdDiamondClaimCount < _settings.AdDiamondLimit ? DailyShopDiamondPhase::AdAvailable
                                                                   : DailyShopDiamondPhase::SoldOut;
}

std::int32_t ShopService::GetDiamondAmount() const
{
    return _settings.DiamondSlotAmount;
}

std::int32_t ShopService::GetRemainingAdDiamondClaims() const
{
    // Held at 0 in case the limit is set below a saved count: a limit of 2 with 3 claims gives 0,
    // not -1.
    return std::max(0, _settings.AdDiamondLimit - _record->AdDiamondClaimCount);
}

bool ShopService::TryClaimFreeDiamond()
{
    // Must come before the flag is read, or yesterday's claim would block today's.
    ApplyDailyShopResetIfNeeded();
    if (_record->FreeItemClaimed)
    {
        ShowToast(LocalizationKeys::ToastShopFreeItemClaimed);
        return false;
    }
    return ClaimDiamond(true);
}

bool ShopService::TryClaimAdDiamond()
{
    ApplyDailyShopResetIfNeeded();
    // An ad claim is refused until the free one is taken, under the same toast as a used-up limit.
    if (!_record->FreeItemClaimed || _record->AdDiamondClaimCount >= _settings.AdDiamondLimit)
    {
        ShowToast(LocalizationKeys::ToastShopDiamondLimit);
        return false;
    }
    return ClaimDiamond(false);
}

// Relies on its callers for the limits. The gems and the mark that they were claimed go into one
// batch, so they are written together when a gate is present.
bool ShopService::ClaimDiamond(bool free)
{
    {
        auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        _granter.Grant(StageRewardType::Gem, _settings.DiamondSlotAmount);
        if (free)
            _record->FreeItemClaimed = true;
        else
            ++_record->AdDiamondClaimCount;
        Save();
    }
    UpdateDiamondRedDot();
    return true;
}

bool ShopService::CanRefreshByAd() const
{
    return _record->AdRefreshCount < _settings.AdRefreshLimit;
}

// The counter goes up before the redraw, which leaves it alone, so a single save covers both.
bool ShopService::TryRefreshByAd()
{
    ApplyDailyShopResetIfNeeded();
    if (_record->AdRefreshCount >= _settings.AdRefreshLimit)
    {
        ShowToast(LocalizationKeys::ToastAdRefreshExhausted);
        return false;
    }
    ++_record->AdRefreshCount;
    RefreshPoolItems();
    Save();
    _broker.Publish(DailyShopRefreshedMessage{.ByUserRefresh = true});
    return true;
}

// Tests the same limit and balance as TryRefreshByGold, but quietly and without starting a new
// day.
bool ShopService::CanRefreshByGold() const
{
    return _record->GoldRefreshCount < _settings.GoldRefreshLimit &&
           _wallet.Gold().Value() >= _settings.GoldRefreshCost;
}

bool ShopService::TryRefreshByGold()
{
    ApplyDailyShopResetIfNeeded();
    // The limit is tested before the balance, so a player with no refreshes left is not sent to
    // get gold.
    if (_record->GoldRefreshCount >= _settings.GoldRefreshLimit)
    {
        ShowToast(LocalizationKeys::ToastGoldRefreshExhausted);
        return false;
    }
    if (_wallet.Gold().Value() < _settings.GoldRefreshCost)
    {
        if (_chargeNavigator)
            _chargeNavigator->ShowInsufficientGuide(ShopSectionKind::Gold);
        return false;
    }
    {
        // Holds the spent gold, the counter and the new items together, so that one is not written
        // without the others.
        auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        _walletCommands.ExecuteCommand(SpendGoldCommand{.Amount = _settings.GoldRefreshCost});
        ++_record->GoldRefreshCount;
        RefreshPoolItems();
        Save();
    }
    _broker.Publish(DailyShopRefreshedMessage{.ByUserRefresh = true});
    return true;
}

std::int32_t ShopService::GetGoldRefreshCost() const
{
    return _settings.GoldRefreshCost;
}

std::int32_t ShopService::GetRemainingAdRefreshes() const
{
    return _settings.AdRefreshLimit - _record->AdRefreshCount;
}

std::int32_t ShopService::GetRemainingGoldRefreshes() const
{
    return _settings.GoldRefreshLimit - _record->GoldRefreshCount;
}

// One counter runs through free, single and ten pulls. While it is inside InitialRelicGuarantee
// the relic is fixed, and after that it is drawn by weight. At a count of 0 the pull takes entry 0
// and leaves the count at 1. The caller saves the new count.
std::int32_t ShopService::AdvanceAndPickRelic()
{
    const auto count = _record->RelicGachaCount;
    _record->RelicGachaCount = count + 1;
    if (count >= 0 && count < static_cast<std::int32_t>(InitialRelicGuarantee.size()))
        return InitialRelicGuarantee[static_cast<std::size_t>(count)];
    if (_relicRows.empty())
        return -1;
    auto index = Tavrik::Services::RngServiceExtensions::WeightedIndex(_rng, _relicWeights, _relicWeightTotal);
    // A negative index becomes 0 and one past the end becomes the last row, so the lookup stays
    // inside the table.
    return _relicRows[std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0, index)), 0, _relicRows.size() - 1)]
        .Id;
}

// Not a plain read: on a new day it renews the shop first, which can save and publish.
bool ShopService::CanRelicGachaFree()
{
    CheckDailyReset();
    return !_record->FreeGachaUsedToday;
}

std::int32_t ShopService::TryRelicGachaFree()
{
    // Renews the free pull alone; the displayed items do not matter here.
    CheckFreeGachaReset();
    if (_record->FreeGachaUsedToday)
    {
        ShowToast(LocalizationKeys::ToastFreeGachaUsed);
        return -1;
    }
    std::int32_t relic;
    {
        auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        relic = AdvanceAndPickRelic();
        _relics.AddCopies(relic, 1);
        _record->FreeGachaUsedToday = true;
        Save();
    }
    _broker.Publish(RelicGachaResultMessage{.RelicIds = {relic}, .WasFree = true});
    return relic;
}

std::int32_t ShopService::TryRelicGachaSingle()
{
    if (_wallet.RelicKey().Value() < 1)
    {
        ShowToast(LocalizationKeys::ToastRelicKeyInsufficient);
        return -1;
    }
    std::int32_t relic;
    {
        // The key, the pull counter and the relic are held in one batch, so a spent key is not
        // saved without its relic.
        auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        _walletCommands.ExecuteCommand(SpendRelicKeyCommand{.Amount = 1});
        relic = AdvanceAndPickRelic();
        _relics.AddCopies(relic, 1);
        Save();
    }
    _broker.Publish(RelicGachaResultMessage{.RelicIds = {relic}, .WasFree = false});
    return relic;
}

// Returns no value when keys are short, so a refusal cannot be taken for an empty result.
std::optional<std::vector<std::int32_t>> ShopService::TryRelicGachaTenPull()
{
    if (!HasEnoughKeysForTenPull())
    {
        ShowToast(LocalizationKeys::ToastRelicKeyInsufficient);
        return std::nullopt;
    }
    std::vector<std::int32_t> relics;
    {
        auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        _walletCommands.ExecuteCommand(SpendRelicKeyCommand{.Amount = TenPullCount});
        // Gathers repeats so that AddCopies runs once per relic, while the relics list keeps the
        // order of the pulls. Pulls of 5, 8, 5 are added as two of 5 and one of 8, and are
        // reported as 5, 8, 5.
        std::vector<std::pair<std::int32_t, std::int32_t>> counts;
        for (std::int32_t i = 0; i < TenPullCount; ++i)
        {
            auto relic = AdvanceAndPickRelic();
            relics.push_back(relic);
            auto seen = std::find_if(counts.begin(), counts.end(), [relic](const auto& c) { return c.first == relic; });
            if (seen == counts.end())
                counts.emplace_back(relic, 1);
            else
                ++seen->second;
        }
        for (auto [relic, count] : counts)
            _relics.AddCopies(relic, count);
        Save();
    }
    _broker.Publish(RelicGachaResultMessage{.RelicIds = relics, .WasFree = false});
    return relics;
}

bool ShopService::HasEnoughKeysForTenPull() const
{
    return _wallet.RelicKey().Value() >= TenPullCount;
}

const std::vector<RelicGachaConfig>& ShopService::GetRelicGachaProbabilities() const
{
    return _relicRows;
}

bool ShopService::TryPurchaseGold(std::int32_t productId, std::int32_t quantity)
{
    const auto* row = FindById(_goldRows, productId);
    // The callback uses row without a check, which holds because TryPurchaseForGems returns before
    // calling it when no row was found. It captures by reference and must run before this method
    // returns.
    return TryPurchaseForGems("GoldShop", productId, quantity, row ? row->GemPrice : 0, row != nullptr, [&] {
        _walletCommands.ExecuteCommand(AddGoldCommand{.Amount = quantity * row->GoldAmount});
    });
}

bool ShopService::TryPurchaseReinforcementStone(std::int32_t productId, std::int32_t quantity)
{
    const auto* row = FindById(_stoneRows, productId);
    // Takes the same path as gold, with the same rule that the callback runs only for a found row.
    return TryPurchaseForGems(
        "ReinforcementStoneShop", productId, quantity, row ? row->GemPrice : 0, row != nullptr,
        [&] { _walletCommands.ExecuteCommand(AddReinforcementStoneCommand{.Amount = quantity * row->Amount}); });
}

// Shared by the gold and stone shops: checks the request, charges quantity times price and runs
// the caller's grant in the same batch. Three units at 50 gems cost 150, and the log gets that
// total. The shop record is not touched, so Save is not called.
bool ShopService::TryPurchaseForGems(std::string_view shopType, std::int32_t productId, std::int32_t quantity,
                                     std::int32_t gemPrice, bool rowFound, const std::function<void()>& grant)
{
    if (quantity < 1 || quantity > MaxPurchaseQuantity || !rowFound)
    {
        ShowToast(LocalizationKeys::ToastShopPurchaseFailed);
        return false;
    }
    const auto cost = quantity * gemPrice;
    if (!EnsureAffordable(StageRewardType::Gem, cost))
        return false;
    {
        auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        _walletCommands.ExecuteCommand(SpendGemCommand{.Amount = cost});
        grant();
    }
    if (_analytics)
        _analytics->LogShopPurchase(shopType, productId, "Gem", cost, quantity);
    return true;
}

std::int32_t ShopService::GetMaxPurchasableQuantity(StageRewardType costType, std::int32_t unitCost)
{
    // Also keeps the division below from dividing by zero.
    if (unitCost < 1)
        return 1;
    std::int32_t balance;
    if (costType == StageRewardType::Gem)
        balance = _wallet.Gem().Value();
    else if (costType == StageRewardType::Gold)
        balance = _wallet.Gold().Value();
    else
        return 1;
    // Whole units the balance covers, from 1 to the maximum: 250 gems at 100 each give 2. A
    // balance of 40 gives 1 and not 0, so a result of 1 does not prove that the player can pay.
    return std::clamp(balance / unitCost, 1, MaxPurchaseQuantity);
}

// Not a silent query: a refusal shows the toast or the charge guide of EnsureAffordable.
bool ShopService::CanAffordPurchase(StageRewardType costType, std::int32_t unitCost)
{
    return EnsureAffordable(costType, unitCost);
}

// Follows the free claim alone; ad claims that are still open do not light the dot.
void ShopService::UpdateDiamondRedDot()
{
    _redDots.SetLeafValue(std::string(Contracts::RedDotPaths::Lobby_ShopTab_DailyDiamond),
                          _record->FreeItemClaimed ? 0 : 1);
}

// Lit while at least one key is held; an unused free pull does not light it.
void ShopService::OnRelicKeyChanged(const std::int32_t&, const std::int32_t& current)
{
    _redDots.SetLeafValue(std::string(Contracts::RedDotPaths::Lobby_ShopTab_RelicGacha), current > 0 ? 1 : 0);
}

void ShopService::Save()
{
    // The type alone tells the data service what to save, so changes must be made on the record it
    // handed out at construction.
    _data.SaveData<ShopProgressData>();
}

void ShopService::ShowToast(std::string_view key)
{
    _toasts.Show(_localization.Get(key), ToastSeconds);
}

} // namespace Quellmark
