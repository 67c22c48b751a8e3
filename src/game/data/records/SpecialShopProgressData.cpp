/*
 * Queries and edits the special shop's record in memory by linear search through its vectors. The
 * id lists work as sets, since the additions made here go through one append-if-absent helper.
 * Purchases of periodic items are counted inside a cycle's state, which a caller reaches through
 * FindPeriodicCycle. No period key is compared here, so the caller has to call ResetTo when a new
 * period starts, before it reads or adds counts.
 */
#include "game/data/records/SpecialShopProgressData.h"

#include <algorithm>

namespace Quellmark {

namespace {

template <typename List, typename Value>
bool Contains(const List& list, const Value& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

template <typename List, typename Value>
bool AppendIfAbsent(List& list, const Value& value)
{
    if (Contains(list, value))
        return false;
    // emplace_back rather than push_back, because a std::string is built from a string_view only
    // by an explicit conversion.
    list.emplace_back(value);
    return true;
}

} // namespace

std::int32_t PeriodicCycleState::GetPurchaseCount(std::int32_t periodicId) const
{
    for (const PeriodicPurchaseCount& purchase : Purchases)
        if (purchase.PeriodicId == periodicId)
            return purchase.Count;
    return 0;
}

// The first purchase of item 7 appends {7, 1} and the next makes it {7, 2}. No purchase limit is
// checked.
void PeriodicCycleState::AddPurchase(std::int32_t periodicId)
{
    for (PeriodicPurchaseCount& purchase : Purchases)
        if (purchase.PeriodicId == periodicId)
        {
            ++purchase.Count;
            return;
        }
    Purchases.push_back({periodicId, 1});
}

void PeriodicCycleState::ResetTo(std::string periodKey)
{
    // Cycle stays as it is, so FindPeriodicCycle still finds the entry after the reset.
    PeriodKey = std::move(periodKey);
    FreeClaimed = false;
    Purchases.clear();
}

// The pointer leads into the vector, so adding or removing cycles can leave it dangling.
PeriodicCycleState* SpecialShopProgressData::FindPeriodicCycle(EShopCycle cycle)
{
    for (PeriodicCycleState& state : PeriodicCycles)
        if (state.Cycle == static_cast<std::int32_t>(cycle))
            return &state;
    return nullptr;
}

bool SpecialShopProgressData::IsPurchased(std::string_view productId) const
{
    return !productId.empty() && Contains(PurchasedProductIds, productId);
}

void SpecialShopProgressData::MarkPurchased(std::string_view productId)
{
    if (!productId.empty())
        AppendIfAbsent(PurchasedProductIds, productId);
}

void SpecialShopProgressData::MarkReachPackageSeen(std::int32_t packageId)
{
    AppendIfAbsent(SeenUnlockedReachPackageIds, packageId);
}

bool SpecialShopProgressData::IsReachPackageUnseen(std::int32_t packageId) const
{
    return !Contains(SeenUnlockedReachPackageIds, packageId);
}

bool SpecialShopProgressData::AddPendingUnitGrowth(std::int32_t unitConfigId)
{
    return AppendIfAbsent(PendingUnitGrowthUnitIds, unitConfigId);
}

bool SpecialShopProgressData::RemovePendingUnitGrowth(std::int32_t unitConfigId)
{
    auto found = std::find(PendingUnitGrowthUnitIds.begin(), PendingUnitGrowthUnitIds.end(), unitConfigId);
    if (found == PendingUnitGrowthUnitIds.end())
        return false;
    // Erasing one match is enough, as AddPendingUnitGrowth does not store an id twice.
    PendingUnitGrowthUnitIds.erase(found);
    return true;
}

bool SpecialShopProgressData::AddPendingReachForcedPackage(std::int32_t packageId)
{
    return AppendIfAbsent(PendingReachForcedPackageIds, packageId);
}

bool SpecialShopProgressData::AddChainPendingLobbyRoll(std::string_view productId)
{
    return !productId.empty() && AppendIfAbsent(ChainPendingLobbyRollProductIds, productId);
}

bool SpecialShopProgressData::AddPendingLobbyTimedForced(std::string_view productId)
{
    return !productId.empty() && AppendIfAbsent(PendingLobbyTimedForcedProductIds, productId);
}

} // namespace Quellmark
