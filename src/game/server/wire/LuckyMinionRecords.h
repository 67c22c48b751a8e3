/*
 * Describes a jackpot win as it is sent, the query for a season's wins, and a win as it is listed,
 * each handing its fields to a visitor by wire name. The sent and the listed win share level,
 * profile, reward and count, so a change to one of those names concerns both.
 */
#pragma once

#include "game/server/wire/ServerRewardItem.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Quellmark::Server {

// The Lucky Minion event's jackpot records.

struct LuckyminionRecordRequest
{
    std::int32_t Level = 0;
    std::int32_t ProfileBorder = 0;
    std::int32_t ProfileIcon = 0;
    std::int32_t AppliedPassType = 0;
    std::int32_t SelectCount = 0;
    std::int32_t SeasonNumber = 0;
    // May be absent; test it before reading the item.
    std::optional<ServerRewardItem> RewardItem;
    // The win's own id, made when it was drawn: the same win sent again is kept once. Empty: none.
    std::string RecordId;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("level", Level);
        v("profile_border", ProfileBorder);
        v("profile_icon", ProfileIcon);
        v("applied_pass_type", AppliedPassType);
        v("select_count", SelectCount);
        v("season_number", SeasonNumber);
        v("rewardItem", RewardItem);
        v("record_id", RecordId);
    }
};

struct LuckyminionGetRankRequest
{
    std::int32_t SeasonNumber = 0;
    // Starts at zero, so a caller wanting rows sets it; no default amount is applied here.
    std::int32_t Count = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("season_number", SeasonNumber);
        v("count", Count);
    }
};

// Adds the nickname and creation time to what was sent, and leaves out the season number and
// record id, so a row by itself does not tell its season.
struct LuckyminionRecordData
{
    std::int32_t Level = 0;
    std::string NickName;
    std::int32_t ProfileBorder = 0;
    std::int32_t ProfileIcon = 0;
    std::int32_t AppliedPassType = 0;
    std::optional<ServerRewardItem> RewardItem;
    std::int32_t SelectCount = 0;
    std::string CreatedAt;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("level", Level);
        v("nick_name", NickName);
        v("profile_border", ProfileBorder);
        v("profile_icon", ProfileIcon);
        v("applied_pass_type", AppliedPassType);
        v("rewardItem", RewardItem);
        v("select_count", SelectCount);
        v("createdAt", CreatedAt);
    }
};

} // namespace Quellmark::Server
