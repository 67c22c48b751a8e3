#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The save records of the beginner and gem packages.

namespace Quellmark {

// One bought beginner package and the package days whose rewards were claimed.
struct BeginnerPackagePurchaseRecord
{
    static constexpr std::string_view TypeName = "BeginnerPackagePurchaseRecord";
    std::int32_t PackageId = 0;
    std::string ProductId;
    // An instant.
    std::string PurchaseUtc;
    std::vector<std::int32_t> ClaimedDays;

    bool IsDayClaimed(std::int32_t day) const;
    void ClaimDay(std::int32_t day);

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("PackageId", PackageId);
        v("ProductId", ProductId);
        v("PurchaseUtc", PurchaseUtc);
        v("ClaimedDays", ClaimedDays);
    }
};

// The beginner packages bought. Its helpers change the record in place; the owner saves it.
struct BeginnerPackageProgressData
{
    static constexpr std::string_view TypeName = "BeginnerPackageProgressData";
    // Stored as 0; nothing reads it.
    std::int32_t SchemaVersion = 0;
    std::vector<BeginnerPackagePurchaseRecord> Purchases;

    // The first purchase of that package, or none.
    BeginnerPackagePurchaseRecord* GetRecord(std::int32_t packageId);
    bool IsPurchased(std::int32_t packageId) const;
    // Replaces the purchase of the same package in place, else appends it.
    void AddOrUpdate(BeginnerPackagePurchaseRecord record);

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("SchemaVersion", SchemaVersion);
        v("Purchases", Purchases);
    }
};

// The gem packages whose first-purchase bonus was used.
struct GemPackageProgressData
{
    static constexpr std::string_view TypeName = "GemPackageProgressData";
    std::vector<std::string> PurchasedProductIds;

    // An empty id has no bonus.
    bool IsFirstPurchaseAvailable(std::string_view productId) const;
    void MarkPurchased(std::string_view productId);

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("PurchasedProductIds", PurchasedProductIds);
    }
};

} // namespace Quellmark
