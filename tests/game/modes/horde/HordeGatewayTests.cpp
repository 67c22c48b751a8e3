/*
 * Checks the server-backed horde gateway against a scripted server, then the canned data of the
 * offline stub. The gateway tests script an answer or an exception for an endpoint, make the call
 * and read a task that must already be complete, so no loop runs. Failures come back as a
 * response, while a cancellation ends the task itself. The stub tests need no server and compare
 * ranking rows, settlements and scenarios with fixed numbers.
 */
#include "engine/async/Cancellation.h"
#include "engine/core/Error.h"
#include "game/modes/horde/HordeOfflineStub.h"
#include "game/modes/horde/HordeServerGateway.h"
#include "game/server/ScriptedServer.h"

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>

namespace Quellmark::Modes {
namespace {

TEST(HordeServerGatewayTest, AScoreGoesOutWithItsSevenMembersAndTheOfflineSwitchStaysOff)
{
    ::Testing::ScriptedServer server;
    HordeServerGateway gateway(&server);
    // Both setters are called first so that the two checks below show they have no effect on this
    // gateway.
    gateway.SetOfflineStubEnabled(true);
    gateway.SetStubScenario(HordeStubScenario::Default());
    EXPECT_FALSE(gateway.OfflineStubEnabled());
    EXPECT_FALSE(gateway.GetStubScenario());

    server.Answers[std::string(Server::ServerEndpoints::InfinityStageClear)] = ::Testing::ScriptedServer::Success();
    Server::InfinityStageClearRequest request;
    // More than 32 bits can hold.
    request.Score = 123456789012;
    request.Atk = 40;
    auto sent = gateway.SubmitClearAsync(request, {});
    ASSERT_TRUE(sent.IsCompleted());
    EXPECT_TRUE(sent.Result().IsSuccess());
    ASSERT_EQ(server.Requests.size(), 1u);
    std::vector<std::string> members;
    for (const auto& member : server.Requests[0].second.AsObject())
        members.push_back(member.Name);
    // The comparison is ordered, and op_id comes last. Members the request left at their defaults
    // are sent too.
    EXPECT_EQ(members, (std::vector<std::string>{"profile_border", "profile_icon", "applied_pass_type", "equip_weapon",
                                                 "equip_body", "score", "atk", "op_id"}));

    // Without a scripted answer the client fails, and the gateway hands that failure on.
    auto entered = gateway.EnterAsync(false, {});
    ASSERT_TRUE(entered.IsCompleted());
    EXPECT_FALSE(entered.Result().IsSuccess());
    EXPECT_FALSE(entered.Result().Data);
}

TEST(HordeServerGatewayTest, ACancelledCallEndsCancelledNotFailed)
{
    ::Testing::ScriptedServer server;
    HordeServerGateway gateway(&server);
    Engine::CancellationSource cancel;
    // Cancelled before the call, so the result doesn't depend on timing.
    cancel.Cancel();
    auto call = gateway.GetRankAsync(cancel.Token());
    ASSERT_TRUE(call.IsCompleted());
    EXPECT_TRUE(call.IsCancelled());
    EXPECT_THROW(HordeServerGateway(nullptr), Engine::ArgumentNullError);
}

TEST(HordeServerGatewayTest, WhatTheClientThrowsBecomesANetworkFailureButACancellation)
{
    ::Testing::ScriptedServer server;
    HordeServerGateway gateway(&server);
    server.ThrownOnCall[std::string(Server::ServerEndpoints::InfinityStageClear)] =
        std::make_exception_ptr(std::runtime_error("cipher refused"));
    // An int has no message to read, so this covers a throw that isn't a std::exception; it must
    // still end as a Network failure.
    server.ThrownOnCall[std::string(Server::ServerEndpoints::InfinityRankingGetRank)] = std::make_exception_ptr(42);
    server.ThrownOnCall[std::string(Server::ServerEndpoints::InfinityRankingEnter)] =
        std::make_exception_ptr(Engine::CancelledError());

    auto sent = gateway.SubmitClearAsync({}, {});
    ASSERT_TRUE(sent.IsCompleted());
    EXPECT_EQ(sent.Result().ErrorKind, Server::ServerErrorKind::Network);
    EXPECT_EQ(sent.Result().HttpStatus, 0);
    EXPECT_EQ(sent.Result().Message, "cipher refused");
    auto ranked = gateway.GetRankAsync({});
    ASSERT_TRUE(ranked.IsCompleted());
    EXPECT_EQ(ranked.Result().ErrorKind, Server::ServerErrorKind::Network);
    auto entered = gateway.EnterAsync(false, {});
    // Unlike the other two throws, a CancelledError must stay a cancellation, so there is no
    // result to read.
    ASSERT_TRUE(entered.IsCompleted());
    EXPECT_TRUE(entered.IsCancelled());
}

TEST(HordeOfflineStubTest, CannedRankingsFollowTheGradeBands)
{
    // Asking for 0 rows still gives one, and 250 below is cut to 100.
    const auto one = HordeOfflineStub::CreateRankingRows(0, 2, false, 0);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].Rank, 1);
    EXPECT_EQ(one[0].Grade, 1);
    EXPECT_EQ(one[0].NickName, "DEV_1");
    EXPECT_EQ(one[0].Score, 1500000);
    EXPECT_EQ(one[0].TierName, "Gold");

