/*
 * Defines the rows that surround Ark battles over a season: bans, prices, gachas, rewards, shop
 * items, patrols, packages and the unlock level. They are plain data without calculations;
 * Describe gives a visitor each field's name and a reference, through which it can read or fill
 * the row. Links to other tables are bare id numbers that nothing here checks, so resolving them
 * is up to the code that reads the rows.
 */
#pragma once

#include "game/data/configs/ShopConfigs.h"
#include "game/data/models/ArkCurrencyType.h"
#include "game/data/types/MetaTypes.h"

#include "engine/core/EnumNames.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {

// The two patrols.
enum class ArkPatrolType : std::int32_t
{
    // Normal is 0, so a patrol row whose type was never filled in counts as a normal patrol.
    Normal = 0,
    Fast = 1,
};
ENGINE_ENUM_NAMES(ArkPatrolType, Normal, Fast)

// What an Ark package grants.
enum class ArkPackageType : std::int32_t
{
    // Zero is a real package type, so a default row reads as a Skip package; there is no value for
    // an unset type.
    Skip = 0,
    ModuleSelect = 1,
};
ENGINE_ENUM_NAMES(ArkPackageType, Skip, ModuleSelect)

// Loaded but not read: the modules banned in a season come from the server.
struct ArkModuleBanConfig
{
    static constexpr std::string_view TypeName = "ArkModuleBanConfig";
    std::int32_t Id = 0;
    std::int32_t ModuleId = 0;
    std::int32_t Weight = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("ModuleId", ModuleId);
        v("Weight", Weight);
    }
};

// Units banned from Ark decks.
struct ArkUnitBanConfig
{
    static constexpr std::string_view TypeName = "ArkUnitBanConfig";
    std::int32_t Id = 0;
    std::int32_t UnitId = 0;
    std::int32_t Weight = 0;
    // An integer and not a bool, so the type admits values other than 0 and 1, unlike IsAd in
    // ArkShopConfig.
    std::int32_t ForcedBan = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("UnitId", UnitId);
        v("Weight", Weight);
        v("ForcedBan", ForcedBan);
    }
};

// Prices of deck growth and key exchange; row 1 is used.
struct ArkOptionConfig
{
    static constexpr std::string_view TypeName = "ArkOptionConfig";
    std::int32_t Id = 0;
    // The prices are separate members and not an array, so a fifth slot needs a new member and a
    // new line in Describe.
    std::int32_t SlotUnlockCost1 = 0;
    std::int32_t SlotUnlockCost2 = 0;
    std::int32_t SlotUnlockCost3 = 0;
    std::int32_t SlotUnlockCost4 = 0;
    // Rank prices start at 2, while slot prices start at 1; there is no field for rank 1, so the
    // two groups cannot share one index.
    std::int32_t RankUnlockCost2 = 0;
    std::int32_t RankUnlockCost3 = 0;
    std::int32_t RareKeyExchangeAmount = 0;
    std::int32_t EpicKeyExchangeAmount = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("SlotUnlockCost1", SlotUnlockCost1);
        v("SlotUnlockCost2", SlotUnlockCost2);
        v("SlotUnlockCost3", SlotUnlockCost3);
        v("SlotUnlockCost4", SlotUnlockCost4);
        v("RankUnlockCost2", RankUnlockCost2);
        v("RankUnlockCost3", RankUnlockCost3);
        v("RareKeyExchangeAmount", RareKeyExchangeAmount);
        v("EpicKeyExchangeAmount", EpicKeyExchangeAmount);
    }
};

// Four priced actions, each getting dearer with use.
struct ArkCostConfig
{
    static constexpr std::string_view TypeName = "ArkCostConfig";
    std::int32_t Id = 0;
    Data::Ark::ArkCurrencyType CurrencyType = {};
    // The starting price and its step are kept apart, and the row holds no count of uses, so the
    // current price cannot be read from the row alone.
    std::int32_t Cost = 0;
    std::int32_t IncreasePerUse = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("CurrencyType", CurrencyType);
        v("Cost", Cost);
        v("IncreasePerUse", IncreasePerUse);
    }
};

