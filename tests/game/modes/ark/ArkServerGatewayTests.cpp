/*
 * Drives the Ark gateway against a scripted server that plays back an answer or an exception set
 * per endpoint and records the requests it receives in order. One test reads the recorded bodies,
 * one follows exceptions into results, and one checks how an entry answer is parsed. Each test
 * builds its own server before the gateway, which is given only a pointer to it. Answers have to
 * be scripted before the call that uses them.
 */
#include "engine/async/Cancellation.h"
#include "engine/core/Error.h"
#include "game/modes/ark/server/ArkServerGateway.h"
#include "game/server/ScriptedServer.h"

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>

namespace Quellmark::Modes {
namespace {

using ::Testing::ScriptedServer;

// Lists the names in the order the object yields them, so comparing with a vector checks the order
// of the members as well as their presence.
std::vector<std::string> MembersOf(const Engine::JsonValue& body)
{
    std::vector<std::string> members;
    for (const auto& member : body.AsObject())
        members.push_back(member.Name);
    return members;
}

TEST(ArkServerGatewayTest, AClearGoesOutWithItsMembersAndItsIdAndTheResetNamesItsSeason)
{
    ScriptedServer server;
    ArkServerGateway gateway(&server);
    // All four endpoints need a scripted answer, since a call without one comes back as a failure.
    for (auto endpoint : {Server::ServerEndpoints::ArkEnter, Server::ServerEndpoints::ArkClear,
                          Server::ServerEndpoints::ArkGetRank, Server::ServerEndpoints::ArkResetLastSeasonData})
        server.Answers[std::string(endpoint)] = ScriptedServer::Success();

    Server::ArkClearRequest request;
    request.StageId = 6012;
    // Five billion does not fit in 32 bits, so a narrowing anywhere between the request and the
    // body would show when the value is read back.
    request.Atk = 5'000'000'000;
    request.CardCount = 7;
    auto cleared = gateway.ClearAsync(request, {});
    // Asserted before the result is read, because nothing here waits for the call to finish.
    ASSERT_TRUE(cleared.IsCompleted());
    EXPECT_TRUE(cleared.Result().IsSuccess());
    EXPECT_TRUE(gateway.EnterAsync({}).Result().IsSuccess());
    EXPECT_TRUE(gateway.GetRankAsync({}).Result().IsSuccess());
    EXPECT_TRUE(gateway.ResetLastSeasonDataAsync({"2026-12-25T00:00:00.0000000Z", "op-1"}, {}).Result().IsSuccess());

    // Fatal on a mismatch, as the checks below index the list: 0 is the clear, 1 the entry, 2 the
    // rank and 3 the reset.
    ASSERT_EQ(server.Requests.size(), 4u);
    EXPECT_EQ(server.Requests[0].first, Server::ServerEndpoints::ArkClear);
    // Members the request left untouched are still sent, such as applied_pass_type with 0.
    EXPECT_EQ(MembersOf(server.Requests[0].second),
              (std::vector<std::string>{"profile_border", "profile_icon", "applied_pass_type", "stage_id", "atk",
                                        "card_count", "op_id"}));
    EXPECT_EQ(server.Requests[0].second.Find("stage_id")->AsInt64(), 6012);
    EXPECT_EQ(server.Requests[0].second.Find("applied_pass_type")->AsInt64(), 0);
    EXPECT_EQ(server.Requests[0].second.Find("atk")->AsInt64(), 5'000'000'000);
    // Entry and rank carry no data, and either a null body or an empty object will do. Null is
    // tested first so that MembersOf does not ask it for an object.
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_TRUE(server.Requests[i].second.IsNull() || MembersOf(server.Requests[i].second).empty())
            << server.Requests[i].first;
    // The reset names the season it claims and the claim's id.
    EXPECT_EQ(MembersOf(server.Requests[3].second), (std::vector<std::string>{"prevSeasonStartTime", "op_id"}));
    EXPECT_EQ(server.Requests[3].second.Find("op_id")->AsString(), "op-1");
}

TEST(ArkServerGatewayTest, WhatTheClientThrowsBecomesANetworkFailureButACancellation)
{
    ScriptedServer server;
    ArkServerGateway gateway(&server);
    EXPECT_THROW(ArkServerGateway(nullptr), Engine::ArgumentNullError);
    server.ThrownOnCall[std::string(Server::ServerEndpoints::ArkClear)] =
        std::make_exception_ptr(std::runtime_error("cipher refused"));
    // An int is not a std::exception, so a handler for that type alone would let it escape.
    server.ThrownOnCall[std::string(Server::ServerEndpoints::ArkGetRank)] = std::make_exception_ptr(42);
    server.ThrownOnCall[std::string(Server::ServerEndpoints::ArkEnter)] =
        std::make_exception_ptr(Engine::CancelledError());

    auto cleared = gateway.ClearAsync({}, {});
    ASSERT_TRUE(cleared.IsCompleted());
    EXPECT_EQ(cleared.Result().ErrorKind, Server::ServerErrorKind::Network);
    // The exception came in place of a reply, so there is no HTTP status to report and it stays 0.
    EXPECT_EQ(cleared.Result().HttpStatus, 0);
    EXPECT_EQ(cleared.Result().Message, "cipher refused");
    auto ranked = gateway.GetRankAsync({});
    ASSERT_TRUE(ranked.IsCompleted());
    EXPECT_EQ(ranked.Result().ErrorKind, Server::ServerErrorKind::Network);
    auto entered = gateway.EnterAsync({});
    ASSERT_TRUE(entered.IsCompleted());
    // A cancellation must end as a cancelled call and not as a network result, so callers can tell
    // the two apart.
    EXPECT_TRUE(entered.IsCancelled());

    // Without a scripted answer the client fails, and the gateway hands that failure on.
    auto reset = gateway.ResetLastSeasonDataAsync({}, {});
    ASSERT_TRUE(reset.IsCompleted());
    EXPECT_FALSE(reset.Result().IsSuccess());
}

TEST(ArkServerGatewayTest, AnEntryAnswerKeepsTheMembersTheClientDoesNotReadAndTellsAPendingReward)
{
    ScriptedServer server;
    ArkServerGateway gateway(&server);
    auto data = Engine::JsonValue::Parse(R"({
        "seasonData": {"_id": "s9", "rankingStartDate": "2026-12-25T00:00:00.000Z",
                       "rankingEndDate": "2026-12-28T00:00:00.000Z", "bannedModuleIds": [4, 9],
                       "bannedUnits": ["2"], "user_count": 31, "unknown": true},
        "userDataObject": {"ark_ranking_group_num": 2},
        "prevMaxClearedStage": 57,
        "prevRankingInfo": {"rankingResult": [], "myRankInfo": {"rank": 0, "groupName": "A"}, "totalCount": 3}
    })");
    server.Answers[std::string(Server::ServerEndpoints::ArkEnter)] = ScriptedServer::Success(data);
    auto entered = gateway.EnterAsync({});
    ASSERT_TRUE(entered.Result().IsSuccess());
    const auto& answer = *entered.Result().Data;
    ASSERT_TRUE(answer.SeasonData);
    EXPECT_EQ(answer.SeasonData->Id, "s9");
    EXPECT_EQ(answer.SeasonData->BannedUnits, std::optional(std::vector<std::string>{"2"}));
    EXPECT_EQ(answer.SeasonData->UserCount, 31);
    EXPECT_EQ(answer.UserDataObject->ArkRankingGroupNum, 2);
    EXPECT_EQ(answer.PrevMaxClearedStage, 57);
    // An own rank of 0 is none, and so is a board without an own rank or no board.
    EXPECT_FALSE(answer.HasPreviousSeasonReward());
    // Works on a copy that is then changed one step at a time: rank 4 gives a reward, and losing
    // first the own rank and then the whole board takes it away.
    auto ranked = answer;
    ranked.PrevRankingInfo->MyRankInfo->Rank = 4;
    EXPECT_TRUE(ranked.HasPreviousSeasonReward());
    ranked.PrevRankingInfo->MyRankInfo.reset();
    EXPECT_FALSE(ranked.HasPreviousSeasonReward());
    ranked.PrevRankingInfo.reset();
    EXPECT_FALSE(ranked.HasPreviousSeasonReward());
}

} // namespace
} // namespace Quellmark::Modes
