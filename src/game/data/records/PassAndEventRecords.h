#pragma once

#include "game/data/types/MetaTypes.h"

#include <tsl/ordered_map.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The save records of passes, daily quests, the newbie training, the launching event and the mail
// made on the device.

namespace Quellmark {

// One pass's season: points, the tracks unlocked and the tiers claimed on each.
struct PassEntry
{
    static constexpr std::string_view TypeName = "PassEntry";
    std::int32_t Points = 0;
    // An instant; empty before the first season.
    std::string SeasonStartUtc;
    // How many season resets have happened.
    std::int32_t SeasonIndex = 0;
    std::vector<std::int32_t> UnlockedTrackIndexes;
    // Track index to the tier indexes claimed.
    tsl::ordered_map<std::int32_t, std::vector<std::int32_t>> ClaimedTiersByTrack;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Points", Points);
        v("SeasonStartUtc", SeasonStartUtc);
        v("SeasonIndex", SeasonIndex);
        v("UnlockedTrackIndexes", UnlockedTrackIndexes);
        v("ClaimedTiersByTrack", ClaimedTiersByTrack);
    }
};

// The passes, by pass id.
struct PassProgressData
{
    static constexpr std::string_view TypeName = "PassProgressData";
    // Stored as 0; nothing reads it.
    std::int32_t SchemaVersion = 0;
    tsl::ordered_map<std::int32_t, PassEntry> Passes;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("SchemaVersion", SchemaVersion);
        v("Passes", Passes);
    }
};

// The day's quest counts, claims and points.
struct DailyQuestProgressData
{
    static constexpr std::string_view TypeName = "DailyQuestProgressData";
    // "yyyy-MM-dd".
    std::string LastResetDate;
    // Quest id to count.
    tsl::ordered_map<std::int32_t, std::int32_t> QuestProgress;
    // Quest id to true once claimed.
    tsl::ordered_map<std::int32_t, bool> QuestClaimed;
    // Points gathered today.
    std::int32_t TotalPoint = 0;
    // Milestone id to true once claimed.
    tsl::ordered_map<std::int32_t, bool> MilestoneClaimed;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("LastResetDate", LastResetDate);
        v("QuestProgress", QuestProgress);
        v("QuestClaimed", QuestClaimed);
        v("TotalPoint", TotalPoint);
        v("MilestoneClaimed", MilestoneClaimed);
    }
};

// One quest of the seven-day newbie training.
struct NewbieTrainingQuestProgressEntry
{
    static constexpr std::string_view TypeName = "NewbieTrainingQuestProgressEntry";
    std::int32_t QuestId = 0;
    std::int32_t Count = 0;
    bool IsCompleted = false;
    bool IsClaimed = false;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("QuestId", QuestId);
        v("Count", Count);
        v("IsCompleted", IsCompleted);
        v("IsClaimed", IsClaimed);
    }
};

// The seven-day newbie training: its first day, the login days counted and the quests.
struct NewbieTrainingData
{
    static constexpr std::string_view TypeName = "NewbieTrainingData";
    // "yyyy-MM-dd" of the first day.
    std::string StartDateUtc;
    // "yyyy-MM-dd" of the last day counted for the login-days quest.
    std::string LastLoginGrantDate;
    std::vector<NewbieTrainingQuestProgressEntry> QuestProgress;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("StartDateUtc", StartDateUtc);
        v("LastLoginGrantDate", LastLoginGrantDate);
        v("QuestProgress", QuestProgress);
    }
};

// The launching event rewards claimed.
struct LaunchingEventClaimData
{
    static constexpr std::string_view TypeName = "LaunchingEventClaimData";
    std::vector<std::int32_t> ClaimedRewardIds;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("ClaimedRewardIds", ClaimedRewardIds);
    }
};

// One reward of a mail made on the device; RandomBoxId names the box to open for box rewards.
struct LocalMailReward
{
    static constexpr std::string_view TypeName = "LocalMailReward";
    StageRewardType RewardType = StageRewardType::None;
    std::int32_t Count = 0;
    std::int32_t RandomBoxId = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("RewardType", RewardType);
        v("Count", Count);
        v("RandomBoxId", RandomBoxId);
    }
};

// A mail made on the device, shown beside the server's mail.
struct LocalMailEntry
{
    static constexpr std::string_view TypeName = "LocalMailEntry";
    // "local:" and a new GUID as 32 hexadecimal digits.
    std::string Uuid;
    std::string Title;
    std::string Content;
    std::vector<LocalMailReward> Rewards;
    // The rewards were taken.
    bool Received = false;
    bool IsRead = false;
    // An instant.
    std::string CreatedAt;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Uuid", Uuid);
        v("Title", Title);
        v("Content", Content);
        v("Rewards", Rewards);
        v("Received", Received);
        v("IsRead", IsRead);
        v("CreatedAt", CreatedAt);
    }
};

// One reward item of a server mail, as the server names it.
struct PendingMailItem
{
    static constexpr std::string_view TypeName = "PendingMailItem";
    std::string ItemId;
    std::int32_t ItemCount = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("ItemId", ItemId);
        v("ItemCount", ItemCount);
    }
};

// The mails made on the device, and the keys of the events that produced theirs, so that each
// event produces one mail only.
struct LocalMailData
{
    static constexpr std::string_view TypeName = "LocalMailData";
    std::vector<LocalMailEntry> Mails;
    std::vector<std::string> AppliedKeys;
    // Server mail whose receive went out and whose rewards kept on the device are not granted yet.
    std::vector<std::string> PendingServerReceives;
    // The reward items that those mails listed when their receive went out: granted from here when the
    // server, asked again too late, answers that the mail was received already.
    std::vector<PendingMailItem> PendingServerReceiveItems;
    // The receive's operation id, under which the server answers it again as it did the first time, and
    // whether it went out as a receive of all; empty for a receive kept by an older version, whose
    // server added the mail's currencies to the stored wallet itself.
    std::string PendingServerReceiveOpId;
    bool PendingServerReceiveAll = false;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Mails", Mails);
        v("AppliedKeys", AppliedKeys);
        v("PendingServerReceives", PendingServerReceives);
        v("PendingServerReceiveItems", PendingServerReceiveItems);
        v("PendingServerReceiveOpId", PendingServerReceiveOpId);
        v("PendingServerReceiveAll", PendingServerReceiveAll);
    }
};

} // namespace Quellmark
