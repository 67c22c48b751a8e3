/*
 * Holds the shop, currency display and random box settings as plain rows, with no logic beyond
 * listing their own fields. Each row type pairs a TypeName with a Describe template that hands a
 * visitor the text name and a reference to each field, in declaration order. One visitor can
 * therefore read or fill different rows without knowing their types. Rows refer to one another by
 * plain integer ids, which nothing here checks, and enum fields reach the visitor as their own
 * enum types.
 */
#pragma once

#include "game/data/contracts/IRandomBoxService.h"
#include "game/data/types/MetaTypes.h"
#include "game/data/types/RewardItem.h"

#include "engine/core/EnumNames.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {

// What a daily shop item grants.
enum class DailyShopRewardKind : std::int32_t
{
    // Zero is also what an empty initialiser gives, so a pool row that sets no Kind counts as a
    // currency reward.
    Currency = 0,
    Skill = 1,
    Relic = 2,
};
// The enumerators are repeated here by hand, so a new kind has to be added to this list as well as
// to the enum.
ENGINE_ENUM_NAMES(DailyShopRewardKind, Currency, Skill, Relic)

// What the daily shop's diamond slot offers now: the free claim, a claim per watched ad, or nothing.
enum class DailyShopDiamondPhase : std::int32_t
{
    // The fixed underlying type lets any 32-bit integer be cast to this enum, so a switch over the
    // phase can still meet a number outside 0 to 2.
    FreeAvailable = 0,
    AdAvailable = 1,
    SoldOut = 2,
};
ENGINE_ENUM_NAMES(DailyShopDiamondPhase, FreeAvailable, AdAvailable, SoldOut)

// When the purchase counts of a shop item restart: each UTC day, or each UTC month.
enum class EventShopCycleType : std::int32_t
{
    // A purchase at 23:59 UTC stops counting one minute later, whatever the player's local date
    // is.
    Daily = 0,
    // The span is a calendar month in spite of the name: a purchase on 31 January no longer counts
    // on 1 February UTC.
    Seasonal = 1,
};
ENGINE_ENUM_NAMES(EventShopCycleType, Daily, Seasonal)

// The in-battle skill draw, one row.
struct GachaConfig
{
    // The view points at a string literal, so it stays valid for the whole run and can be read
    // without creating a row.
    static constexpr std::string_view TypeName = "GachaConfig";
    std::int32_t BaseCost = 0;
    // This is a float beside an integer cost, so a price computed from both needs rounding before
    // it is charged in whole units.
    float CostIncreaseRate = 0;
    std::int32_t MergeRequiredCount = 0;

    // Describe is not const because the visitor gets the members themselves and may write to them.
    // The visitor has to accept each field type of the row, here integers and a float, in other
    // rows also bools, strings and enums.
    template <typename Visitor>
    void Describe(Visitor& v)
    {
        // A field left out of this list is invisible to visitors, so a visitor that fills rows
        // would leave it at its default.
        v("BaseCost", BaseCost);
        v("CostIncreaseRate", CostIncreaseRate);
        v("MergeRequiredCount", MergeRequiredCount);
    }
};

// Which currencies the outgame bar shows on a lobby tab; the row key Tab is the LobbyTab number.
struct CurrencyDisplayConfig
{
    static constexpr std::string_view TypeName = "CurrencyDisplayConfig";
    std::int32_t Tab = 0;
    // The flags are independent and start false, so a row shows just the currencies it turns on.
    bool ShowStamina = false;
    bool ShowGold = false;
    bool ShowGem = false;
    bool ShowRelicKey = false;
    bool ShowReinforcementStone = false;
    bool ShowUnidentifiedSkill = false;
    bool ShowResonanceStone = false;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Tab", Tab);
        v("ShowStamina", ShowStamina);
        v("ShowGold", ShowGold);
        v("ShowGem", ShowGem);
        v("ShowRelicKey", ShowRelicKey);
        v("ShowReinforcementStone", ShowReinforcementStone);
        v("ShowUnidentifiedSkill", ShowUnidentifiedSkill);
        v("ShowResonanceStone", ShowResonanceStone);
    }
};

