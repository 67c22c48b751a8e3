#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The save records of purchases, memberships and rewarded ads.

namespace Quellmark {

// Whether any purchase was completed and the first-purchase reward taken.
struct FirstPurchaseProgressData
{
    static constexpr std::string_view TypeName = "FirstPurchaseProgressData";
    // Stored as 0; nothing reads it.
    std::int32_t SchemaVersion = 0;
    bool HasMadeFirstPurchase = false;
    bool IsClaimed = false;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("SchemaVersion", SchemaVersion);
        v("HasMadeFirstPurchase", HasMadeFirstPurchase);
        v("IsClaimed", IsClaimed);
    }
};

// The daily rewards claimed for one membership.
struct MembershipDailyClaimRecord
{
    static constexpr std::string_view TypeName = "MembershipDailyClaimRecord";
    std::int32_t MembershipId = 0;
    // "yyyy-MM-dd"; empty for never.
    std::string LastClaimUtcDate;
    std::int32_t ClaimCount = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("MembershipId", MembershipId);
        v("LastClaimUtcDate", LastClaimUtcDate);
        v("ClaimCount", ClaimCount);
    }
};

// The membership products bought and their daily claims.
struct MembershipProgressData
{
    static constexpr std::string_view TypeName = "MembershipProgressData";
    // Stored as 0; nothing reads it.
    std::int32_t SchemaVersion = 0;
    std::vector<std::string> PurchasedProductIds;
    std::vector<MembershipDailyClaimRecord> DailyClaims;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("SchemaVersion", SchemaVersion);
        v("PurchasedProductIds", PurchasedProductIds);
        v("DailyClaims", DailyClaims);
    }
};

// One membership in force.
struct ActiveMembershipData
{
    static constexpr std::string_view TypeName = "ActiveMembershipData";
    // The entitlement that the membership's product config names.
    std::string EntitlementKey;
    std::string ProductId;
    // An instant.
    std::string GrantedAtUtc;
    // An instant; empty for a membership without end.
    std::string ExpireAtUtc;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("EntitlementKey", EntitlementKey);
        v("ProductId", ProductId);
        v("GrantedAtUtc", GrantedAtUtc);
        v("ExpireAtUtc", ExpireAtUtc);
    }
};

// The memberships in force.
struct EntitlementData
{
    static constexpr std::string_view TypeName = "EntitlementData";
    std::vector<ActiveMembershipData> ActiveMemberships;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("ActiveMemberships", ActiveMemberships);
    }
};

// One granted store purchase. The transaction id keeps a product from being granted twice. Its
// members keep their lower-case names everywhere.
struct PurchaseRecord
{
    static constexpr std::string_view TypeName = "PurchaseRecord";
    std::string TransactionId;
    std::string ProductId;
    // Milliseconds since 1970-01-01 UTC.
    std::int64_t GrantedAtUnix = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("transactionId", TransactionId);
        v("productId", ProductId);
        v("grantedAtUnix", GrantedAtUnix);
    }
};

// The store purchases granted so far.
struct PurchaseHistoryData
{
    static constexpr std::string_view TypeName = "PurchaseHistoryData";
    std::vector<PurchaseRecord> Records;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("records", Records);
    }
};

// The ad speed boost's daily activation and the running boost.
struct AdSpeedBoostData
{
    static constexpr std::string_view TypeName = "AdSpeedBoostData";
    // "yyyy-MM-dd" of the last activation.
    std::string LastActivatedDate;
    // Start of the running boost, an instant; emptied when it ends.
    std::string ActivatedAtUtc;
    // A boost expired and the membership popup that follows waits to be shown.
    bool PendingMembershipPopup = false;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("LastActivatedDate", LastActivatedDate);
        v("ActivatedAtUtc", ActivatedAtUtc);
        v("PendingMembershipPopup", PendingMembershipPopup);
    }
};

// The ad-doubled game-over rewards taken on one UTC date.
struct GameOverAdRewardData
{
    static constexpr std::string_view TypeName = "GameOverAdRewardData";
    // "yyyy-MM-dd".
    std::string LastResetDate;
    std::int32_t DailyClaimCount = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("LastResetDate", LastResetDate);
        v("DailyClaimCount", DailyClaimCount);
    }
};

} // namespace Quellmark
