/*
 * Searches and updates the purchase lists of both package kinds in memory. Each write first runs
 * the matching lookup, so repeating a claim or a purchase adds no second entry.
 */
#include "game/data/records/PackageRecords.h"

#include <algorithm>

namespace Quellmark {

bool BeginnerPackagePurchaseRecord::IsDayClaimed(std::int32_t day) const
{
    return std::find(ClaimedDays.begin(), ClaimedDays.end(), day) != ClaimedDays.end();
}

void BeginnerPackagePurchaseRecord::ClaimDay(std::int32_t day)
{
    if (!IsDayClaimed(day))
        ClaimedDays.push_back(day);
}

BeginnerPackagePurchaseRecord* BeginnerPackageProgressData::GetRecord(std::int32_t packageId)
{
    // The result points into Purchases, so a later append through AddOrUpdate can leave it
    // dangling.
    for (BeginnerPackagePurchaseRecord& purchase : Purchases)
        if (purchase.PackageId == packageId)
            return &purchase;
    return nullptr;
}

bool BeginnerPackageProgressData::IsPurchased(std::int32_t packageId) const
{
    return std::any_of(Purchases.begin(), Purchases.end(), [packageId](const BeginnerPackagePurchaseRecord& purchase) {
        return purchase.PackageId == packageId;
    });
}

void BeginnerPackageProgressData::AddOrUpdate(BeginnerPackagePurchaseRecord record)
{
    // The whole record is replaced, ClaimedDays included: days 1 and 2 claimed before are lost if
    // the new record lacks them.
    if (BeginnerPackagePurchaseRecord* existing = GetRecord(record.PackageId))
        *existing = std::move(record);
    else
        Purchases.push_back(std::move(record));
}

bool GemPackageProgressData::IsFirstPurchaseAvailable(std::string_view productId) const
{
    return !productId.empty() &&
           std::find(PurchasedProductIds.begin(), PurchasedProductIds.end(), productId) == PurchasedProductIds.end();
}

void GemPackageProgressData::MarkPurchased(std::string_view productId)
{
    // This check also refuses an empty id, so neither that nor a repeat is stored.
    if (IsFirstPurchaseAvailable(productId))
        PurchasedProductIds.emplace_back(productId);
}

} // namespace Quellmark
