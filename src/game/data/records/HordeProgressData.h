#pragma once

#include "game/data/types/HordeProgressEntries.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {

// The reward slots claimed in one theme and difficulty.
struct HordeClaimedRewardEntry
{
    static constexpr std::string_view TypeName = "HordeClaimedRewardEntry";
    std::int32_t ThemeId = 0;
    std::int32_t Difficulty = 0;
    std::vector<std::int32_t> ClaimedSlotIndices;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("ThemeId", ThemeId);
        v("Difficulty", Difficulty);
        v("ClaimedSlotIndices", ClaimedSlotIndices);
    }
};

// The day's challenge tickets.
struct HordeDailyChallengeState
{
    static constexpr std::string_view TypeName = "HordeDailyChallengeState";
    // Tickets held.
    std::int32_t Current = 0;
    std::int32_t UsedToday = 0;
    std::int32_t PurchasedToday = 0;
    // "yyyy-MM-dd".
    std::string LastResetUtcDate;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Current", Current);
        v("UsedToday", UsedToday);
        v("PurchasedToday", PurchasedToday);
        v("LastResetUtcDate", LastResetUtcDate);
    }
};

// Whether the ranked week was played.
struct HordeWeeklyPlayedState
{
    static constexpr std::string_view TypeName = "HordeWeeklyPlayedState";
    bool HasPlayedThisWeek = false;
    // "yyyy-MM-dd" of the week's first day.
    std::string WeekStartUtcDate;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("HasPlayedThisWeek", HasPlayedThisWeek);
        v("WeekStartUtcDate", WeekStartUtcDate);
    }
};

// A weekly settlement whose claim was sent to the server and whose rewards are not granted yet: stored on
// the server before the claim goes out and dropped in the same write as the rewards, so that a game cut
// off between the two claims the same week again at its next entry and pays it once.
struct HordePendingSeasonClaim
{
    static constexpr std::string_view TypeName = "HordePendingSeasonClaim";
    // The start of the settled week as the server named it; empty: no claim waits.
    std::string SeasonStartTime;
    std::int32_t Tier = 0;
    std::int32_t Grade = 0;
    // The claim's own id, sent with each of its calls; a claim kept before it had one gets one when it
    // goes out again.
    std::string OpId;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("SeasonStartTime", SeasonStartTime);
        v("Tier", Tier);
        v("Grade", Grade);
        v("OpId", OpId);
    }
};

// The Horde mode's progress per theme and difficulty, its daily challenges and weekly state.
struct HordeProgressData
{
    static constexpr std::string_view TypeName = "HordeProgressData";
    // The highest difficulty unlocked per theme.
    std::vector<HordeThemeProgressEntry> ThemeProgresses;
    std::vector<HordeThemeMaxProgressEntry> ThemeMaxProgress;
    std::vector<HordeStageHighScoreEntry> StageHighScores;
    std::vector<HordeClaimedRewardEntry> ClaimedRewards;
    HordeDailyChallengeState DailyChallenge;
    HordeWeeklyPlayedState WeeklyPlayed;
    // The best weekly tier reached; a higher tier number replaces it.
    std::int32_t HighestAchievedTier = NoTier;
    // A score the ranking server has not accepted yet, and the id of its submission; a record kept before
    // the id has the score alone.
    std::int64_t PendingScoreSubmit = 0;
    std::string PendingScoreOpId;
    HordePendingSeasonClaim PendingSeasonClaim;

    static constexpr std::int32_t NoTier = 999;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("ThemeProgresses", ThemeProgresses);
        v("ThemeMaxProgress", ThemeMaxProgress);
        v("StageHighScores", StageHighScores);
        v("ClaimedRewards", ClaimedRewards);
        v("DailyChallenge", DailyChallenge);
        v("WeeklyPlayed", WeeklyPlayed);
        v("HighestAchievedTier", HighestAchievedTier);
        v("PendingScoreSubmit", PendingScoreSubmit);
        v("PendingScoreOpId", PendingScoreOpId);
        v("PendingSeasonClaim", PendingSeasonClaim);
    }
};

} // namespace Quellmark
