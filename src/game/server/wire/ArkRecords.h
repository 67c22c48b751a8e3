#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quellmark::Server {

// The Ark season, its ranking and the record of a cleared Ark stage.

struct ArkSeasonData
{
    std::string Id;
    std::string RankingStartDate;
    std::string RankingEndDate;
    std::optional<std::vector<std::int32_t>> BannedModuleIds;
    std::optional<std::vector<std::string>> BannedUnits;
    std::int32_t UserCount = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("_id", Id);
        v("rankingStartDate", RankingStartDate);
        v("rankingEndDate", RankingEndDate);
        v("bannedModuleIds", BannedModuleIds);
        v("bannedUnits", BannedUnits);
        v("user_count", UserCount);
    }
};

struct ArkUserDataObject
{
    std::optional<std::int32_t> ArkRankingGroupNum;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("ark_ranking_group_num", ArkRankingGroupNum);
    }
};

struct ArkRankingItem
{
    std::string GamerId;
    std::string NickName;
    std::int32_t ProfileBorder = 0;
    std::int32_t ProfileIcon = 0;
    std::int32_t AppliedPassType = 0;
    std::int32_t Atk = 0;
    std::int32_t StageId = 0;
    std::int32_t CardCount = 0;
    std::string UpdatedAt;
    std::int32_t Rank = 0;
    std::string GroupName;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("gamerId", GamerId);
        v("nick_name", NickName);
        v("profile_border", ProfileBorder);
        v("profile_icon", ProfileIcon);
        v("applied_pass_type", AppliedPassType);
        v("atk", Atk);
        v("stage_id", StageId);
        v("card_count", CardCount);
        v("updatedAt", UpdatedAt);
        v("rank", Rank);
        v("groupName", GroupName);
    }
};

struct ArkMyRankingItem
{
    std::int32_t Rank = 0;
    std::string GroupName;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("rank", Rank);
        v("groupName", GroupName);
    }
};

struct ArkRankingResponse
{
    std::optional<std::vector<ArkRankingItem>> RankingResult;
    std::optional<ArkMyRankingItem> MyRankInfo;
    std::int32_t TotalCount = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("rankingResult", RankingResult);
        v("myRankInfo", MyRankInfo);
        v("totalCount", TotalCount);
    }
};

struct ArkEnterResponse
{
    std::optional<ArkSeasonData> SeasonData;
    std::optional<ArkUserDataObject> UserDataObject;
    std::string PrevSeasonStartTime;
    std::string PrevSeasonEndTime;
    std::optional<std::int32_t> PrevMaxClearedStage;
    std::optional<ArkRankingResponse> PrevRankingInfo;

    // Last season left a ranked result to claim.
    bool HasPreviousSeasonReward() const
    {
        return PrevRankingInfo && PrevRankingInfo->MyRankInfo && PrevRankingInfo->MyRankInfo->Rank > 0;
    }

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("seasonData", SeasonData);
        v("userDataObject", UserDataObject);
        v("prevSeasonStartTime", PrevSeasonStartTime);
        v("prevSeasonEndTime", PrevSeasonEndTime);
        v("prevMaxClearedStage", PrevMaxClearedStage);
        v("prevRankingInfo", PrevRankingInfo);
    }
};

// The reset of the previous season's data that a season's claim sends: it names the season that the
// entry offered, so that a claim sent again after a new season has ended resets the claimed season and not
// the newer one, and carries the device's id of the claim, whose repeat the server answers as it answered
// the claim. Both may be empty (a claim kept by an older game names no season).
struct ArkResetLastSeasonDataRequest
{
    std::string PrevSeasonStartTime;
    std::string OpId;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("prevSeasonStartTime", PrevSeasonStartTime);
        v("op_id", OpId);
    }
};

struct ArkClearRequest
{
    std::int32_t ProfileBorder = 0;
    std::int32_t ProfileIcon = 0;
    std::int32_t AppliedPassType = 0;
    std::int32_t StageId = 0;
    std::int64_t Atk = 0;
    std::int32_t CardCount = 0;
    // The device's id of a season's best clear, whose repeat the server answers as it answered the first;
    // empty for a clear below the season's best.
    std::string OpId;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("profile_border", ProfileBorder);
        v("profile_icon", ProfileIcon);
        v("applied_pass_type", AppliedPassType);
        v("stage_id", StageId);
        v("atk", Atk);
        v("card_count", CardCount);
        v("op_id", OpId);
    }
};

} // namespace Quellmark::Server
