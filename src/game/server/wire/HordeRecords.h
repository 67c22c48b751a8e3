/*
 * Carries the Horde mode's messages as plain records that list their fields to a visitor under
 * wire names. Entering gives the current tier and, where there is one, the settlement of the
 * previous week, whose start time the claim then sends back. One ranking row type serves the
 * current ranking, the previous list and the player's own previous entry. Parts that may be
 * missing are optional and need a test before use, at each level of nesting.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quellmark::Server {

// The Horde mode's tiers, weekly ranking and run records.

struct InfinityRankingEnterRequest
{
    bool IsDev = false;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("isDev", IsDev);
    }
};

// The claim of a settled week, named by the start of the week that the entry's answer gave with it, so
// that a claim sent again after a lost answer finds its own week claimed, and by the device's id of the
// claim, whose repeat the server answers as it answered the claim.
struct InfinityRankingClaimSeasonRewardRequest
{
    // Filled from the field of the same name in InfinityRankingEnterResponse. It is kept as text,
    // so it can be returned exactly as received without a conversion that might alter it.
    std::string PrevSeasonStartTime;
    std::string OpId;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("prevSeasonStartTime", PrevSeasonStartTime);
        v("op_id", OpId);
    }
};

struct HordeTierInfo
{
    std::int32_t Tier = 0;
    std::string TierName;
    std::int32_t Grade = 0;
    // Named "group_num" on the wire, while a ranking row carries its group as "ranking_group".
    std::int32_t GroupNum = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("tier", Tier);
        v("tierName", TierName);
        v("grade", Grade);
        v("group_num", GroupNum);
    }
};

struct HordeRankingItem
{
    // Scores in a row are 64-bit: a score of 3,000,000,000 fits here but not in a 32-bit integer,
    // whose limit is 2,147,483,647.
    std::int64_t Score = 0;
    std::int64_t PrevSeasonScore = 0;
    std::string GamerId;
    std::string NickName;
    std::int32_t ProfileBorder = 0;
    std::int32_t ProfileIcon = 0;
    std::int32_t AppliedPassType = 0;
    std::int32_t EquipWeapon = 0;
    std::int32_t EquipBody = 0;
    std::int64_t Atk = 0;
    std::int32_t Like = 0;
    // Zero until filled in, so a row that was never given a rank does not look like first place.
    std::int32_t Rank = 0;
    std::int32_t Tier = 0;
    std::int32_t Grade = 0;
    std::string TierName;
    std::int32_t RankingGroup = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("score", Score);
        v("prev_season_score", PrevSeasonScore);
        v("gamerId", GamerId);
        v("nick_name", NickName);
        v("profile_border", ProfileBorder);
        v("profile_icon", ProfileIcon);
        v("applied_pass_type", AppliedPassType);
        v("equip_weapon", EquipWeapon);
        v("equip_body", EquipBody);
        v("atk", Atk);
        v("like", Like);
        v("rank", Rank);
        v("tier", Tier);
        v("grade", Grade);
        // Camel case among names with underscores; the literal has to stay as spelled to match the
        // message.
        v("tierName", TierName);
        v("ranking_group", RankingGroup);
    }
};

struct HordePrevTierInfo
{
    std::int32_t Tier = 0;
    std::string TierName;
    std::int32_t Grade = 0;
    std::int64_t PrevSeasonScore = 0;
    // Stands apart from MyInfo, so the player's rank can be read even when that row is absent.
    std::int32_t PrevMyRank = 0;
    // Absent and empty differ here too; test the optional before looping over the rows.
    std::optional<std::vector<HordeRankingItem>> PrevRankList;
    std::optional<HordeRankingItem> MyInfo;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("tier", Tier);
        v("tierName", TierName);
        v("grade", Grade);
        v("prev_season_score", PrevSeasonScore);
        v("prevMyRank", PrevMyRank);
        v("prev_rank_list", PrevRankList);
        v("myInfo", MyInfo);
    }
};

struct InfinityRankingEnterResponse
{
    std::optional<HordeTierInfo> TierInfo;
    std::string PrevSeasonStartTime;
    std::string PrevSeasonEndTime;
    // Reaching the player's own row takes two tests, first this optional and then MyInfo inside
    // it.
    std::optional<HordePrevTierInfo> PrevSeasonSettlement;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("tierInfo", TierInfo);
        v("prevSeasonStartTime", PrevSeasonStartTime);
        v("prevSeasonEndTime", PrevSeasonEndTime);
        v("prevSeasonSettlement", PrevSeasonSettlement);
    }
};

struct HordeDailyScore
{
    std::int32_t Day = 0;
    std::string Date;
    // Add several days in 64 bits: two days of 1,500,000,000 make 3,000,000,000, which overflows a
    // 32-bit sum.
    std::int32_t Score = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("day", Day);
        v("date", Date);
        v("score", Score);
    }
};

struct InfinityRankingGetRankResponse
{
    // Nothing in this record ties the flag to TierInfo, so a true value does not replace the test
    // of the optional.
    bool HasTier = false;
    std::optional<HordeTierInfo> TierInfo;
    std::optional<std::vector<HordeRankingItem>> Ranking;
    std::int32_t MyRank = 0;
    std::int64_t MyScore = 0;
    std::optional<std::vector<HordeDailyScore>> MyDailyScores;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("hasTier", HasTier);
        v("tierInfo", TierInfo);
        v("ranking", Ranking);
        v("myRank", MyRank);
        v("myScore", MyScore);
        v("myDailyScores", MyDailyScores);
    }
};

struct InfinityStageClearRequest
{
    // Profile, pass and equipment use the same wire names as in HordeRankingItem. Gamer id and
    // nickname, which a row also has, are not part of this request.
    std::int32_t ProfileBorder = 0;
    std::int32_t ProfileIcon = 0;
    std::int32_t AppliedPassType = 0;
    std::int32_t EquipWeapon = 0;
    std::int32_t EquipBody = 0;
    std::int64_t Score = 0;
    std::int64_t Atk = 0;
    // The device's id of the submission, whose repeat the server answers as it answered the first.
    std::string OpId;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("profile_border", ProfileBorder);
        v("profile_icon", ProfileIcon);
        v("applied_pass_type", AppliedPassType);
        v("equip_weapon", EquipWeapon);
        v("equip_body", EquipBody);
        v("score", Score);
        v("atk", Atk);
        // A plain string, not an optional, so a missing id is an empty one and is still passed to
        // the visitor.
        v("op_id", OpId);
    }
};

} // namespace Quellmark::Server
