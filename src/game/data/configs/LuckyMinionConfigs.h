/*
 * Describes the Lucky Minion event as rows of plain values: the season, the board's slots, spin
 * milestones, quest steps and ticket offers. A row's Describe passes its columns by name and
 * reference to a visitor, which may read them or write them. The rows hold no pointers to one
 * another and check nothing, so limits, dates and rewards mean only what the code reading them
 * makes of them.
 */
#pragma once

#include "game/data/types/MetaTypes.h"

#include "engine/core/EnumNames.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {

// What a Lucky Minion quest counts.
enum class LuckyMinionQuestType : std::int32_t
{
    Login = 0,
    Spin = 1,
    SpendGold = 2,
    SpendGem = 3,
    SkillGacha = 4,
    GamePlay = 5,
    MonsterKill = 6,
    AdWatch = 7,
};
// Repeats the enumerators by hand; a quest type added above needs its name here too.
ENGINE_ENUM_NAMES(LuckyMinionQuestType, Login, Spin, SpendGold, SpendGem, SkillGacha, GamePlay, MonsterKill, AdWatch)

// How a ticket offer is obtained.
enum class LuckyMinionPurchaseType : std::int32_t
{
    Free = 0,
    Iap = 1,
    Ad = 2,
};
ENGINE_ENUM_NAMES(LuckyMinionPurchaseType, Free, Iap, Ad)

// When the purchase counts of a ticket offer restart.
enum class LuckyMinionCycleType : std::int32_t
{
    Daily = 0,
    Seasonal = 1,
};
ENGINE_ENUM_NAMES(LuckyMinionCycleType, Daily, Seasonal)

// The event season.
struct LuckyMinionEventConfig
{
    static constexpr std::string_view TypeName = "LuckyMinionEventConfig";
    std::int32_t Id = 0;
    std::int32_t SeasonNumber = 0;
    // Start and end are kept as text, both empty until set, and their order is not checked when a
    // row is filled.
    std::string StartUtc;
    std::string EndUtc;
    std::int32_t SpinTicketCost = 0;
    std::int32_t MultiSpinCount = 0;
    std::int32_t GuaranteedThreshold = 0;
    std::int32_t RecordListCount = 0;
    std::string DisplayNameKey;
    std::int32_t UnlockPlayerLevel = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("SeasonNumber", SeasonNumber);
        v("StartUtc", StartUtc);
        v("EndUtc", EndUtc);
        v("SpinTicketCost", SpinTicketCost);
        v("MultiSpinCount", MultiSpinCount);
        v("GuaranteedThreshold", GuaranteedThreshold);
        v("RecordListCount", RecordListCount);
        v("DisplayNameKey", DisplayNameKey);
        v("UnlockPlayerLevel", UnlockPlayerLevel);
    }
};

// One slot of the board.
struct LuckyMinionSlotConfig
{
    static constexpr std::string_view TypeName = "LuckyMinionSlotConfig";
    std::int32_t Id = 0;
    std::int32_t SlotIndex = 0;
    // The slot and milestone rows carry the same three reward columns, type, amount and box id,
    // under the same names.
    StageRewardType RewardType = {};
    std::int32_t RewardAmount = 0;
    std::int32_t Weight = 0;
    std::int32_t RandomBoxId = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("SlotIndex", SlotIndex);
        v("RewardType", RewardType);
        v("RewardAmount", RewardAmount);
        v("Weight", Weight);
        v("RandomBoxId", RandomBoxId);
    }
};

// Milestone rewards for the season's spin total.
struct LuckyMinionProgressRewardConfig
{
    static constexpr std::string_view TypeName = "LuckyMinionProgressRewardConfig";
    std::int32_t Id = 0;
    std::int32_t RequiredSpins = 0;
    StageRewardType RewardType = {};
    std::int32_t RewardAmount = 0;
    std::int32_t RandomBoxId = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("RequiredSpins", RequiredSpins);
        v("RewardType", RewardType);
        v("RewardAmount", RewardAmount);
        v("RandomBoxId", RandomBoxId);
    }
};

// One step of a quest chain.
struct LuckyMinionQuestConfig
{
    static constexpr std::string_view TypeName = "LuckyMinionQuestConfig";
    std::int32_t Id = 0;
    std::string DescriptionKey;
    // Left unset, this is Login, the enumerator of value 0, so a missing column cannot be told
    // from a Login quest.
    LuckyMinionQuestType QuestType = {};
    std::int32_t Step = 0;
    std::int32_t RequiredValue = 0;
    std::int32_t TicketReward = 0;
    // This flag and Cumulative are independent columns, both false by default; the row itself
    // rules out no combination of them.
    bool DailyReset = false;
    bool Cumulative = false;

    // A visitor for this row has to accept four member types: integer, string, the quest
    // enumeration and bool. One that lacks any of them fails to compile when used here.
    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("DescriptionKey", DescriptionKey);
        v("QuestType", QuestType);
        v("Step", Step);
        v("RequiredValue", RequiredValue);
        v("TicketReward", TicketReward);
        v("DailyReset", DailyReset);
        v("Cumulative", Cumulative);
    }
};

// One ticket offer of the event shop.
struct LuckyMinionPackageConfig
{
    static constexpr std::string_view TypeName = "LuckyMinionPackageConfig";
    std::int32_t Id = 0;
    // An offer whose enumerations are never filled is Free and Daily, both of value 0.
    LuckyMinionPurchaseType PurchaseType = {};
    std::int32_t TicketAmount = 0;
    // Present in the row whatever the purchase type, and empty until set, so check PurchaseType
    // before relying on it.
    std::string IapProductId;
    std::int32_t PurchaseLimit = 0;
    LuckyMinionCycleType CycleType = {};
    std::string DisplayNameKey;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("PurchaseType", PurchaseType);
        v("TicketAmount", TicketAmount);
        v("IapProductId", IapProductId);
        v("PurchaseLimit", PurchaseLimit);
        v("CycleType", CycleType);
        v("DisplayNameKey", DisplayNameKey);
    }
};

} // namespace Quellmark
