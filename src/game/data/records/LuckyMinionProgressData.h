#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {

// One event quest's count.
struct LuckyMinionQuestEntry
{
    static constexpr std::string_view TypeName = "LuckyMinionQuestEntry";
    std::int32_t QuestId = 0;
    std::int32_t Progress = 0;
    bool Claimed = false;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("QuestId", QuestId);
        v("Progress", Progress);
        v("Claimed", Claimed);
    }
};

// The ticket-shop purchases of one package.
struct LuckyMinionPurchaseEntry
{
    static constexpr std::string_view TypeName = "LuckyMinionPurchaseEntry";
    std::int32_t PackageId = 0;
    // Bought today.
    std::int32_t DailyCount = 0;
    // Bought this season.
    std::int32_t SeasonCount = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("PackageId", PackageId);
        v("DailyCount", DailyCount);
        v("SeasonCount", SeasonCount);
    }
};

// A win drawn by a spin and not yet known to have reached the server's list: saved with the spin, sent once
// the spin is on the server, and dropped when the server has answered it.
struct LuckyMinionPendingRecord
{
    static constexpr std::string_view TypeName = "LuckyMinionPendingRecord";
    // Made when the win was drawn; the server keeps a win of one id once.
    std::string RecordId;
    std::int32_t SeasonNumber = 0;
    std::string ItemId;
    std::int32_t ItemCount = 0;
    std::int32_t SelectCount = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("RecordId", RecordId);
        v("SeasonNumber", SeasonNumber);
        v("ItemId", ItemId);
        v("ItemCount", ItemCount);
        v("SelectCount", SelectCount);
    }
};

// The Lucky Minion event's season state.
struct LuckyMinionProgressData
{
    static constexpr std::string_view TypeName = "LuckyMinionProgressData";
    // The event season the record belongs to.
    std::int32_t SeasonNumber = 0;
    // Spin tickets held.
    std::int32_t Tickets = 0;
    // The milestone track.
    std::int32_t SeasonTotalSpins = 0;
    // Spins counted toward the guaranteed reward.
    std::int32_t GuaranteedProgress = 0;
    std::int32_t SpinsSinceLastJackpot = 0;
    // Over every season.
    std::int64_t LifetimeTotalSpins = 0;
    std::vector<std::int32_t> ClaimedProgressRewardIds;
    std::vector<LuckyMinionQuestEntry> QuestProgress;
    // "yyyy-MM-dd" of the last quest reset.
    std::string DailyResetDateUtc;
    std::vector<LuckyMinionPurchaseEntry> Purchases;
    // "yyyy-MM-dd" of the last ticket-shop reset.
    std::string ShopDailyResetDateUtc;
    // The last season whose event tutorial was shown.
    std::int32_t TutorialSeenSeason = 0;
    std::vector<LuckyMinionPendingRecord> PendingRecords;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("SeasonNumber", SeasonNumber);
        v("Tickets", Tickets);
        v("SeasonTotalSpins", SeasonTotalSpins);
        v("GuaranteedProgress", GuaranteedProgress);
        v("SpinsSinceLastJackpot", SpinsSinceLastJackpot);
        v("LifetimeTotalSpins", LifetimeTotalSpins);
        v("ClaimedProgressRewardIds", ClaimedProgressRewardIds);
        v("QuestProgress", QuestProgress);
        v("DailyResetDateUtc", DailyResetDateUtc);
        v("Purchases", Purchases);
        v("ShopDailyResetDateUtc", ShopDailyResetDateUtc);
        v("TutorialSeenSeason", TutorialSeenSeason);
        v("PendingRecords", PendingRecords);
    }
};

} // namespace Quellmark
