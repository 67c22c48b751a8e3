/*
 * Sells the Ark shop's rows along two paths that meet in Grant: ad rows spend a stock that refills
 * with time, store rows go through the platform's purchase and may have a limit. Stock, clocks and
 * counts live in the saved Ark progress, so a change must be followed by Save. Ad stock moves with
 * time only when SettleAdStock runs, which RefreshItems and the ad purchase do before they read
 * it. A store purchase is paid by GrantPurchasedProduct, which leaves its result in two fields for
 * the waiting purchase call to pick up.
 */
#include "game/modes/ark/shop/ArkShopService.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/IDataService.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/IAdService.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/modes/IArkRewardSubstitutor.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/records/ArkProgressData.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/modes/ark/ArkRewardLists.h"
#include "game/modes/ark/ArkRowOrder.h"
#include "game/modes/ark/ArkServiceSupport.h"
#include "game/modes/ark/ArkUtcTime.h"
#include "game/platform/DevLog.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/store/StorePurchase.h"

#include <algorithm>
#include <array>

namespace Quellmark::Modes {

using ArkServiceSupport::Required;

using Data::Ark::ArkProgressData;
using Data::Ark::ArkShopPurchaseEntry;

namespace {

// The hour and count checks also guard SettleAdStock, which divides by the interval: an ad row
// with 0 hours would divide by zero. Such a row gets no stock and cannot be bought.
bool IsChargeable(const ArkShopConfig& row)
{
    return row.IsAd && row.AdRechargeHours >= 1 && row.MaxCount >= 1;
}

Engine::TimeSpan Interval(const ArkShopConfig& row)
{
    return Engine::TimeSpan::FromHours(row.AdRechargeHours);
}

} // namespace

// Rows are read from the configuration once, here. IsAdRemoved is the one dependency used without
// a Required check, and BuildState tests it before calling.
ArkShopService::ArkShopService(const ArkShopServiceDependencies& dependencies)
    : _configs(Required(dependencies.ConfigsProvider, "configsProvider"))
    , _data(Required(dependencies.DataService, "dataService"))
    , _time(Required(dependencies.TimeService, "timeService"))
    , _ads(Required(dependencies.AdService, "adService"))
    , _iap(Required(dependencies.IapService, "iapService"))
    , _granter(Required(dependencies.RewardGranter, "rewardGranter"))
    , _substitutor(Required(dependencies.RewardSubstitutor, "rewardSubstitutor"))
    , _toasts(Required(dependencies.ToastService, "toastService"))
    , _localization(Required(dependencies.LocalizationService, "localizationService"))
    , _isAdRemoved(dependencies.IsAdRemoved)
    , _rows(Contracts::SafeConfigs<ArkShopConfig>(_configs))
{
    SortRowsById(_rows);
}

ArkShopService::~ArkShopService()
{
    _lifetime.End();
}

void ArkShopService::AddStateChanged(Engine::Callback<void()> callback)
{
    _stateChanged.Add(std::move(callback));
}

void ArkShopService::RemoveStateChanged(const Engine::Callback<void()>& callback)
{
    _stateChanged.Remove(callback);
}

// Hands out the live record, not a copy: changes through it, or through an entry found in it, stay
// in memory until Save.
ArkProgressData& ArkShopService::Record() const
{
    return *DataServiceExtensions::GetOrLoadData<ArkProgressData>(_data);
}

void ArkShopService::Save() const
{
    _data.SaveData<ArkProgressData>();
}

const ArkShopConfig* ArkShopService::Find(std::int32_t itemId) const
{
    auto found = std::ranges::find(_rows, itemId, &ArkShopConfig::Id);
    return found == _rows.end() ? nullptr : &*found;
}

// Null means that the item has no saved entry yet. The pointer goes into the record's own list, so
// do not keep it across a call that may add an entry, or across an await.
ArkShopPurchaseEntry* ArkShopService::FindEntry(std::int32_t itemId) const
{
    auto& entries = Record().ShopPurchases;
    auto found = std::ranges::find(entries, itemId, &ArkShopPurchaseEntry::ItemId);
    return found == entries.end() ? nullptr : &*found;
}

ArkShopPurchaseEntry& ArkShopService::GetOrCreateEntry(std::int32_t itemId)
{
    if (auto* entry = FindEntry(itemId))
        return *entry;
    return Record().ShopPurchases.emplace_back(ArkShopPurchaseEntry{.ItemId = itemId});
}

// A daily count is never cleared in the record; it merely reads as 0 once the UTC date differs
// from that of the last purchase. With 3 bought yesterday this returns 0 today, although the entry
// still says 3. Other cycle types return the stored count as it is.
std::int32_t ArkShopService::GetPurchaseCount(const ArkShopConfig& row) const
{
    const auto* entry = FindEntry(row.Id);
    if (!entry)
        return 0;
    if (row.ShopCycleType == EventShopCycleType::Daily && entry->LastPurchaseUtcBinary != 0 &&
        ArkUtcTime::FromBinary(entry->LastPurchaseUtcBinary).Date() !=
            _time.DateTimeUtcNow().WithKind(Engine::DateTimeKind::Utc).Date())
        return 0;
    return entry->PurchaseCount;
}

// A missing price counts as not ready even when the store is initialized, so an item without a
// price is never offered as purchasable.
bool ArkShopService::IsStoreReady(const std::string& productId) const
{
    return !productId.empty() && _iap.IsInitialized() && !_iap.GetLocalizedPrice(productId).empty();
}

// Reads the saved entry without settling the ad stock, so a charge that has fallen due shows up
// only after SettleAdStock.
ArkShopItemState ArkShopService::BuildState(const ArkShopConfig& row) const
{
    ArkShopItemState state;
    state.ItemId = row.Id;
    state.RewardType = row.RewardType;
    state.RewardAmount = row.RewardAmount;
    state.IsAd = row.IsAd;
    state.IsAdRemoved = row.IsAd && _isAdRemoved && _isAdRemoved();
    const bool chargeable = IsChargeable(row);
    std::int32_t remaining = 0;
    if (row.IsAd)
    {
        if (const auto* entry = FindEntry(row.Id); chargeable && entry)
            state.CurrentStock = entry->CurrentStock;
        // An ad row that cannot charge shows a maximum of 0 and no timer, whatever its MaxCount
        // says.
        state.MaxStock = chargeable ? row.MaxCount : 0;
        state.IsPurchasable = state.CurrentStock > 0;
        state.ShowChargeTimer = chargeable && state.CurrentStock < 1;
        state.PriceText = _localization.Get(LocalizationKeys::UiArkShopFree);
        remaining = state.CurrentStock;
        if (chargeable)
        {
            const std::array<Engine::FormatArg, 1> hours{row.AdRechargeHours};
            state.ChargeIntervalText = _localization.Get(LocalizationKeys::UiArkShopChargeInterval, hours);
            state.NextChargeLabel = _localization.Get(LocalizationKeys::UiArkShopNextCharge);
        }
    }
    else
    {
        const auto count = GetPurchaseCount(row);
        // A MaxCount below 1 means no limit: the row never sells out and gets no remaining text.
        state.IsSoldOut = row.MaxCount >= 1 && count >= row.MaxCount;
        state.IsPurchasable = !state.IsSoldOut && IsStoreReady(row.ProductId);
        auto price = row.ProductId.empty() ? std::string() : _iap.GetLocalizedPrice(row.ProductId);
        state.PriceText = price.empty() ? std::string("-") : std::move(price);
        // A purchase delivered past the limit leaves none, never a negative count.
        remaining = std::max(0, row.MaxCount - count);
    }
    if (row.MaxCount >= 1)
    {
        // For ad rows the first number is the stock in hand, for store rows the purchases left: 1
        // bought of 3 gives "2/3".
        const auto count = std::to_string(remaining) + "/" + std::to_string(row.MaxCount);
        const std::array<Engine::FormatArg, 1> text{count};
        state.RemainingText = _localization.Get(LocalizationKeys::UiArkShopRemainingFormat, text);
    }
    return state;
}

const std::vector<ArkShopItemState>& ArkShopService::RefreshItems()
{
    SettleAdStock();
    return GetItems();
}

// Rebuilds the one shared list, so a reference from an earlier call sees the new contents and its
// elements must not be held.
const std::vector<ArkShopItemState>& ArkShopService::GetItems()
{
    _items.clear();
    for (const auto& row : _rows)
        _items.push_back(BuildState(row));
    return _items;
}

std::optional<ArkShopItemState> ArkShopService::TryGetItem(std::int32_t itemId)
{
    const auto* row = Find(itemId);
    if (!row)
        return std::nullopt;
    return BuildState(*row);
}

// Adds the charges earned since each entry's clock mark and moves the mark on. With a 4-hour
// interval, a maximum of 3, stock 0 and a mark at 00:00, a call at 09:00 finds 2 whole steps, sets
// the stock to 2 and the mark to 08:00, so the odd hour counts towards the next charge.
void ArkShopService::SettleAdStock()
{
    const auto now = _time.DateTimeUtcNow().WithKind(Engine::DateTimeKind::Utc);
    bool changed = false;
    for (const auto& row : _rows)
    {
        if (!IsChargeable(row))
            continue;
        auto& entry = GetOrCreateEntry(row.Id);
        const auto interval = Interval(row);
        if (entry.LastChargeUtcBinary == 0)
        {
            // A clock that never ran starts at the season's start, so the charges since then are
            // paid at once: 10 hours into the season, a 4-hour row gains 2. Without a readable
            // start it begins at the current interval's floor and gains nothing yet.
            const auto start = ArkUtcTime::ParseSeasonStart(Record().LastSeasonStartDate);
            entry.LastChargeUtcBinary = ArkUtcTime::ToBinary(start ? *start : ArkUtcTime::Floor(now, interval));
            changed = true;
        }
        const auto anchor = ArkUtcTime::FromBinary(entry.LastChargeUtcBinary);
        const auto elapsed = now - anchor;
        // Also covers a mark that lies ahead of now, as after the device clock was set back: the
        // elapsed time is negative, and stock and mark stay as they are.
        if (elapsed < interval)
            continue;
        const auto steps = elapsed.Ticks() / interval.Ticks();
        if (entry.CurrentStock < row.MaxCount)
        {
            // Capped in 64 bits before the cast, so a very long absence neither overflows nor
            // fills past MaxCount.
            entry.CurrentStock +=
                static_cast<std::int32_t>(std::min<std::int64_t>(steps, row.MaxCount - entry.CurrentStock));
            changed = true;
        }
        // At full stock the mark follows the present, so waiting time is not banked beyond the
        // maximum; below it the mark moves by whole steps and keeps the remainder.
        const auto moved = entry.CurrentStock >= row.MaxCount ? ArkUtcTime::Floor(now, interval)
                                                              : anchor + Engine::TimeSpan(steps * interval.Ticks());
        if (const auto binary = ArkUtcTime::ToBinary(moved); binary != entry.LastChargeUtcBinary)
        {
            entry.LastChargeUtcBinary = binary;
            changed = true;
        }
    }
    if (changed)
        Save();
}

// Zero stands for three cases: a row that does not charge, a full stock, and a charge that is due
// but not settled yet. Otherwise it is the mark plus one interval less now: a mark at 08:00 with 4
// hours leaves 2:30 at 09:30.
Engine::TimeSpan ArkShopService::GetTimeUntilNextCharge(std::int32_t itemId) const
{
    const auto* row = Find(itemId);
    if (!row || !IsChargeable(*row))
        return Engine::TimeSpan::Zero();
    const auto* entry = FindEntry(itemId);
    if (!entry || entry->LastChargeUtcBinary == 0)
        return Interval(*row);
    if (entry->CurrentStock >= row->MaxCount)
        return Engine::TimeSpan::Zero();
    const auto left = ArkUtcTime::FromBinary(entry->LastChargeUtcBinary) + Interval(*row) -
                      _time.DateTimeUtcNow().WithKind(Engine::DateTimeKind::Utc);
    return left > Engine::TimeSpan::Zero() ? left : Engine::TimeSpan::Zero();
}

// Callers must have checked the stock, as nothing here stops it from going below zero. It does not
// save; the Grant that follows does.
void ArkShopService::ConsumeStock(const ArkShopConfig& row)
{
    auto& entry = GetOrCreateEntry(row.Id);
    // Must be read before the decrement, after which a full stock would no longer look full.
    const bool wasFull = entry.CurrentStock >= row.MaxCount;
    entry.CurrentStock -= 1;
    const auto now = _time.DateTimeUtcNow().WithKind(Engine::DateTimeKind::Utc);
    // A full stock had no clock running: it starts now; a running one keeps its place on the grid.
    entry.LastChargeUtcBinary = ArkUtcTime::ToBinary(wasFull ? now : ArkUtcTime::Floor(now, Interval(row)));
}

// Pays without checking stock or limit, which is left to the callers. A row with no reward type or
// amount pays nothing but still counts as a purchase.
ArkShopPurchaseResult ArkShopService::Grant(const ArkShopConfig& row)
{
    std::vector<ArkGrantedReward> rewards;
    if (row.RewardType != StageRewardType::None && row.RewardAmount > 0)
        rewards.push_back({row.RewardType, row.RewardAmount});
    bool exchanged = false;
    auto substituted = _substitutor.Substitute(std::move(rewards), &exchanged);
    if (!substituted.empty())
        _granter.GrantAll(ArkRewardLists::Sum(substituted));
    auto& entry = GetOrCreateEntry(row.Id);
    // The count must be read before the purchase time is overwritten, since the daily reset
    // compares that time's date. A daily row with 3 bought yesterday becomes 1 here; stamped
    // first, it would become 4.
    entry.PurchaseCount = GetPurchaseCount(row) + 1;
    entry.LastPurchaseUtcBinary = ArkUtcTime::ToBinary(_time.DateTimeUtcNow());
    // Saved before listeners are told, so what they read back is already in the record.
    Save();
    _stateChanged.Invoke();
    return {.Success = true, .WasExchanged = exchanged, .Rewards = std::move(substituted)};
}

Engine::Task<ArkShopPurchaseResult> ArkShopService::PurchaseAsync(std::int32_t itemId)
{
    const auto* row = Find(itemId);
    if (!row)
    {
        Toast(LocalizationKeys::ToastShopStoreNotReady);
        co_return ArkShopPurchaseResult::Failure();
    }
    if (row->IsAd)
        co_return co_await PurchaseByAdAsync(*row);
    co_return co_await PurchaseFromStoreAsync(*row);
}

// The row is taken by value, so it stays valid in the coroutine while the ad plays.
Engine::Task<ArkShopPurchaseResult> ArkShopService::PurchaseByAdAsync(ArkShopConfig row)
{
    // Settles first, so a charge that fell due since the list was last drawn can be spent.
    const auto hasStock = [this, &row] {
        SettleAdStock();
        const auto* entry = FindEntry(row.Id);
        return IsChargeable(row) && entry && entry->CurrentStock >= 1;
    };
    if (!hasStock())
    {
        Toast(LocalizationKeys::ToastArkShopStockEmpty);
        co_return ArkShopPurchaseResult::Failure();
    }
    // No stock is taken before the ad has succeeded, so a failed or broken-off ad costs the player
    // nothing.
    if (!co_await _ads.ShowRewardedAdAsync(std::string(AdPlacement)))
    {
        Toast(LocalizationKeys::ToastGameOverAdFail);
        co_return ArkShopPurchaseResult::Failure();
    }
    // The stock may have been spent, or the season reset, while the ad played.
    if (!hasStock())
    {
        Toast(LocalizationKeys::ToastArkShopStockEmpty);
        co_return ArkShopPurchaseResult::Failure();
    }
    // Taken before Grant, whose single Save then writes the spent stock together with the count,
    // and whose listeners see the lowered stock.
    ConsumeStock(row);
    co_return Grant(row);
}

Engine::Task<ArkShopPurchaseResult> ArkShopService::PurchaseFromStoreAsync(ArkShopConfig row)
{
    if (row.ProductId.empty())
    {
        DevLog::LogError("[Ark] 결제 상품에 스토어 상품 ID 가 없다 id=" + std::to_string(row.Id));
        Toast(LocalizationKeys::ToastShopStoreNotReady);
        co_return ArkShopPurchaseResult::Failure();
    }
    if (row.MaxCount >= 1 && GetPurchaseCount(row) >= row.MaxCount)
    {
        Toast(LocalizationKeys::ToastArkShopSoldOut);
        co_return ArkShopPurchaseResult::Failure();
    }
    // A product the store has no price for is not sold, as a store not ready.
    if (_iap.IsInitialized() && !IsStoreReady(row.ProductId))
    {
        Toast(LocalizationKeys::ToastShopStoreNotReady);
        co_return ArkShopPurchaseResult::Failure();
    }
    // Drops any earlier grant, so that a result left by a previous purchase of the same product is
    // not returned for this one.
    _lastGrantedProductId.clear();
    _lastGrantResult.reset();
    const auto purchase = co_await StorePurchase::BuyAsync(&_iap, row.ProductId, &_toasts, &_localization);
    if (!purchase.IsSuccess())
        co_return ArkShopPurchaseResult::Failure();
    // GrantPurchasedProduct may have run while the purchase was awaited; its result carries the
    // rewards after any exchange. The product is compared because a grant for another one may have
    // landed in the same fields.
    if (_lastGrantResult && _lastGrantedProductId == row.ProductId)
    {
        auto result = std::move(*_lastGrantResult);
        _lastGrantedProductId.clear();
        _lastGrantResult.reset();
        co_return result;
    }
    // The purchase succeeded but no grant for this product was recorded during the wait, so there
    // are no rewards to list.
    co_return ArkShopPurchaseResult{.Success = true, .WasExchanged = false, .Rewards = {}};
}

// Does not look at the limit, so a count may pass MaxCount, as 4 of 3; BuildState then shows 0
// left. False means that nothing was granted.
bool ArkShopService::GrantPurchasedProduct(const std::string& productId)
{
    if (productId.empty())
        return false;
    // Ad rows are passed over even if they carry the same product ID, since they are paid through
    // their stock.
    const auto row = std::ranges::find_if(_rows, [&productId](const ArkShopConfig& candidate) {
        return !candidate.IsAd && candidate.ProductId == productId;
    });
    if (row == _rows.end())
    {
        DevLog::LogError("[Ark] 상점 상품 정의를 찾지 못해 지급하지 못했다 productId=" + productId);
        return false;
    }
    GetOrCreateEntry(row->Id);
    auto result = Grant(*row);
    _lastGrantedProductId = productId;
    _lastGrantResult = result;
    return result.Success;
}

void ArkShopService::Toast(std::string_view key) const
{
    _toasts.Show(_localization.Get(key), ToastDuration);
}

} // namespace Quellmark::Modes