// The daily shop's settings.
struct ShopGlobalConfig
{
    static constexpr std::string_view TypeName = "ShopGlobalConfig";
    std::int32_t AdRefreshLimit = 0;
    std::int32_t GoldRefreshLimit = 0;
    std::int32_t GoldRefreshCost = 0;
    std::int32_t FreeRelicGachaPerDay = 0;
    std::int32_t DailyItemCount = 0;
    std::int32_t FreeSlotIndex = 0;
    std::int32_t DiamondSlotAmount = 0;
    // This concerns the claims made by watching ads, which DailyShopDiamondPhase keeps apart from
    // the free claim.
    std::int32_t AdDiamondLimit = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("AdRefreshLimit", AdRefreshLimit);
        v("GoldRefreshLimit", GoldRefreshLimit);
        v("GoldRefreshCost", GoldRefreshCost);
        v("FreeRelicGachaPerDay", FreeRelicGachaPerDay);
        v("DailyItemCount", DailyItemCount);
        v("FreeSlotIndex", FreeSlotIndex);
        v("DiamondSlotAmount", DiamondSlotAmount);
        v("AdDiamondLimit", AdDiamondLimit);
    }
};

// The pool of the daily shop.
struct DailyShopItemPoolConfig
{
    static constexpr std::string_view TypeName = "DailyShopItemPoolConfig";
    std::int32_t Id = 0;
    // Kind, RewardType and RewardId are all present whatever the row grants, so code that grants
    // the item has to look at Kind first.
    DailyShopRewardKind Kind = {};
    StageRewardType RewardType = {};
    std::int32_t RewardId = 0;
    std::int32_t RewardAmount = 0;
    // The price uses the same enum as the reward, so it is not tied to one currency, unlike the
    // GemPrice of the fixed offers below.
    StageRewardType PriceType = {};
    std::int32_t PriceAmount = 0;
    std::int32_t Weight = 0;
    std::string IconKey;
    std::int32_t DiscountPercent = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("Kind", Kind);
        v("RewardType", RewardType);
        v("RewardId", RewardId);
        v("RewardAmount", RewardAmount);
        v("PriceType", PriceType);
        v("PriceAmount", PriceAmount);
        v("Weight", Weight);
        v("IconKey", IconKey);
        v("DiscountPercent", DiscountPercent);
    }
};

// A fixed gem offer of reinforcement stones, listed in table order.
struct ReinforcementStoneShopConfig
{
    static constexpr std::string_view TypeName = "ReinforcementStoneShopConfig";
    std::int32_t Id = 0;
    std::string Name;
    std::string NameKey;
    std::int32_t Amount = 0;
    std::int32_t GemPrice = 0;
    std::string IconAddressable;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("Name", Name);
        v("NameKey", NameKey);
        v("Amount", Amount);
        v("GemPrice", GemPrice);
        v("IconAddressable", IconAddressable);
    }
};

// A fixed gem offer of gold, listed in table order.
struct GoldShopConfig
{
    static constexpr std::string_view TypeName = "GoldShopConfig";
    std::int32_t Id = 0;
    std::string Name;
    std::string NameKey;
    // The stone offer calls its counterpart Amount, so code shared by both offers cannot read the
    // quantity through one member name.
    std::int32_t GoldAmount = 0;
    std::int32_t GemPrice = 0;
    std::string IconAddressable;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("Name", Name);
        v("NameKey", NameKey);
        v("GoldAmount", GoldAmount);
        v("GemPrice", GemPrice);
        v("IconAddressable", IconAddressable);
    }
};

