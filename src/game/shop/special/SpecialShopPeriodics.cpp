// The special shop's weekly and monthly products: their periods, limits, free claims and purchases.
#include "game/platform/store/StorePurchase.h"
#include "game/shop/special/SpecialShopService.h"

#include "framework/services/IDataService.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/IRedDotService.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/records/SpecialShopProgressData.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <algorithm>

namespace Quellmark::Shop {

// Gives midnight UTC on the first day of the period holding the given time: the 1st of the month,
// or the Monday of the week. The time is read as UTC, so players in different time zones share the
// same period.
Engine::DateTime SpecialShopService::GetCurrentPeriodStart(EShopCycle cycle, Engine::DateTime utc)
{
    const auto date = utc.WithKind(Engine::DateTimeKind::Utc).Date();
    if (cycle == EShopCycle::Monthly)
        return Engine::DateTime::FromParts(date.Year(), date.Month(), 1, 0, 0, 0, 0, Engine::DateTimeKind::Utc);
    // Shifts the weekday number so that Monday becomes 0. With Sunday as 0, Monday gives (1 + 6) %
    // 7 = 0, Wednesday gives 2 and Sunday gives 6, so Sunday still belongs to the week begun six
    // days before.
    const int sinceMonday = (static_cast<int>(date.DayOfWeek()) + 6) % 7;
    return date.AddDays(-sinceMonday);
}

Engine::DateTime SpecialShopService::GetNextPeriodStart(EShopCycle cycle, Engine::DateTime utc)
{
    const auto start = GetCurrentPeriodStart(cycle, utc);
    // The last periods before the calendar's end have no next start to count to.
    if (cycle == EShopCycle::Monthly)
        return start.Year() == 9999 && start.Month() == 12 ? Engine::DateTime::MaxValue() : start.AddMonths(1);
    // The room left is compared before adding, since adding seven days first could run past the
    // largest date.
    return Engine::DateTime::MaxValue() - start < Engine::TimeSpan::FromDays(7) ? Engine::DateTime::MaxValue()
                                                                                : start.AddDays(7);
}

const SpecialShopPeriodicConfig* SpecialShopService::TryGetPeriodicConfig(std::int32_t periodicId) const
{
    for (const auto& row : _periodics)
        if (row.Id == periodicId)
            return &row;
    return nullptr;
}

// Returns the stored state for the current period, creating or resetting it when needed, and null
// only while no progress is loaded. Callers go through here before reading counts or the free
// claim, because this is where a new week or month is noticed; no timer does it.
PeriodicCycleState* SpecialShopService::EnsurePeriodicCycle(EShopCycle cycle)
{
    if (!_progress)
        return nullptr;
    const auto start = GetCurrentPeriodStart(cycle, Now());
    const auto key = FormatTimestamp(start);
    if (auto* state = _progress->FindPeriodicCycle(cycle))
    {
        const auto stored = TryParseTimestamp(state->PeriodKey);
        // The text is compared first, then the parsed time, so a key written in another format for
        // the same instant does not wipe the player's counts.
        if (state->PeriodKey == key || (stored && *stored == start))
            return state;
        state->ResetTo(key);
        Save();
        ApplyPeriodicFreeRedDot(cycle);
        return _progress->FindPeriodicCycle(cycle);
    }
    PeriodicCycleState state;
    state.Cycle = static_cast<std::int32_t>(cycle);
    state.PeriodKey = key;
    _progress->PeriodicCycles.push_back(std::move(state));
    Save();
    // Looked up again because the local state was moved into the list. The pointer refers to an
    // element of that list, so it should not be kept across a later addition.
    return _progress->FindPeriodicCycle(cycle);
}

bool SpecialShopService::HasPeriodicFreeProduct(EShopCycle cycle) const
{
    return std::any_of(_periodics.begin(), _periodics.end(),
                       [cycle](const SpecialShopPeriodicConfig& row) { return row.Cycle == cycle && row.IsFree; });
}

// Only reads the stored state and does not start a new period, so callers bring the cycle up to
// date first. The dot is lit while a free product exists and is still unclaimed.
void SpecialShopService::ApplyPeriodicFreeRedDot(EShopCycle cycle)
{
    const auto* state = _progress ? _progress->FindPeriodicCycle(cycle) : nullptr;
    const bool lit = state && !state->FreeClaimed && HasPeriodicFreeProduct(cycle);
    _redDotService.SetLeafValue(Contracts::RedDotPaths::SpecialShopPeriodicLeaf(static_cast<std::int32_t>(cycle)),
                                lit ? 1 : 0);
}

// Purchases left in the current period. With a limit of 3 and 2 bought it gives 1, and a count
// above the limit gives 0 instead of a negative number. An unknown product or a limit below 1 also
// gives 0.
std::int32_t SpecialShopService::GetPeriodicRemainingPurchases(std::int32_t periodicId)
{
    const auto* row = TryGetPeriodicConfig(periodicId);
    if (!row || row->PurchaseLimit < 1)
        return 0;
    const auto limit = row->PurchaseLimit;
    const auto* state = EnsurePeriodicCycle(row->Cycle);
    const auto bought = state ? state->GetPurchaseCount(periodicId) : 0;
    return std::max(0, limit - bought);
}

bool SpecialShopService::IsPeriodicFreeClaimed(EShopCycle cycle)
{
    const auto* state = EnsurePeriodicCycle(cycle);
    return state && state->FreeClaimed;
}

// Claims the free product of a cycle once per period. A second claim in the same period shows a
// toast and returns false.
bool SpecialShopService::ClaimPeriodicFree(EShopCycle cycle)
{
    auto* state = EnsurePeriodicCycle(cycle);
    if (!state)
        return false;
    if (state->FreeClaimed)
    {
        ShowToast(LocalizationKeys::ToastShopFreeItemClaimed);
        return false;
    }
    {
        // The inner scope closes the batch before the dot and the listeners are updated. The flag
        // is set ahead of the grant, so code that reacts to the rewards already sees the claim as
        // used.
        auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_writeBatchGate);
        state->FreeClaimed = true;
        Save();
        GrantPeriodicFreeRewards(cycle);
    }
    ApplyPeriodicFreeRedDot(cycle);
    RaiseProductsUpdated();
    return true;
}