// The two card gachas.
struct ArkGachaConfig
{
    static constexpr std::string_view TypeName = "ArkGachaConfig";
    std::int32_t Id = 0;
    std::string NameKey;
    // The struct stores no total and does not require one of 100: taken as shares of their sum,
    // 60, 30 and 10 mean the same as 6, 3 and 1. There is no weight for ArkCardType::Chain.
    std::int32_t CommonWeight = 0;
    std::int32_t PromotionWeight = 0;
    std::int32_t ModuleWeight = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("NameKey", NameKey);
        v("CommonWeight", CommonWeight);
        v("PromotionWeight", PromotionWeight);
        v("ModuleWeight", ModuleWeight);
    }
};

// Season milestone rewards for the highest stage cleared.
struct ArkStageRewardConfig
{
    static constexpr std::string_view TypeName = "ArkStageRewardConfig";
    std::int32_t Id = 0;
    std::int32_t RequiredStage = 0;
    StageRewardType RewardType = {};
    std::int32_t RewardAmount = 0;
    // Passed to the visitor whatever the reward type is, so a value here does not by itself show
    // that the reward is a box.
    std::int32_t RandomBoxId = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("RequiredStage", RequiredStage);
        v("RewardType", RewardType);
        v("RewardAmount", RewardAmount);
        v("RandomBoxId", RandomBoxId);
    }
};

// Season ranking rewards.
struct ArkRankingRewardConfig
{
    static constexpr std::string_view TypeName = "ArkRankingRewardConfig";
    std::int32_t Id = 0;
    // The two bounds of one range of places. Nothing here orders them or keeps the ranges of
    // different rows from overlapping.
    std::int32_t StartRanking = 0;
    std::int32_t EndRanking = 0;
    // The four reward slots are spread over three groups of members: slot 2 is RewardType2,
    // RewardAmount2 and RandomBoxId2. A fifth slot would have to be added to all three groups and
    // to Describe.
    StageRewardType RewardType1 = {};
    StageRewardType RewardType2 = {};
    StageRewardType RewardType3 = {};
    StageRewardType RewardType4 = {};
    std::int32_t RewardAmount1 = 0;
    std::int32_t RewardAmount2 = 0;
    std::int32_t RewardAmount3 = 0;
    std::int32_t RewardAmount4 = 0;
    // The frame stands outside the four slots and has a duration in days in place of an amount.
    std::int32_t RewardFrameId = 0;
    std::int32_t RewardFrameDurationDays = 0;
    std::int32_t MinClearStage = 0;
    std::int32_t RandomBoxId1 = 0;
    std::int32_t RandomBoxId2 = 0;
    std::int32_t RandomBoxId3 = 0;
    std::int32_t RandomBoxId4 = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("StartRanking", StartRanking);
        v("EndRanking", EndRanking);
        v("RewardType1", RewardType1);
        v("RewardType2", RewardType2);
        v("RewardType3", RewardType3);
        v("RewardType4", RewardType4);
        v("RewardAmount1", RewardAmount1);
        v("RewardAmount2", RewardAmount2);
        v("RewardAmount3", RewardAmount3);
        v("RewardAmount4", RewardAmount4);
        v("RewardFrameId", RewardFrameId);
        v("RewardFrameDurationDays", RewardFrameDurationDays);
        v("MinClearStage", MinClearStage);
        v("RandomBoxId1", RandomBoxId1);
        v("RandomBoxId2", RandomBoxId2);
        v("RandomBoxId3", RandomBoxId3);
        v("RandomBoxId4", RandomBoxId4);
    }
};

// Headings of the ranking board.
struct ArkRankingGroupConfig
{
    static constexpr std::string_view TypeName = "ArkRankingGroupConfig";
    std::int32_t Id = 0;
    // These bounds repeat those of ArkRankingRewardConfig without referring to a reward row, so
    // changing the ranges in one table does not change the other.
    std::int32_t StartRanking = 0;
    std::int32_t EndRanking = 0;
    std::int32_t MinClearStage = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("StartRanking", StartRanking);
        v("EndRanking", EndRanking);
        v("MinClearStage", MinClearStage);
    }
};

