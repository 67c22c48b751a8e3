#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The save records of the lobby shop, its gachas and the event shop.

namespace Quellmark {

// A coupon use that went out and whose answer has not been taken: the code and the device's id of the
// use, under which the server answers the same use again as it did the first time.
struct PendingCouponUse
{
    static constexpr std::string_view TypeName = "PendingCouponUse";
    std::string Code;
    std::string UseId;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Code", Code);
        v("UseId", UseId);
    }
};

// The lobby shop's daily state and the relic gacha's free draw.
struct ShopProgressData
{
    static constexpr std::string_view TypeName = "ShopProgressData";
    // "yyyy-MM-dd" of the last daily reset.
    std::string LastDailyResetDate;
    // Today's daily-shop items, as pool config ids in display order.
    std::vector<std::int32_t> DisplayedItemIds;
    // Display index to bought today.
    tsl::ordered_map<std::int32_t, bool> PurchasedItems;
    std::int32_t AdRefreshCount = 0;
    std::int32_t GoldRefreshCount = 0;
    bool FreeItemClaimed = false;
    std::int32_t AdDiamondClaimCount = 0;
    // "yyyy-MM-dd" of the relic gacha's free-draw state.
    std::string LastFreeGachaDate;
    bool FreeGachaUsedToday = false;
    // Draws made in total.
    std::int32_t RelicGachaCount = 0;
    // The coupon use that is stored before it goes out and dropped in the write that grants what it
    // gave; none in a save from before it was kept.
    std::optional<PendingCouponUse> PendingCoupon;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("LastDailyResetDate", LastDailyResetDate);
        v("DisplayedItemIds", DisplayedItemIds);
        v("PurchasedItems", PurchasedItems);
        v("AdRefreshCount", AdRefreshCount);
        v("GoldRefreshCount", GoldRefreshCount);
        v("FreeItemClaimed", FreeItemClaimed);
        v("AdDiamondClaimCount", AdDiamondClaimCount);
        v("LastFreeGachaDate", LastFreeGachaDate);
        v("FreeGachaUsedToday", FreeGachaUsedToday);
        v("RelicGachaCount", RelicGachaCount);
        v("PendingCoupon", PendingCoupon);
    }
};

// The skill gacha's pity state: per grade, draws since the last skill of that grade and skills of
// that grade obtained so far.
struct SkillGachaPityData
{
    static constexpr std::string_view TypeName = "SkillGachaPityData";
    std::int32_t Grade4PityCount = 0;
    std::int32_t Grade4AcquiredCount = 0;
    std::int32_t Grade5PityCount = 0;
    std::int32_t Grade5AcquiredCount = 0;
    std::int32_t Grade6PityCount = 0;
    std::int32_t Grade6AcquiredCount = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Grade4PityCount", Grade4PityCount);
        v("Grade4AcquiredCount", Grade4AcquiredCount);
        v("Grade5PityCount", Grade5PityCount);
        v("Grade5AcquiredCount", Grade5AcquiredCount);
        v("Grade6PityCount", Grade6PityCount);
        v("Grade6AcquiredCount", Grade6AcquiredCount);
    }
};

// The event shop's purchase counts and the day and season they belong to.
struct EventShopProgressData
{
    static constexpr std::string_view TypeName = "EventShopProgressData";
    // Item id to count bought.
    tsl::ordered_map<std::int32_t, std::int32_t> PurchasedCounts;
    // "yyyy-MM-dd".
    std::string LastDailyResetDate;
    // The "yyyy-MM" month whose season counts are held.
    std::string LastSeasonId;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("PurchasedCounts", PurchasedCounts);
        v("LastDailyResetDate", LastDailyResetDate);
        v("LastSeasonId", LastSeasonId);
    }
};

} // namespace Quellmark
