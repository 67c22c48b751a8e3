#pragma once

#include "game/data/types/ShopCycle.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {

// How many of one periodic item were bought this period.
struct PeriodicPurchaseCount
{
    static constexpr std::string_view TypeName = "PeriodicPurchaseCount";
    std::int32_t PeriodicId = 0;
    std::int32_t Count = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("PeriodicId", PeriodicId);
        v("Count", Count);
    }
};

// The state of one periodic cycle of the special shop (Cycle holds an EShopCycle value: weekly
// or monthly) in its current period.
struct PeriodicCycleState
{
    static constexpr std::string_view TypeName = "PeriodicCycleState";
    std::int32_t Cycle = 0;
    // The period's start as an instant: Monday 00:00 UTC, or the first of the month.
    std::string PeriodKey;
    // The period's free item was taken.
    bool FreeClaimed = false;
    std::vector<PeriodicPurchaseCount> Purchases;

    std::int32_t GetPurchaseCount(std::int32_t periodicId) const;
    // Counts one more of the item this period.
    void AddPurchase(std::int32_t periodicId);
    // Starts the period with that key: nothing claimed, nothing bought.
    void ResetTo(std::string periodKey);

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Cycle", Cycle);
        v("PeriodKey", PeriodKey);
        v("FreeClaimed", FreeClaimed);
        v("Purchases", Purchases);
    }
};

// One time-limited offer on sale.
struct TimedPackageInstance
{
    static constexpr std::string_view TypeName = "TimedPackageInstance";
    // Unique id of this offer.
    std::string InstanceId;
    std::string ProductId;
    // End of the offer, an instant.
    std::string ExpiresUtc;
    // The unit whose event triggered it, 0 for none.
    std::int32_t TriggerUnitConfigId = 0;
    std::int32_t RemainingPurchaseCount = 1;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("InstanceId", InstanceId);
        v("ProductId", ProductId);
        v("ExpiresUtc", ExpiresUtc);
        v("TriggerUnitConfigId", TriggerUnitConfigId);
        v("RemainingPurchaseCount", RemainingPurchaseCount);
    }
};

// The special shop's offers and the triggers that arm them. Its small helpers change the record in
// place; the owner saves it afterwards.
struct SpecialShopProgressData
{
    static constexpr std::string_view TypeName = "SpecialShopProgressData";
    // One-time products bought.
    std::vector<std::string> PurchasedProductIds;
    // One entry per periodic cycle.
    std::vector<PeriodicCycleState> PeriodicCycles;
    std::vector<std::int32_t> SeenUnlockedReachPackageIds;
    // On sale now.
    std::vector<TimedPackageInstance> ActiveTimedPackages;
    // Units whose growth offer waits to be shown.
    std::vector<std::int32_t> PendingUnitGrowthUnitIds;
    // Timed offers that the lobby must push as a popup.
    std::vector<std::string> PendingLobbyTimedForcedProductIds;
    // Reach packages that the lobby must push.
    std::vector<std::int32_t> PendingReachForcedPackageIds;
    // Earliest next trigger, an instant, as are the other NextTrigger times.
    std::string GoldPackageNextTriggerUtc;
    // A daily-shop refresh armed a roll at the next lobby visit.
    bool GoldPackageRefreshPendingLobbyRoll = false;
    // A gold spend armed a roll at the next lobby visit.
    bool GoldPackageSpendPendingLobbyRoll = false;
    // Chain offers armed for a roll at the next lobby visit.
    std::vector<std::string> ChainPendingLobbyRollProductIds;
    std::string SkillKeyPackageNextTriggerUtc;
    std::string ReinforceStonePackageNextTriggerUtc;
    std::string ResonanceStonePackageNextTriggerUtc;
    // The first spend was already used as a trigger.
    bool ResonanceStonePackageFirstSpendConsumed = false;
    bool ResonanceStonePackageSpendPendingLobbyRoll = false;
    std::string TraitSsPackageNextTriggerUtc;
    bool SkillKeyPackagePendingLobbyUnlock = false;
    // The unit-unlock offer has triggered.
    bool UnlockTriggerPackageTriggered = false;
    bool UnlockTriggerPackageReminderShown = false;
    // Normal runs in a row that beat the best wave by 2 or fewer.
    std::int32_t ConsecutiveFailedRunCount = 0;

    // The first entry of that cycle, or none.
    PeriodicCycleState* FindPeriodicCycle(EShopCycle cycle);
    // An empty id is never bought.
    bool IsPurchased(std::string_view productId) const;
    void MarkPurchased(std::string_view productId);
    void MarkReachPackageSeen(std::int32_t packageId);
    bool IsReachPackageUnseen(std::int32_t packageId) const;
    // The Add helpers append an id that is not there yet, never an empty product id, and tell
    // whether they did.
    bool AddPendingUnitGrowth(std::int32_t unitConfigId);
    bool RemovePendingUnitGrowth(std::int32_t unitConfigId);
    bool AddPendingReachForcedPackage(std::int32_t packageId);
    bool AddChainPendingLobbyRoll(std::string_view productId);
    bool AddPendingLobbyTimedForced(std::string_view productId);

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("PurchasedProductIds", PurchasedProductIds);
        v("PeriodicCycles", PeriodicCycles);
        v("SeenUnlockedReachPackageIds", SeenUnlockedReachPackageIds);
        v("ActiveTimedPackages", ActiveTimedPackages);
        v("PendingUnitGrowthUnitIds", PendingUnitGrowthUnitIds);
        v("PendingLobbyTimedForcedProductIds", PendingLobbyTimedForcedProductIds);
        v("PendingReachForcedPackageIds", PendingReachForcedPackageIds);
        v("GoldPackageNextTriggerUtc", GoldPackageNextTriggerUtc);
        v("GoldPackageRefreshPendingLobbyRoll", GoldPackageRefreshPendingLobbyRoll);
        v("GoldPackageSpendPendingLobbyRoll", GoldPackageSpendPendingLobbyRoll);
        v("ChainPendingLobbyRollProductIds", ChainPendingLobbyRollProductIds);
        v("SkillKeyPackageNextTriggerUtc", SkillKeyPackageNextTriggerUtc);
        v("ReinforceStonePackageNextTriggerUtc", ReinforceStonePackageNextTriggerUtc);
        v("ResonanceStonePackageNextTriggerUtc", ResonanceStonePackageNextTriggerUtc);
        v("ResonanceStonePackageFirstSpendConsumed", ResonanceStonePackageFirstSpendConsumed);
        v("ResonanceStonePackageSpendPendingLobbyRoll", ResonanceStonePackageSpendPendingLobbyRoll);
        v("TraitSsPackageNextTriggerUtc", TraitSsPackageNextTriggerUtc);
        v("SkillKeyPackagePendingLobbyUnlock", SkillKeyPackagePendingLobbyUnlock);
        v("UnlockTriggerPackageTriggered", UnlockTriggerPackageTriggered);
        v("UnlockTriggerPackageReminderShown", UnlockTriggerPackageReminderShown);
        v("ConsecutiveFailedRunCount", ConsecutiveFailedRunCount);
    }
};

} // namespace Quellmark