// Items of the event shops, grouped by event type.
struct EventShopConfig
{
    static constexpr std::string_view TypeName = "EventShopConfig";
    std::int32_t Id = 0;
    std::int32_t ItemID = 0;
    std::int32_t Order = 0;
    // The group is free text rather than an enum, so the compiler cannot catch a misspelt event
    // type.
    std::string EventType;
    std::string ItemNameKey;
    StageRewardType RewardType = {};
    std::int32_t RewardAmount = 0;
    std::int32_t RewardBoxId = 0;
    std::int32_t RandomBoxId = 0;
    StageRewardType CostType = {};
    std::int32_t CostAmount = 0;
    // The limit works together with ShopCycleType: a limit of 3 with Daily means three purchases
    // per UTC day, with Seasonal three per UTC month.
    std::int32_t PurchaseLimit = 0;
    EventShopCycleType ShopCycleType = {};
    // Items start inactive, so a row has to switch itself on explicitly.
    bool IsActive = false;
    bool IsFree = false;
    bool IsAd = false;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("ItemID", ItemID);
        v("Order", Order);
        v("EventType", EventType);
        v("ItemNameKey", ItemNameKey);
        v("RewardType", RewardType);
        v("RewardAmount", RewardAmount);
        v("RewardBoxId", RewardBoxId);
        v("RandomBoxId", RandomBoxId);
        v("CostType", CostType);
        v("CostAmount", CostAmount);
        v("PurchaseLimit", PurchaseLimit);
        v("ShopCycleType", ShopCycleType);
        v("IsActive", IsActive);
        v("IsFree", IsFree);
        v("IsAd", IsAd);
    }
};

// How a reward kind is shown.
struct CurrencyDescriptorConfig
{
    static constexpr std::string_view TypeName = "CurrencyDescriptorConfig";
    std::int32_t Id = 0;
    // Id is only the row's number. A lookup for a reward kind has to compare Type, not cast Id to
    // the enum.
    StageRewardType Type = {};
    std::string IconAddressable;
    std::string DisplayName;
    std::string DisplayNameKey;
    RewardRarity Rarity = {};
    std::string Description;
    std::string DescriptionKey;
    // The default is 0, not 1, so a row needs its own value wherever the icon size is multiplied
    // by this.
    float IconScale = 0;
    std::string AcquisitionPathKeys;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("Type", Type);
        v("IconAddressable", IconAddressable);
        v("DisplayName", DisplayName);
        v("DisplayNameKey", DisplayNameKey);
        v("Rarity", Rarity);
        v("Description", Description);
        v("DescriptionKey", DescriptionKey);
        v("IconScale", IconScale);
        v("AcquisitionPathKeys", AcquisitionPathKeys);
    }
};

// One random box.
struct RandomBoxConfig
{
    static constexpr std::string_view TypeName = "RandomBoxConfig";
    std::int32_t Id = 0;
    std::string NameKey;
    std::string DescriptionKey;
    std::string IconAddressable;
    RewardRarity Rarity = {};
    std::int32_t DrawCount = 0;
    std::string AcquisitionPathKeys;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("NameKey", NameKey);
        v("DescriptionKey", DescriptionKey);
        v("IconAddressable", IconAddressable);
        v("Rarity", Rarity);
        v("DrawCount", DrawCount);
        v("AcquisitionPathKeys", AcquisitionPathKeys);
    }
};

// One possible result of a box.
struct RandomBoxEntryConfig
{
    static constexpr std::string_view TypeName = "RandomBoxEntryConfig";
    std::int32_t Id = 0;
    std::int32_t BoxId = 0;
    // Kind tells which of the following fields matters. They sit side by side instead of in a
    // union, so the others keep their defaults of zero.
    RandomBoxRewardKind Kind = {};
    StageRewardType RewardType = {};
    std::int32_t SkinId = 0;
    // A nested box can have nested entries of its own. Code that opens boxes recursively relies on
    // the data having no ring, such as box 1 holding box 2 and box 2 holding box 1.
    std::int32_t NestedBoxId = 0;
    std::int32_t Amount = 0;
    std::int32_t Weight = 0;
    std::int32_t Order = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("BoxId", BoxId);
        v("Kind", Kind);
        v("RewardType", RewardType);
        v("SkinId", SkinId);
        v("NestedBoxId", NestedBoxId);
        v("Amount", Amount);
        v("Weight", Weight);
        v("Order", Order);
    }
};

} // namespace Quellmark