void SpecialShopService::GrantPeriodicFreeRewards(EShopCycle cycle)
{
    const auto free = std::find_if(_periodics.begin(), _periodics.end(),
                                   [cycle](const auto& row) { return row.Cycle == cycle && row.IsFree; });
    // A row with id 0 is treated as no product, so reward rows whose PeriodicId is 0 are not
    // handed out.
    if (free == _periodics.end() || free->Id == 0)
        return;
    RewardAmounts totals;
    for (const auto& reward : _periodicRewards)
        if (reward.PeriodicId == free->Id && reward.RewardType != StageRewardType::None && reward.Amount > 0)
            totals[reward.RewardType] += reward.Amount;
    if (!totals.empty())
        _rewardGranter.GrantAll(totals);
}

void SpecialShopService::RefreshPeriodicFreeRedDots()
{
    if (!_progress)
        return;
    for (const auto cycle : {EShopCycle::Weekly, EShopCycle::Monthly})
    {
        // The state must exist and belong to the current period first, or the dot would be set
        // from last period's claim.
        EnsurePeriodicCycle(cycle);
        ApplyPeriodicFreeRedDot(cycle);
    }
}

// Time until the next reset, such as six hours at 18:00 UTC on a Sunday for the weekly cycle. It
// falls to zero rather than below it.
Engine::TimeSpan SpecialShopService::GetPeriodicTimeLeft(EShopCycle cycle) const
{
    const auto now = Now();
    const auto next = GetNextPeriodStart(cycle, now);
    return next > now ? next - now : Engine::TimeSpan::Zero();
}

// Runs the store purchase but does not count it. The count goes up in MarkPeriodicPurchased, which
// the purchase handler calls after granting the rewards.
Engine::Task<bool> SpecialShopService::PurchasePeriodicAsync(std::int32_t periodicId)
{
    const auto* row = TryGetPeriodicConfig(periodicId);
    if (!row)
        co_return false;
    // A limit below 1 means no cap here, so the remaining count, which is 0 for such a row, is not
    // consulted.
    if (row->PurchaseLimit >= 1 && GetPeriodicRemainingPurchases(periodicId) < 1)
    {
        ShowToast(LocalizationKeys::ToastShopAlreadyPurchased);
        co_return false;
    }
    // Copied into the coroutine so that the id stays valid while the purchase is awaited.
    const std::string productId = row->ProductId;
    const auto result = co_await StorePurchase::BuyAsync(&_iapService, productId, &_toastService, &_localization);
    if (!result.IsSuccess())
        co_return false;
    RaiseProductsUpdated();
    co_return true;
}

bool SpecialShopService::MarkPeriodicPurchased(const std::string& productId)
{
    if (productId.empty())
        return false;
    const auto row = std::find_if(_periodics.begin(), _periodics.end(),
                                  [&](const auto& periodic) { return periodic.ProductId == productId; });
    if (row == _periodics.end())
        return false;
    auto* state = EnsurePeriodicCycle(row->Cycle);
    if (!state)
        return false;
    // Counted against the period current at this moment, so a purchase begun before a reset and
    // reported after it uses up the new period's limit.
    state->AddPurchase(row->Id);
    Save();
    RaiseProductsUpdated();
    return true;
}

} // namespace Quellmark::Shop
