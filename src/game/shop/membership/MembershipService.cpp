/*
 * Answers what each membership gives while its right runs, pays the daily rewards and starts store
 * purchases. Whether a membership runs is asked of the entitlements at each call; only the daily
 * claims and the bought product ids are kept here, in one progress record that is changed in place
 * and then saved. A purchase takes two paths: PurchaseAsync talks to the store and reports the
 * outcome, while the gems and the fresh claim count arrive through MembershipRewardHandler, which
 * calls ApplyFulfilledPurchase after the right is granted.
 */
#include "game/shop/membership/MembershipService.h"

#include "engine/core/Error.h"
#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/store/StorePurchase.h"

#include <algorithm>

namespace Quellmark::Shop {
namespace {

// Turns a required pointer into a reference while the members are initialised, so a missing
// service throws at construction and not at its first use.
template <typename T>
T& Required(T* service, const char* name)
{
    if (!service)
        throw Engine::ArgumentNullError(name);
    return *service;
}

} // namespace

MembershipService::MembershipService(std::vector<MembershipConfig> rows,
                                     std::vector<MembershipDailyRewardConfig> dailyRows,
                                     const Contracts::IMembershipEntitlements* entitlements,
                                     Contracts::IIapService* iap, IRewardGranter* granter,
                                     Tavrik::Services::IDataService* data, const Tavrik::Services::ITimeService* time,
                                     Tavrik::Services::IMessageBrokerService* broker, Contracts::IToastService* toasts,
                                     const ILocalizationService* localization, Contracts::IRedDotService* redDots,
                                     IDataPersistGate* persistGate)
    : _rows(std::move(rows))
    , _entitlements(Required(entitlements, "entitlements"))
    , _iap(Required(iap, "iapService"))
    , _granter(Required(granter, "rewardGranter"))
    , _data(Required(data, "dataService"))
    , _time(Required(time, "timeService"))
    , _broker(Required(broker, "messageBroker"))
    , _toasts(Required(toasts, "toastService"))
    , _localization(Required(localization, "localizationService"))
    , _redDots(Required(redDots, "redDotService"))
    , _persistGate(persistGate)
    , _progress(_data.LoadData<MembershipProgressData>())
{
    // Of two rows with one id the later wins in this lookup, while _rows keeps both. The daily
    // rows below are gathered per membership in table order.
    for (const MembershipConfig& row : _rows)
        _byId[row.MembershipId] = row;
    for (const MembershipDailyRewardConfig& row : dailyRows)
        _dailyById[row.MembershipId].push_back(row);
}

void MembershipService::Initialize()
{
    RefreshRedDots();
}

const MembershipConfig* MembershipService::RowOf(std::int32_t membershipId) const
{
    auto found = _byId.find(membershipId);
    return found == _byId.end() ? nullptr : &found->second;
}

// The pointer leads into the DailyClaims vector, so it must not be kept across ClaimRecord, which
// may add an element and move the others.
const MembershipDailyClaimRecord* MembershipService::ClaimOf(std::int32_t membershipId) const
{
    for (const MembershipDailyClaimRecord& record : _progress->DailyClaims)
        if (record.MembershipId == membershipId)
            return &record;
    return nullptr;
}

// Unlike ClaimOf, this adds a record with no date and a count of 0 when there is none, so it is
// called only where a save follows.
MembershipDailyClaimRecord& MembershipService::ClaimRecord(std::int32_t membershipId)
{
    for (MembershipDailyClaimRecord& record : _progress->DailyClaims)
        if (record.MembershipId == membershipId)
            return record;
    return _progress->DailyClaims.emplace_back(MembershipDailyClaimRecord{membershipId, std::string(), 0});
}

// The day as text in UTC, so a new claim day starts at UTC midnight whatever the player's time
// zone.
std::string MembershipService::Today() const
{
    return _time.DateTimeUtcNow().ToString(DateLayout);
}

bool MembershipService::IsActive(std::int32_t membershipId) const
{
    const MembershipConfig* row = RowOf(membershipId);
    return row && _entitlements.IsActive(row->EntitlementKey);
}

std::optional<Engine::DateTime> MembershipService::GetExpireUtc(std::int32_t membershipId) const
{
    const MembershipConfig* row = RowOf(membershipId);
    if (!row)
        return std::nullopt;
    return _entitlements.GetExpireUtc(row->EntitlementKey);
}

// The highest step among the running memberships, not their sum: with steps 1 and 3 running and 5
// expired the result is 3. With none running it is 0.
std::int32_t MembershipService::GetMaxSpeedStepIndex() const
{
    std::int32_t best = 0;
    for (const MembershipConfig& row : _rows)
        if (IsActive(row.MembershipId))
            best = std::max(best, row.MaxSpeedStepIndex);
    return best;
}

bool MembershipService::HasAdRemoval() const
{
    return std::ranges::any_of(
        _rows, [&](const MembershipConfig& row) { return row.RemoveAds && IsActive(row.MembershipId); });
}

std::vector<MembershipDailyRewardConfig> MembershipService::GetDailyRewards(std::int32_t membershipId) const
{
    auto found = _dailyById.find(membershipId);
    return found == _dailyById.end() ? std::vector<MembershipDailyRewardConfig>() : found->second;
}

// The limit counts claims, not days passed: with DurationDays 30 a count of 29 still allows one
// more, and 30 does not. An unknown id has limit 0 and so reads as exhausted.
bool MembershipService::IsDailyClaimExhausted(std::int32_t membershipId) const
{
    const MembershipConfig* row = RowOf(membershipId);
    const std::int32_t limit = row ? row->DurationDays : 0;
    const MembershipDailyClaimRecord* claim = ClaimOf(membershipId);
    return (claim ? claim->ClaimCount : 0) >= limit;
}

bool MembershipService::CanClaimDaily(std::int32_t membershipId) const
{
    if (!IsActive(membershipId) || IsDailyClaimExhausted(membershipId))
        return false;
    const MembershipDailyClaimRecord* claim = ClaimOf(membershipId);
    return !claim || claim->LastClaimUtcDate != Today();
}

// Repeats the conditions of CanClaimDaily one by one, so that the caller learns which failed. A
// used-up count and a second claim on one day both give AlreadyClaimed.
Contracts::MembershipDailyClaimResult MembershipService::TryClaimDailyReward(std::int32_t membershipId)
{
    using Result = Contracts::MembershipDailyClaimResult;
    if (!RowOf(membershipId))
        return Result::NotFound;
    if (!IsActive(membershipId))
        return Result::NotActive;
    // Read once, so the date that is checked is also the date that is stored, even if midnight
    // passes during the grants.
    const std::string today = Today();
    if (IsDailyClaimExhausted(membershipId))
        return Result::AlreadyClaimed;
    if (const MembershipDailyClaimRecord* claim = ClaimOf(membershipId); claim && claim->LastClaimUtcDate == today)
        return Result::AlreadyClaimed;

    {
        // The day's rewards and its claim land together: a quit between them would pay the day twice.
        const BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        for (const MembershipDailyRewardConfig& reward : GetDailyRewards(membershipId))
            _granter.Grant(reward.RewardType, reward.RewardAmount);
        // Fetched after the grants, so the reference is not held while the granter runs.
        MembershipDailyClaimRecord& record = ClaimRecord(membershipId);
        record.LastClaimUtcDate = today;
        record.ClaimCount += 1;
        _data.SaveData<MembershipProgressData>();
    }
    // Outside the batch's block, so the scope has closed before listeners hear of the claim. The
    // dot can go straight to 0, as today's claim is now used.
    _redDots.SetLeafValue(Contracts::RedDotPaths::MembershipNode(membershipId), 0);
    _broker.Publish(MembershipDailyRewardClaimedMessage{.MembershipId = membershipId});
    return Result::Success;
}

Engine::Task<Contracts::MembershipPurchaseResult> MembershipService::PurchaseAsync(std::int32_t membershipId)
{
    using Result = Contracts::MembershipPurchaseResult;
    const MembershipConfig* row = RowOf(membershipId);
    if (!row)
    {
        Toast(LocalizationKeys::ToastMembershipNotFound);
        co_return Result::NotFound;
    }
    // Copied into the coroutine's frame, so the id stays valid while the store call is suspended.
    const std::string productId = row->ProductId;
    Contracts::IapPurchaseResult purchase =
        co_await StorePurchase::BuyAsync(&_iap, productId, &_toasts, &_localization);
    // Success grants nothing here; the fulfilment handler does that, and granting here as well
    // would pay the gems twice.
    if (purchase.IsSuccess())
        co_return Result::Success;
    // A purchase still in progress, or one that never got to the store, also returns Failed but
    // shows no failure toast from here.
    if (!purchase.IsInProgress() && StorePurchase::ReachedStore(purchase))
        Toast(LocalizationKeys::ToastShopPurchaseFailed);
    co_return Result::Failed;
}

// Expects the right to be granted already, because the red dots set below depend on IsActive. The
// loop goes on after a match, so each row that sells this product gets its share.
void MembershipService::ApplyFulfilledPurchase(const std::string& productId)
{
    for (const MembershipConfig& row : _rows)
    {
        // Rows without a store product are skipped, or an empty product id would match them all.
        if (row.ProductId.empty() || row.ProductId != productId)
            continue;
        auto& bought = _progress->PurchasedProductIds;
        if (std::ranges::find(bought, productId) == bought.end())
            bought.push_back(productId);
        MembershipDailyClaimRecord& record = ClaimRecord(row.MembershipId);
        // An empty date equals no day, so a player who claimed this morning and buys again can
        // claim once more today, with the count back at 0.
        record.LastClaimUtcDate.clear();
        record.ClaimCount = 0;
        _data.SaveData<MembershipProgressData>();
        if (row.ImmediatePurchaseGem > 0)
            _granter.Grant(StageRewardType::Gem, row.ImmediatePurchaseGem);
        RefreshRedDots();
        _broker.Publish(MembershipStatusChangedMessage{.MembershipId = row.MembershipId});
    }
}

// Covers every row, both at start and after a purchase; a claim updates just its own dot.
void MembershipService::RefreshRedDots()
{
    for (const MembershipConfig& row : _rows)
        _redDots.SetLeafValue(Contracts::RedDotPaths::MembershipNode(row.MembershipId),
                              CanClaimDaily(row.MembershipId) ? 1 : 0);
}

void MembershipService::Toast(std::string_view key)
{
    _toasts.Show(_localization.Get(key), ToastSeconds);
}

Engine::Task<bool> MembershipRewardHandler::HandleAsync(IapProductConfig config)
{
    // Copied first, because the config is moved into the inner handler on the next line.
    const std::string productId = config.ProductId;
    // If the right is not granted, no gems are given and the claim count stays as it was. For an
    // entitlement product that is no membership, the call below finds no row and the result is
    // still true.
    if (!_entitlement || !co_await _entitlement->HandleAsync(std::move(config)))
        co_return false;
    _memberships.ApplyFulfilledPurchase(productId);
    co_return true;
}

} // namespace Quellmark::Shop
