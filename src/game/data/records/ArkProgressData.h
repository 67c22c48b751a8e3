#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The Ark season's save record and its entries. Fields ending in UtcBinary hold packed date-times,
// 0 for never.

namespace Quellmark::Data::Ark {

// The unit in one deck slot.
struct ArkUnitSlotEntry
{
    static constexpr std::string_view TypeName = "ArkUnitSlotEntry";
    std::int32_t SlotIndex = 0;
    std::int32_t UnitId = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("SlotIndex", SlotIndex);
        v("UnitId", UnitId);
    }
};

// The rank of one unit.
struct ArkUnitRankEntry
{
    static constexpr std::string_view TypeName = "ArkUnitRankEntry";
    std::int32_t UnitId = 0;
    std::int32_t Rank = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("UnitId", UnitId);
        v("Rank", Rank);
    }
};

// How many of one card are held.
struct ArkCardOwnedEntry
{
    static constexpr std::string_view TypeName = "ArkCardOwnedEntry";
    std::int32_t CardId = 0;
    std::int32_t Count = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("CardId", CardId);
        v("Count", Count);
    }
};

// The card in one slot of a unit's rank row.
struct ArkCardSlotEntry
{
    static constexpr std::string_view TypeName = "ArkCardSlotEntry";
    // The rank row of the slot.
    std::int32_t Rank = 0;
    std::int32_t SlotIndex = 0;
    std::int32_t CardId = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Rank", Rank);
        v("SlotIndex", SlotIndex);
        v("CardId", CardId);
    }
};

// A unit's unlocked rank level and card slots.
struct ArkUnitConfigurationEntry
{
    static constexpr std::string_view TypeName = "ArkUnitConfigurationEntry";
    std::int32_t UnitId = 0;
    std::int32_t UnlockedRankLevel = 1;
    std::vector<ArkCardSlotEntry> CardSlots;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("UnitId", UnitId);
        v("UnlockedRankLevel", UnlockedRankLevel);
        v("CardSlots", CardSlots);
    }
};

// An Ark shop item bought, with the stock left of a recharging item.
struct ArkShopPurchaseEntry
{
    static constexpr std::string_view TypeName = "ArkShopPurchaseEntry";
    std::int32_t ItemId = 0;
    std::int32_t PurchaseCount = 0;
    std::int64_t LastPurchaseUtcBinary = 0;
    std::int32_t CurrentStock = 0;
    // When the stock was last recharged.
    std::int64_t LastChargeUtcBinary = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("ItemId", ItemId);
        v("PurchaseCount", PurchaseCount);
        v("LastPurchaseUtcBinary", LastPurchaseUtcBinary);
        v("CurrentStock", CurrentStock);
        v("LastChargeUtcBinary", LastChargeUtcBinary);
    }
};

// How many of one exchange item were bought.
struct ArkEventShopPurchaseEntry
{
    static constexpr std::string_view TypeName = "ArkEventShopPurchaseEntry";
    std::int32_t ItemId = 0;
    std::int32_t PurchaseCount = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("ItemId", ItemId);
        v("PurchaseCount", PurchaseCount);
    }
};

// One candidate of a drawn gacha result: a module, else a card.
struct ArkPendingGachaEntry
{
    static constexpr std::string_view TypeName = "ArkPendingGachaEntry";
    bool IsModule = false;
    std::int32_t Id = 0;

    bool operator==(const ArkPendingGachaEntry&) const = default;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("IsModule", IsModule);
        v("Id", Id);
    }
};

// Everything the Ark season keeps, the four Ark currencies included. LastSeasonStartDate, an
// instant, is also the season's id.
// A previous season's claim sent to the server and not paid yet: kept before the reset goes out and
// dropped in the same write as what it pays, so that a claim whose answer is lost, or a game killed
// meanwhile, pays the season once at the claim's retry or the next entry, though the server no longer
// offers that season's board.
struct ArkPendingSeasonClaim
{
    static constexpr std::string_view TypeName = "ArkPendingSeasonClaim";
    // The claimed season's start as the entry named it; empty when the server offered no board.
    std::string SeasonStartTime;
    // Its end, the base of a timed ranking frame.
    std::string SeasonEndTime;
    // The final rank it pays for, 0 for none, and its best stage; both 0: no claim waits.
    std::int32_t Rank = 0;
    std::int32_t Stage = 0;
    // The device's season when the claim was sent.
    std::string ClaimedInSeason;
    // The claim's own id, sent with each of its resets; a claim kept before it had one gets one when it
    // goes out again.
    std::string OpId;

