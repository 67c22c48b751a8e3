#pragma once

#include "game/data/configs/LocalizationConfigs.h"
#include "game/data/types/MembershipTier.h"
#include "game/data/types/MetaTypes.h"
#include "game/data/types/ShopCycle.h"

#include "engine/core/EnumNames.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {

// Which handler grants a store purchase.
enum class IapProductKind : std::int32_t
{
    Currency = 0,
    Entitlement = 1,
    LuckyMinion = 2,
    Pass = 3,
    GemPackage = 4,
    SpecialShopPackage = 5,
    StaminaPackage = 6,
    BeginnerPackage = 7,
    ArkShop = 8,
    ArkPackage = 9,
    SpecialShopPeriodic = 10,
};
ENGINE_ENUM_NAMES(IapProductKind, Currency, Entitlement, LuckyMinion, Pass, GemPackage, SpecialShopPackage,
                  StaminaPackage, BeginnerPackage, ArkShop, ArkPackage, SpecialShopPeriodic)

// The product catalogue.
struct IapProductConfig
{
    static constexpr std::string_view TypeName = "IapProductConfig";
    std::int32_t Id = 0;
    std::string ProductId;
    IapProductKind Kind = {};
    StageRewardType RewardType = {};
    std::int32_t Amount = 0;
    std::int32_t DurationDays = 0;
    std::string EntitlementKey;
    std::string NameKey;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("ProductId", ProductId);
        v("Kind", Kind);
        v("RewardType", RewardType);
        v("Amount", Amount);
        v("DurationDays", DurationDays);
        v("EntitlementKey", EntitlementKey);
        v("NameKey", NameKey);
    }
};

// What the stand-in store shows of one product in one market: the price text, the price and its
// currency code, and the product's title, as a phone store would report them to a player of the
// market's language ("₩5,900" in Korean, "5,99 €" in German). A product sold without a listing of the
// player's market takes its English one.
struct StoreListingConfig
{
    static constexpr std::string_view TypeName = "StoreListingConfig";
    std::string ProductId;
    std::string PriceText;
    double Price = 0.0;
    std::string CurrencyCode;
    std::string Title;
    Language Market = Language::En;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("ProductId", ProductId);
        v("PriceText", PriceText);
        v("Price", Price);
        v("CurrencyCode", CurrencyCode);
        v("Title", Title);
        v("Market", Market);
    }
};

// One membership.
struct MembershipConfig
{
    static constexpr std::string_view TypeName = "MembershipConfig";
    std::int32_t MembershipId = 0;
    MembershipTier Tier = {};
    std::string ProductId;
    std::string EntitlementKey;
    std::int32_t DurationDays = 0;
    bool RemoveAds = false;
    std::int32_t MaxSpeedStepIndex = 0;
    std::int32_t ImmediatePurchaseGem = 0;
    std::string DisplayNameKey;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("MembershipId", MembershipId);
        v("Tier", Tier);
        v("ProductId", ProductId);
        v("EntitlementKey", EntitlementKey);
        v("DurationDays", DurationDays);
        v("RemoveAds", RemoveAds);
        v("MaxSpeedStepIndex", MaxSpeedStepIndex);
        v("ImmediatePurchaseGem", ImmediatePurchaseGem);
        v("DisplayNameKey", DisplayNameKey);
    }
};

// One daily reward of a membership: MembershipId (integer), RewardType (StageRewardType), RewardAmount
// (integer).
struct MembershipDailyRewardConfig
{
    static constexpr std::string_view TypeName = "MembershipDailyRewardConfig";
    std::int32_t MembershipId = 0;
    StageRewardType RewardType = {};
    std::int32_t RewardAmount = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("MembershipId", MembershipId);
        v("RewardType", RewardType);
        v("RewardAmount", RewardAmount);
    }
};

// A beginner package, bought once and then claimed day by day.
struct BeginnerPackageConfig
{
    static constexpr std::string_view TypeName = "BeginnerPackageConfig";
    std::int32_t PackageId = 0;
    std::string ProductId;
    std::int32_t UnlockOrder = 0;
    std::string DisplayNameKey;
    std::string DescriptionKey;
    std::int32_t UnlockPlayerLevel = 0;
    std::string BackgroundAddressable;
    std::string ImageAddressable;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("PackageId", PackageId);
        v("ProductId", ProductId);
        v("UnlockOrder", UnlockOrder);
        v("DisplayNameKey", DisplayNameKey);
        v("DescriptionKey", DescriptionKey);
        v("UnlockPlayerLevel", UnlockPlayerLevel);
        v("BackgroundAddressable", BackgroundAddressable);
        v("ImageAddressable", ImageAddressable);
    }
};