// Items of the Ark shop.
struct ArkShopConfig
{
    static constexpr std::string_view TypeName = "ArkShopConfig";
    std::int32_t Id = 0;
    std::string ProductId;
    StageRewardType RewardType = {};
    std::int32_t RewardAmount = 0;
    EventShopCycleType ShopCycleType = {};
    std::int32_t MaxCount = 0;
    bool IsAd = false;
    // Present on items without an ad too, so IsAd has to be checked and not this number.
    std::int32_t AdRechargeHours = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("ProductId", ProductId);
        v("RewardType", RewardType);
        v("RewardAmount", RewardAmount);
        v("ShopCycleType", ShopCycleType);
        v("MaxCount", MaxCount);
        v("IsAd", IsAd);
        v("AdRechargeHours", AdRechargeHours);
    }
};

// Idle rewards of the patrol.
struct ArkPatrolConfig
{
    static constexpr std::string_view TypeName = "ArkPatrolConfig";
    std::int32_t Id = 0;
    Data::Ark::ArkCurrencyType CurrencyType = {};
    ArkPatrolType PatrolType = {};
    std::int32_t BaseAmount = 0;
    std::int32_t IncreaseAmount = 0;
    // The default is 0, so code that divides a stage number by this interval needs a filled row.
    std::int32_t StageIncreaseInterval = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("CurrencyType", CurrencyType);
        v("PatrolType", PatrolType);
        v("BaseAmount", BaseAmount);
        v("IncreaseAmount", IncreaseAmount);
        v("StageIncreaseInterval", StageIncreaseInterval);
    }
};

// The Ark store packages.
struct ArkPackageConfig
{
    static constexpr std::string_view TypeName = "ArkPackageConfig";
    std::int32_t Id = 0;
    ArkPackageType PackageType = {};
    std::string IapProductId;
    std::string NameKey;
    std::string DescriptionKey;
    // Types and amounts are two texts here and not numbered slots as in the ranking rewards, so
    // the struct sets no limit on their number and does not check that both have equally many
    // entries.
    std::string RewardTypes;
    std::string RewardAmounts;
    std::int32_t RequiredPrevSeasonStage = 0;
    // An integer division by 0 is undefined in C++, and 0 is the default, so a row needs a value
    // here before anything is divided by it.
    std::int32_t SkipStageDivisor = 0;
    std::int32_t SkipRareKeyMaxStage = 0;
    // Both package types share this struct, so a Skip package has this field as well and a
    // ModuleSelect package has the skip fields; the type tells which ones matter.
    std::int32_t ModuleSelectCount = 0;
    bool RequiresPaidPassUnlock = false;
    std::int32_t VisibleHoursAfterUnlock = 0;
    std::int32_t AdRemovalDays = 0;
    std::int32_t PurchaseLimitPerSeason = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("PackageType", PackageType);
        v("IapProductId", IapProductId);
        v("NameKey", NameKey);
        v("DescriptionKey", DescriptionKey);
        v("RewardTypes", RewardTypes);
        v("RewardAmounts", RewardAmounts);
        v("RequiredPrevSeasonStage", RequiredPrevSeasonStage);
        v("SkipStageDivisor", SkipStageDivisor);
        v("SkipRareKeyMaxStage", SkipRareKeyMaxStage);
        v("ModuleSelectCount", ModuleSelectCount);
        v("RequiresPaidPassUnlock", RequiresPaidPassUnlock);
        v("VisibleHoursAfterUnlock", VisibleHoursAfterUnlock);
        v("AdRemovalDays", AdRemovalDays);
        v("PurchaseLimitPerSeason", PurchaseLimitPerSeason);
    }
};

// The Ark settings: the player level at which the mode opens.
struct ArkSettingsConfig
{
    static constexpr std::string_view TypeName = "ArkSettingsConfig";
    // The settings have no Id, unlike the other rows here, so nothing in the data would tell a
    // second row from the first.
    std::int32_t UnlockPlayerLevel = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("UnlockPlayerLevel", UnlockPlayerLevel);
    }
};

} // namespace Quellmark