    bool Waits() const { return Rank > 0 || Stage > 0; }

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("SeasonStartTime", SeasonStartTime);
        v("SeasonEndTime", SeasonEndTime);
        v("Rank", Rank);
        v("Stage", Stage);
        v("ClaimedInSeason", ClaimedInSeason);
        v("OpId", OpId);
    }
};

// A season's best stage whose clear the server has not yet answered: kept in the write of the clear, sent
// again by the next entry of the same season under its id, and dropped by the answer or the season's reset,
// so that a lost report does not leave the season's board, which ranks the season's reward, without it.
struct ArkPendingClear
{
    static constexpr std::string_view TypeName = "ArkPendingClear";
    // The stage's config id; 0: no clear waits.
    std::int32_t StageId = 0;
    // The season of the clear, as the device's `LastSeasonStartDate` named it.
    std::string Season;
    std::string OpId;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("StageId", StageId);
        v("Season", Season);
        v("OpId", OpId);
    }
};

struct ArkProgressData
{
    static constexpr std::string_view TypeName = "ArkProgressData";
    std::string LastSeasonStartDate;
    // The previous season's reward waits to be claimed.
    bool HasPendingSeasonReward = false;
    bool HasEnteredLobbyThisSeason = false;
    // In this season.
    std::int32_t MaxClearedStage = 0;
    std::int32_t PrevSeasonMaxClearedStage = 0;
    // Ever.
    std::int32_t HighestClearedStage = 0;
    // As the stage-skip package reads it.
    std::int32_t PrevSeasonHighestClearedStage = 0;
    bool IsAutoProgressEnabled = false;
    std::int32_t ArkGold = 0;
    std::int32_t ArkGem = 0;
    std::int32_t ArkRareKey = 0;
    std::int32_t ArkEpicKey = 0;
    std::int32_t AtkLevel = 0;
    std::int32_t AtkPremiumLevel = 0;
    std::int32_t HpLevel = 0;
    std::int32_t HpPremiumLevel = 0;
    // Deck slot indexes.
    std::vector<std::int32_t> UnlockedUnitSlots;
    std::vector<ArkUnitSlotEntry> EquippedUnits;
    std::vector<ArkUnitRankEntry> UnitRanks;
    std::vector<ArkCardOwnedEntry> OwnedCards;
    std::vector<ArkUnitConfigurationEntry> UnitConfigurations;
    std::vector<std::int32_t> OwnedModules;
    std::vector<std::int32_t> ActiveModules;
    std::vector<ArkShopPurchaseEntry> ShopPurchases;
    // Bought today.
    std::vector<ArkEventShopPurchaseEntry> EventShopDailyPurchases;
    // Bought this season.
    std::vector<ArkEventShopPurchaseEntry> EventShopSeasonPurchases;
    // When patrol time was last accounted.
    std::int64_t LastPatrolCheckUtcBinary = 0;
    // The patrol timer has been started this season.
    bool IsPatrolInitialized = false;
    std::int32_t FastPatrolCharges = 0;
    std::int64_t LastFastPatrolChargeUtcBinary = 0;
    std::int32_t NormalGachaRefreshCount = 0;
    std::int32_t SpecialGachaRefreshCount = 0;
    // A drawn result waits for the player's pick.
    bool HasPendingGacha = false;
    std::vector<ArkPendingGachaEntry> PendingGachaResults;
    std::int64_t PendingGachaUtcBinary = 0;
    std::int32_t PendingGachaId = 0;
    // The pending pick was started from the Ark lobby and returns there.
    bool PendingGachaReturnToLobby = false;
    // Units whose new cards were not yet seen.
    std::vector<std::int32_t> NewCardUnitIds;
    std::vector<std::int32_t> NewModuleIds;
    // This season.
    bool HasPurchasedSkipPackage = false;
    // 0 while the paid pass track is locked.
    std::int64_t PaidPassUnlockUtcBinary = 0;
    std::string LastModulePackagePurchaseSeasonId;
    // The season whose pass reset was applied.
    std::string PassResetSeasonId;
    std::int64_t LastModulePackagePurchaseUtcBinary = 0;
    // Offered by a bought module package and not yet picked.
    std::vector<std::int32_t> PendingModulePackageSelection;
    std::vector<std::int32_t> LastModulePackagePurchasedModuleIds;
    ArkPendingSeasonClaim PendingSeasonClaim;
    ArkPendingClear PendingClear;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("LastSeasonStartDate", LastSeasonStartDate);
        v("HasPendingSeasonReward", HasPendingSeasonReward);
        v("HasEnteredLobbyThisSeason", HasEnteredLobbyThisSeason);
        v("MaxClearedStage", MaxClearedStage);
        v("PrevSeasonMaxClearedStage", PrevSeasonMaxClearedStage);
        v("HighestClearedStage", HighestClearedStage);
        v("PrevSeasonHighestClearedStage", PrevSeasonHighestClearedStage);
        v("IsAutoProgressEnabled", IsAutoProgressEnabled);
        v("ArkGold", ArkGold);
        v("ArkGem", ArkGem);
        v("ArkRareKey", ArkRareKey);
        v("ArkEpicKey", ArkEpicKey);
        v("AtkLevel", AtkLevel);
        v("AtkPremiumLevel", AtkPremiumLevel);
        v("HpLevel", HpLevel);
        v("HpPremiumLevel", HpPremiumLevel);
        v("UnlockedUnitSlots", UnlockedUnitSlots);
        v("EquippedUnits", EquippedUnits);
        v("UnitRanks", UnitRanks);
        v("OwnedCards", OwnedCards);
        v("UnitConfigurations", UnitConfigurations);
        v("OwnedModules", OwnedModules);
        v("ActiveModules", ActiveModules);
        v("ShopPurchases", ShopPurchases);
        v("EventShopDailyPurchases", EventShopDailyPurchases);
        v("EventShopSeasonPurchases", EventShopSeasonPurchases);
        v("LastPatrolCheckUtcBinary", LastPatrolCheckUtcBinary);
        v("IsPatrolInitialized", IsPatrolInitialized);
        v("FastPatrolCharges", FastPatrolCharges);
        v("LastFastPatrolChargeUtcBinary", LastFastPatrolChargeUtcBinary);
        v("NormalGachaRefreshCount", NormalGachaRefreshCount);
        v("SpecialGachaRefreshCount", SpecialGachaRefreshCount);
        v("HasPendingGacha", HasPendingGacha);
        v("PendingGachaResults", PendingGachaResults);
        v("PendingGachaUtcBinary", PendingGachaUtcBinary);
        v("PendingGachaId", PendingGachaId);
        v("PendingGachaReturnToLobby", PendingGachaReturnToLobby);
        v("NewCardUnitIds", NewCardUnitIds);
        v("NewModuleIds", NewModuleIds);
        v("HasPurchasedSkipPackage", HasPurchasedSkipPackage);
        v("PaidPassUnlockUtcBinary", PaidPassUnlockUtcBinary);
        v("LastModulePackagePurchaseSeasonId", LastModulePackagePurchaseSeasonId);
        v("PassResetSeasonId", PassResetSeasonId);
        v("LastModulePackagePurchaseUtcBinary", LastModulePackagePurchaseUtcBinary);
        v("PendingModulePackageSelection", PendingModulePackageSelection);
        v("LastModulePackagePurchasedModuleIds", LastModulePackagePurchasedModuleIds);
        v("PendingSeasonClaim", PendingSeasonClaim);
        v("PendingClear", PendingClear);
    }
};

} // namespace Quellmark::Data::Ark
