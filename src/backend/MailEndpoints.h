#pragma once

#include "backend/Exchange.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Backend {

class Database;
class IClock;
class ServerContent;

// The mailbox of every account: the operator's mail, which each account receives once while the mail
// file offers it, and the season rewards of the stage ranking, mailed once a season has ended to its
// places 1 to 10 of every stage that the balance table "SeasonRankingRewardConfigs" gives a frame.
// Expired mail is dropped; a received mail keeps its rewards from being taken twice, and a receive
// sent again soon after, as after a lost answer, is answered as it was. The mark of a receive outlives
// the mail's row, so a receive sent again after the mail expired is answered as received already.
class MailEndpoints final
{
public:
    static constexpr std::size_t MaxUuidLength = 64;
    static constexpr std::size_t MaxUuidsPerCall = 200;
    // Places 1 to 10 of a season board win; 4 to 10 share the last band.
    static constexpr std::int32_t RewardedPlaces = 10;
    static constexpr std::int64_t ReceiveRepeatWindowMilliseconds = 10 * 60 * 1000;
    static constexpr std::string_view SeasonRewardTable = "SeasonRankingRewardConfigs";

    MailEndpoints(Database& database, const ServerContent& content, const IClock& clock);

    void Register(IRoutes& routes);

private:
    Reply HasUnreadMail(const Request& request);
    Reply Find(const Request& request);
    Reply Read(const Request& request);
    Reply Receive(const Request& request);
    Reply ReceiveAll(const Request& request);
    Reply Delete(const Request& request);
    Reply DeleteAll(const Request& request);
    // Inside a transaction: the operator's mail that the account lacks, the rewards of every season
    // that has ended, and no expired mail.
    void Bring(std::string_view gamerId, std::int64_t nowMs);
    void SettleEndedSeasons(std::int64_t nowMs);

    Database& _database;
    const ServerContent& _content;
    const IClock& _clock;
};

} // namespace Backend
