/*
 * Defines the records for asking for a stage ranking, reading the ranking and its season times,
 * and reporting a played stage. Each Describe pairs the members with their JSON keys for a
 * visitor, which then goes on into nested records such as the ranking rows and the unit list. The
 * key style is not uniform: the ranking request and the two answer envelopes use camel case, while
 * the stage report uses snake case, so a key cannot be worked out from the member's name.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quellmark::Server {

// The stage ranking and the record of a played stage.

struct RankingGetStageRankingRequest
{
    // "SEASON", "TOTAL" or "BEST".
    std::string RankType;
    // Sent as "stageId" here, but as "stage_id" in StageClearRequest.
    std::int32_t StageId = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("rankType", RankType);
        v("stageId", StageId);
    }
};

struct RankingItemDto
{
    std::string GamerId;
    std::string NickName;
    std::int32_t ProfileBorder = 0;
    std::int32_t ProfileIcon = 0;
    std::int32_t UserLevel = 0;
    // 64 bits wide, unlike the other numbers of the row; narrowing it to 32 bits would cut off
    // scores above 2,147,483,647.
    std::int64_t Score = 0;
    std::int32_t EquipWeapon = 0;
    std::int32_t EquipBody = 0;
    std::int32_t AppliedPassType = 0;
    std::int32_t Like = 0;
    std::int32_t BestStageId = 0;
    std::int32_t BestWave = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        // The one camel-case key of this row; every other key with more than one word uses
        // underscores.
        v("gamerId", GamerId);
        v("nick_name", NickName);
        v("profile_border", ProfileBorder);
        v("profile_icon", ProfileIcon);
        v("user_level", UserLevel);
        v("score", Score);
        v("equip_weapon", EquipWeapon);
        v("equip_body", EquipBody);
        v("applied_pass_type", AppliedPassType);
        v("like", Like);
        v("best_stage_id", BestStageId);
        v("best_wave", BestWave);
    }
};

struct RankingResponseDto
{
    std::optional<std::vector<RankingItemDto>> RankingData;
    // The player's own row has the same form as the listed rows and is separate from them, so it
    // can be present whether or not the list holds the player.
    std::optional<RankingItemDto> MyRankingInfo;
    // None while the player is unranked.
    std::optional<std::int32_t> MyRanking;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("rankingData", RankingData);
        v("myRankingInfo", MyRankingInfo);
        v("myRanking", MyRanking);
    }
};

struct RankingSeasonMetaResponseDto
{
    bool IsSettling = false;
    // The three season moments are kept as the server's text and are empty until an answer fills
    // them.
    std::string SeasonStartAt;
    std::string SeasonEndAt;
    std::string NextSettleAt;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("isSettling", IsSettling);
        v("seasonStartAt", SeasonStartAt);
        v("seasonEndAt", SeasonEndAt);
        v("nextSettleAt", NextSettleAt);
    }
};

// One element of "units_info" in StageClearRequest.
struct ServerUnitInfo
{
    std::int32_t UnitType = 0;
    std::int32_t UnitLevel = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("unit_type", UnitType);
        v("unit_level", UnitLevel);
    }
};

struct StageClearRequest
{
    std::int32_t ProfileBorder = 0;
    std::int32_t ProfileIcon = 0;
    std::int32_t StageId = 0;
    std::int32_t EquipWeapon = 0;
    std::int32_t EquipBody = 0;
    std::int64_t Atk = 0;
    std::int32_t AppliedPassType = 0;
    std::vector<ServerUnitInfo> UnitsInfo;
    std::int32_t WaveReached = 0;
    // 32 lower-case hexadecimal digits, new for every run.
    std::string RunId;

    // The order of these calls is the order of the members in the written JSON.
    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("profile_border", ProfileBorder);
        v("profile_icon", ProfileIcon);
        v("stage_id", StageId);
        v("equip_weapon", EquipWeapon);
        v("equip_body", EquipBody);
        v("atk", Atk);
        v("applied_pass_type", AppliedPassType);
        v("units_info", UnitsInfo);
        v("wave_reached", WaveReached);
        v("run_id", RunId);
    }
};

} // namespace Quellmark::Server
