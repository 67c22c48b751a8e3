/*
 * Collects the rows behind daily quests, ranking frames, passes, newbie missions and the launching
 * event. A row is a plain value whose Describe offers its columns by name and mutable reference to
 * a visitor, for reading or filling. The pass is spread over several row types that carry PassId
 * instead of pointers, so tiers, tier rewards, tracks and wave points have to be matched by value.
 * No row checks that its partners exist.
 */
#pragma once

#include "game/data/types/MetaTypes.h"
#include "game/data/types/PassTypes.h"
#include "game/data/types/QuestTrackingTypes.h"
#include "game/data/types/RewardItem.h"

#include "engine/core/EnumNames.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {

// One daily quest; progress restarts every UTC day.
struct DailyQuestConfig
{
    static constexpr std::string_view TypeName = "DailyQuestConfig";
    std::int32_t Id = 0;
    // Description and DescriptionKey are two separate columns and both are passed on; the row
    // makes no choice between them.
    std::string Description;
    std::string DescriptionKey;
    std::int32_t TargetCount = 0;
    std::int32_t RewardPoint = 0;
    // The daily quests and the newbie missions use different tracking types, so a kind added for
    // one is not thereby available to the other.
    DailyQuestTrackingType TrackingType = {};

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("Description", Description);
        v("DescriptionKey", DescriptionKey);
        v("TargetCount", TargetCount);
        v("RewardPoint", RewardPoint);
        v("TrackingType", TrackingType);
    }
};

// A box opened by the day's point total.
struct DailyQuestMilestoneConfig
{
    static constexpr std::string_view TypeName = "DailyQuestMilestoneConfig";
    std::int32_t Id = 0;
    std::int32_t RequiredPoint = 0;
    // The rewards are four fixed columns instead of a type and an amount, so one box can hold
    // several at once, such as 100 coins with 5 gems. Another kind of reward needs a new member
    // and a line in Describe.
    std::int32_t CoinReward = 0;
    std::int32_t GemReward = 0;
    std::int32_t UnidentifiedSkillReward = 0;
    std::int32_t RelicKeyReward = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("RequiredPoint", RequiredPoint);
        v("CoinReward", CoinReward);
        v("GemReward", GemReward);
        v("UnidentifiedSkillReward", UnidentifiedSkillReward);
        v("RelicKeyReward", RelicKeyReward);
    }
};

// Frame rewards of the stage ranking seasons.
struct SeasonRankingRewardConfig
{
    static constexpr std::string_view TypeName = "SeasonRankingRewardConfig";
    std::int32_t Id = 0;
    std::int32_t StageId = 0;
    std::int32_t RankTier = 0;
    std::int32_t FrameId = 0;
    // A string, unlike the integer ids around it, and empty until set.
    std::string CurrencyId;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("StageId", StageId);
        v("RankTier", RankTier);
        v("FrameId", FrameId);
        v("CurrencyId", CurrencyId);
    }
};

// One pass.
struct PassConfig
{
    static constexpr std::string_view TypeName = "PassConfig";
    // The value that the tier, reward, track and wave point rows repeat; a change of it has to be
    // made in all of them.
    std::int32_t PassId = 0;
    PassProgressType ProgressType = {};
    PassResetType ResetType = {};
    std::int32_t SeasonDurationDays = 0;
    // Stored apart from the tier rows and not derived from them, so adding or removing a
    // PassTierConfig row does not change it.
    std::int32_t TierCount = 0;
    // This and the next flag are false unless the row sets them.
    bool RequireSequentialClaim = false;
    bool AutoGrantUnclaimedOnReset = false;
    std::string DisplayNameKey;
    std::string SkinKeyPrefix;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("PassId", PassId);
        v("ProgressType", ProgressType);
        v("ResetType", ResetType);
        v("SeasonDurationDays", SeasonDurationDays);
        v("TierCount", TierCount);
        v("RequireSequentialClaim", RequireSequentialClaim);
        v("AutoGrantUnclaimedOnReset", AutoGrantUnclaimedOnReset);
        v("DisplayNameKey", DisplayNameKey);
        v("SkinKeyPrefix", SkinKeyPrefix);
    }
};

