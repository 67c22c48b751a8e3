#pragma once

#include <string_view>

namespace Quellmark::Server {

// The paths of the game server's calls. Every call is a POST of one JSON record.
namespace ServerEndpoints {

inline constexpr std::string_view CreateAccountOrLogin = "/v1/account/createAccountOrLogin";
inline constexpr std::string_view LoginAccountByToken = "/v1/account/loginAccountByToken";
inline constexpr std::string_view LoginByGamerId = "/v1/account/loginByGamerId";
inline constexpr std::string_view SearchPlatformLoginData = "/v1/account/searchPlatformLoginData";
inline constexpr std::string_view LinkOtherPlatformAccount = "/v1/account/linkOtherPlatformAccount";
inline constexpr std::string_view UnlinkOtherPlatformAccount = "/v1/account/unlinkOtherPlatformAccount";
inline constexpr std::string_view WithdrawAccount = "/v1/account/withdrawAccount";
inline constexpr std::string_view UpdateNickName = "/v1/account/updateNickName";

inline constexpr std::string_view LoadAll = "/v1/gameData/loadAll";
inline constexpr std::string_view Save = "/v1/gameData/save";
inline constexpr std::string_view SaveBatch = "/v1/gameData/saveBatch";

inline constexpr std::string_view ConnInfo = "/v1/server-v2/connInfo";
inline constexpr std::string_view GetBalanceHash = "/v1/server-v2/getBalanceHash";
inline constexpr std::string_view GetBalanceData = "/v1/server-v2/getBalanceData";

inline constexpr std::string_view NoticeList = "/v1/notice/list";

inline constexpr std::string_view PostFind = "/v1/post/find";
inline constexpr std::string_view PostHasUnreadMail = "/v1/post/hasUnreadMail";
inline constexpr std::string_view PostRead = "/v1/post/read";
inline constexpr std::string_view PostReceive = "/v1/post/receive";
inline constexpr std::string_view PostReceiveAll = "/v1/post/receiveAll";
inline constexpr std::string_view PostDelete = "/v1/post/delete";
inline constexpr std::string_view PostDeleteAll = "/v1/post/deleteAll";

inline constexpr std::string_view GetStageRanking = "/v1/ranking/getStageRanking";
inline constexpr std::string_view GetStageRankingSeasonMeta = "/v1/ranking/getStageRankingSeasonMeta";
inline constexpr std::string_view StageClear = "/v1/stage/clear";

inline constexpr std::string_view UseCoupon = "/v1/coupon/useCoupon";

inline constexpr std::string_view ArkEnter = "/v1/ark/enter";
inline constexpr std::string_view ArkClear = "/v1/ark/clear";
inline constexpr std::string_view ArkGetRank = "/v1/ark/getRank";
inline constexpr std::string_view ArkResetLastSeasonData = "/v1/ark/resetLastSeasonData";

inline constexpr std::string_view InfinityRankingEnter = "/v1/infinityRanking/enter";
inline constexpr std::string_view InfinityRankingGetRank = "/v1/infinityRanking/getRank";
inline constexpr std::string_view InfinityRankingClaimSeasonReward = "/v1/infinityRanking/claimSeasonReward";
inline constexpr std::string_view InfinityStageClear = "/v1/infinityStage/clear";

inline constexpr std::string_view LuckyminionRecord = "/v1/luckyminion/record";
inline constexpr std::string_view LuckyminionGetRank = "/v1/luckyminion/getRank";

// The request member that carries the device's id of a call that pays or charges, which the server
// answers once: a repeat of the id gets the first answer. The coupon's keeps its older name.
inline constexpr std::string_view OperationIdField = "op_id";
inline constexpr std::string_view CouponUseIdField = "use_id";

// Opened in the browser, not posted: the start of an Apple sign-in, with the query "gamerId".
inline constexpr std::string_view AppleAuthStart = "/v1/appleAuth/start";

// The platform type of a guest account, whose credential is the device's identifier.
inline constexpr std::string_view GuestPlatformType = "GUEST";

} // namespace ServerEndpoints
} // namespace Quellmark::Server