// One reward of one day of a beginner package.
struct BeginnerPackageRewardConfig
{
    static constexpr std::string_view TypeName = "BeginnerPackageRewardConfig";
    std::int32_t PackageId = 0;
    std::int32_t Day = 0;
    StageRewardType RewardType = {};
    std::int32_t RewardAmount = 0;
    std::int32_t SkillConfigId = 0;
    std::int32_t RandomBoxId = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("PackageId", PackageId);
        v("Day", Day);
        v("RewardType", RewardType);
        v("RewardAmount", RewardAmount);
        v("SkillConfigId", SkillConfigId);
        v("RandomBoxId", RandomBoxId);
    }
};

// The reward for the first purchase of any product; the reward can be claimed once after any purchase
// has completed.
struct FirstPurchaseConfig
{
    static constexpr std::string_view TypeName = "FirstPurchaseConfig";
    std::int32_t Id = 0;
    StageRewardType RewardType = {};
    std::int32_t RewardAmount = 0;
    std::int32_t UnitConfigId = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("RewardType", RewardType);
        v("RewardAmount", RewardAmount);
        v("UnitConfigId", UnitConfigId);
    }
};

// A package of the special shop.
struct SpecialShopPackageConfig
{
    static constexpr std::string_view TypeName = "SpecialShopPackageConfig";
    std::int32_t Id = 0;
    std::string ProductId;
    std::int32_t UnlockOrder = 0;
    std::string NameKey;
    std::string DescriptionKey;
    std::int32_t ValuePercent = 0;
    std::int32_t UnlockStageId = 0;
    std::int32_t UnlockWave = 0;
    std::string CellPrefabAddressable;
    std::string UnlockAfterProductId;
    std::int32_t TimedOfferHours = 0;
    std::int32_t TriggerUnitLevel = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("ProductId", ProductId);
        v("UnlockOrder", UnlockOrder);
        v("NameKey", NameKey);
        v("DescriptionKey", DescriptionKey);
        v("ValuePercent", ValuePercent);
        v("UnlockStageId", UnlockStageId);
        v("UnlockWave", UnlockWave);
        v("CellPrefabAddressable", CellPrefabAddressable);
        v("UnlockAfterProductId", UnlockAfterProductId);
        v("TimedOfferHours", TimedOfferHours);
        v("TriggerUnitLevel", TriggerUnitLevel);
    }
};

// One reward of a special shop package.
struct SpecialShopPackageRewardConfig
{
    static constexpr std::string_view TypeName = "SpecialShopPackageRewardConfig";
    std::int32_t RowId = 0;
    std::int32_t PackageId = 0;
    StageRewardType RewardType = {};
    std::int32_t Amount = 0;
    std::int32_t UnitConfigId = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("RowId", RowId);
        v("PackageId", PackageId);
        v("RewardType", RewardType);
        v("Amount", Amount);
        v("UnitConfigId", UnitConfigId);
    }
};

// A weekly or monthly product of the special shop.
struct SpecialShopPeriodicConfig
{
    static constexpr std::string_view TypeName = "SpecialShopPeriodicConfig";
    std::int32_t Id = 0;
    EShopCycle Cycle = {};
    bool IsFree = false;
    std::string ProductId;
    std::int32_t UnlockOrder = 0;
    std::string NameKey;
    std::string DescriptionKey;
    std::int32_t OriginalPrice = 0;
    std::int32_t PurchaseLimit = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("Cycle", Cycle);
        v("IsFree", IsFree);
        v("ProductId", ProductId);
        v("UnlockOrder", UnlockOrder);
        v("NameKey", NameKey);
        v("DescriptionKey", DescriptionKey);
        v("OriginalPrice", OriginalPrice);
        v("PurchaseLimit", PurchaseLimit);
    }
};

// One reward of a periodic product: Id (row id), PeriodicId (product), RewardType (StageRewardType)
// and Amount (integer); the rewards of one product are summed per type.
struct SpecialShopPeriodicRewardConfig
{
    static constexpr std::string_view TypeName = "SpecialShopPeriodicRewardConfig";
    std::int32_t Id = 0;
    std::int32_t PeriodicId = 0;
    StageRewardType RewardType = {};
    std::int32_t Amount = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("PeriodicId", PeriodicId);
        v("RewardType", RewardType);
        v("Amount", Amount);
    }
};

} // namespace Quellmark