// One tier of a pass: PassId (integer), TierIndex (integer; tiers are held in ascending order) and
// RequiredProgress (integer; the pass progress at which the tier is reached).
struct PassTierConfig
{
    static constexpr std::string_view TypeName = "PassTierConfig";
    std::int32_t PassId = 0;
    // PassTierRewardConfig repeats PassId and TierIndex to name its tier. Renumbering a tier here
    // without its rewards leaves those rows pointing at the old index.
    std::int32_t TierIndex = 0;
    std::int32_t RequiredProgress = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("PassId", PassId);
        v("TierIndex", TierIndex);
        v("RequiredProgress", RequiredProgress);
    }
};

// The reward of one tier on one track.
struct PassTierRewardConfig
{
    static constexpr std::string_view TypeName = "PassTierRewardConfig";
    std::int32_t PassId = 0;
    std::int32_t TierIndex = 0;
    // Together with PassId this names a PassTrackConfig row, while TierIndex names the tier.
    // Rewards for two tracks of one tier are therefore two rows that differ in this column.
    std::int32_t TrackIndex = 0;
    StageRewardType RewardType = {};
    std::int32_t RewardAmount = 0;
    // The unit, module and box ids are all present whatever the reward type, and stay 0 when the
    // row does not fill them.
    std::int32_t UnitConfigId = 0;
    std::int32_t ArkModuleId = 0;
    std::int32_t RandomBoxId = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("PassId", PassId);
        v("TierIndex", TierIndex);
        v("TrackIndex", TrackIndex);
        v("RewardType", RewardType);
        v("RewardAmount", RewardAmount);
        v("UnitConfigId", UnitConfigId);
        v("ArkModuleId", ArkModuleId);
        v("RandomBoxId", RandomBoxId);
    }
};

// One reward track of a pass.
struct PassTrackConfig
{
    static constexpr std::string_view TypeName = "PassTrackConfig";
    std::int32_t PassId = 0;
    std::int32_t TrackIndex = 0;
    PassUnlockMethod UnlockMethod = {};
    // The gem cost and the store product id sit side by side for any unlock method, starting at 0
    // and empty. UnlockMethod has to be read along with them, as a cost of 0 alone does not tell a
    // free track from an unfilled one.
    std::int32_t GemCost = 0;
    std::string IapProductId;
    std::string DisplayNameKey;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("PassId", PassId);
        v("TrackIndex", TrackIndex);
        v("UnlockMethod", UnlockMethod);
        v("GemCost", GemCost);
        v("IapProductId", IapProductId);
        v("DisplayNameKey", DisplayNameKey);
    }
};

// Points of one run for the WaveRunPoint pass: PassId (integer), MinWave (integer) and Points
// (integer).
struct PassWavePointConfig
{
    static constexpr std::string_view TypeName = "PassWavePointConfig";
    std::int32_t PassId = 0;
    // The row holds a single bound and no upper end, so how rows of one pass share out the waves
    // is up to the code that reads them.
    std::int32_t MinWave = 0;
    std::int32_t Points = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("PassId", PassId);
        v("MinWave", MinWave);
        v("Points", Points);
    }
};

// A mission of the seven-day newbie training.
struct NewbieTrainingQuestConfig
{
    static constexpr std::string_view TypeName = "NewbieTrainingQuestConfig";
    std::int32_t Id = 0;
    std::int32_t DayIndex = 0;
    std::string Description;
    std::string DescriptionKey;
    std::int32_t TargetCount = 0;
    std::int32_t PassPoint = 0;
    NewbieQuestTrackingType TrackingType = {};
    bool Cumulative = false;
    // Starts at 0 and is passed on for any tracking type, whether or not the mission concerns a
    // stage.
    std::int32_t StageId = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("DayIndex", DayIndex);
        v("Description", Description);
        v("DescriptionKey", DescriptionKey);
        v("TargetCount", TargetCount);
        v("PassPoint", PassPoint);
        v("TrackingType", TrackingType);
        v("Cumulative", Cumulative);
        v("StageId", StageId);
    }
};

// A reward of the launching event.
struct LaunchingEventDataConfig
{
    static constexpr std::string_view TypeName = "LaunchingEventDataConfig";
    std::int32_t Id = 0;
    std::int32_t StageCondition = 0;
    std::int32_t ClearWave = 0;
    // Only a type and an amount are stored; unlike a pass tier's reward, this row has no column
    // for a unit, module or box id.
    StageRewardType RewardType = {};
    std::int32_t RewardAmount = 0;
    bool Highlight = false;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("StageCondition", StageCondition);
        v("ClearWave", ClearWave);
        v("RewardType", RewardType);
        v("RewardAmount", RewardAmount);
        v("Highlight", Highlight);
    }
};

} // namespace Quellmark