    const auto many = HordeOfflineStub::CreateRankingRows(250, 0, false, 0);
    ASSERT_EQ(many.size(), 100u);
    // The bands of the game's tables, as the server settles a week: 1 to 4, 5 to 19, 20 to 49, 50 on.
    std::vector<std::int32_t> grades;
    for (std::size_t rank : {4u, 5u, 19u, 20u, 49u, 50u})
        grades.push_back(many[rank - 1].Grade);
    EXPECT_EQ(grades, (std::vector<std::int32_t>{1, 2, 2, 3, 3, 4}));
    // Scores may fall below zero: from 1500000 at rank 1 to -480000 at rank 100 is 1980000 over 99
    // places, 20000 a place on average.
    EXPECT_EQ(many.back().Score, -480000);

    // Ten rows forced to grade 2 begin at rank 5 and end at 14.
    auto forced = HordeStubScenario::Default().WithRanking(10, 3, false, 2);
    ASSERT_TRUE(forced.Ranking);
    EXPECT_EQ(forced.Ranking->front().Rank, 5) << "grade 2's band starts at its cut-line";
    EXPECT_EQ(forced.Ranking->back().Rank, 14);
    EXPECT_EQ(forced.MyRank, 7);
    // The rows start at rank 5, so rank 7 sits at index 2. The player's score has to match that
    // row.
    EXPECT_EQ(HordeOfflineStub::CreateGetRankResponse(5, &forced).MyScore, forced.Ranking->at(2).Score);

    // The first rank of each grade; a grade the bands do not name starts the last band.
    std::vector<std::int32_t> cutlines;
    for (std::int32_t grade : {1, 2, 3, 4, 5, 0, -1})
        cutlines.push_back(HordeOfflineStub::ResolveCutlineRank(grade));
    EXPECT_EQ(cutlines, (std::vector<std::int32_t>{1, 5, 20, 50, 50, 50, 50}));
}

TEST(HordeOfflineStubTest, SettlementsAndTierlessScenarios)
{
    const auto scenario = HordeStubScenario::ForSettlement(1, 2, 70000, 12, 5);
    ASSERT_TRUE(scenario.Settlement && scenario.Settlement->PrevRankList && scenario.Settlement->MyInfo);
    std::vector<std::int64_t> top;
    for (const auto& row : *scenario.Settlement->PrevRankList)
        top.push_back(row.PrevSeasonScore);
    // The top three sit 10000 apart, the lowest of them 10000 above the player's own 70000.
    EXPECT_EQ(top, (std::vector<std::int64_t>{100000, 90000, 80000}));
    EXPECT_EQ(scenario.Settlement->MyInfo->Rank, 12);
    EXPECT_EQ(scenario.Settlement->MyInfo->PrevSeasonScore, 70000);
    // Someone who took no part still gets a settlement, but without an entry of their own.
    EXPECT_FALSE(HordeStubScenario::ForNonParticipantSettlement(1, 2, 3).Settlement->MyInfo);

    HordeStubScenario tierless;
    // Tier -1 stands for no tier, which both responses have to express in their own way: one
    // leaves out TierInfo, the other clears HasTier.
    tierless.Tier = -1;
    EXPECT_FALSE(HordeOfflineStub::CreateEnterResponse(&tierless).TierInfo);
    EXPECT_FALSE(HordeOfflineStub::CreateGetRankResponse(0, &tierless).HasTier);
    // A tier number without a name falls back to its digits.
    EXPECT_EQ(HordeOfflineStub::ResolveTierName(42), "42");
}

} // namespace
} // namespace Quellmark::Modes
