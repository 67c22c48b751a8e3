#include "backend/BackendFixture.h"
#include "backend/HordeEndpoints.h"

#include "game/server/wire/HordeRecords.h"
#include "game/server/wire/ServerEndpoints.h"

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

namespace Wire = Quellmark::Server;
using Testing::BackendTest;
using Testing::Session;

constexpr std::int64_t Hour = 60LL * 60 * 1000;

class HordeTest : public BackendTest
{
protected:
    Wire::ServerResponse<Engine::JsonValue> Score(const Session& session, std::int64_t score)
    {
        Wire::InfinityStageClearRequest clear;
        clear.Score = score;
        clear.Atk = 40;
        clear.ProfileIcon = 3;
        return Call<Engine::JsonValue>(std::string(Wire::ServerEndpoints::InfinityStageClear), clear, session.Token);
    }
    Wire::ServerResponse<Wire::InfinityRankingEnterResponse> Enter(const Session& session)
    {
        return Call<Wire::InfinityRankingEnterResponse>(std::string(Wire::ServerEndpoints::InfinityRankingEnter),
                                                        Wire::InfinityRankingEnterRequest{}, session.Token);
    }
    Wire::ServerResponse<Wire::InfinityRankingGetRankResponse> Rank(const Session& session)
    {
        return Call<Wire::InfinityRankingGetRankResponse>(std::string(Wire::ServerEndpoints::InfinityRankingGetRank),
                                                          Engine::JsonValue::MakeObject(), session.Token);
    }
    Wire::ServerResponse<Engine::JsonValue> Claim(const Session& session, std::string weekStart = {},
                                                  std::string opId = {})
    {
        return Call<Engine::JsonValue>(
            std::string(Wire::ServerEndpoints::InfinityRankingClaimSeasonReward),
            Wire::InfinityRankingClaimSeasonRewardRequest{std::move(weekStart), std::move(opId)}, session.Token);
    }
    Session Named(const std::string& device, const std::string& name)
    {
        Session session = GuestLogin(device);
        SaveTable(session, "player", R"({"nickname": ")" + name + R"(", "level": 12})");
        return session;
    }
};

TEST_F(HordeTest, TheWeeksBestScoreRanksInItsTierAndAnEmptyRankingIsStillAList)
{
    Session ann = Named("device-a", "Ann");
    Session bob = Named("device-b", "<b>Bob</b>");
    Session cid = Named("device-c", "Cid");
    auto lonely = Rank(cid);
    ASSERT_TRUE(lonely.IsSuccess()) << lonely.Message;
    ASSERT_TRUE(lonely.Data->Ranking);
    EXPECT_TRUE(lonely.Data->Ranking->empty());
    EXPECT_EQ(lonely.Data->MyRank, 0);

    ASSERT_TRUE(Score(cid, 4000).IsSuccess());
    _clock->Advance(Hour);
    ASSERT_TRUE(Score(ann, 5000).IsSuccess());
    ASSERT_TRUE(Score(ann, 3000).IsSuccess()) << "a lower score changes nothing";
    ASSERT_TRUE(Score(bob, 7000).IsSuccess());
    _clock->Advance(Hour);
    ASSERT_TRUE(Score(cid, 5000).IsSuccess()) << "a tie ranks the earlier score first";
    EXPECT_FALSE(Score(cid, -1).IsSuccess());

    auto board = Rank(ann);
    ASSERT_TRUE(board.IsSuccess());
    std::vector<std::string> rows;
    for (const auto& row : *board.Data->Ranking)
        rows.push_back(std::to_string(row.Rank) + " " + row.NickName + " " + std::to_string(row.Score));
    EXPECT_EQ(rows, (std::vector<std::string>{"1 <b>Bob</b> 7000", "2 Ann 5000", "3 Cid 5000"}));
    EXPECT_EQ(board.Data->MyRank, 2);
    EXPECT_EQ(board.Data->MyScore, 5000);
    EXPECT_TRUE(board.Data->Ranking->front().GamerId.empty());
    EXPECT_EQ(board.Data->Ranking->front().Atk, 40);
    ASSERT_TRUE(board.Data->TierInfo);
    EXPECT_EQ(board.Data->TierInfo->TierName, "Bronze");
}

TEST_F(HordeTest, AWeekSettlesOnFridayIntoAClaimThatPromotesOnceAndARetriedClaimSucceedsAcrossRestarts)
{
    Session ann = Named("device-a", "Ann");
    Session cid = Named("device-c", "Cid");
    ASSERT_TRUE(Score(ann, 120000).IsSuccess());
    auto sameWeek = Enter(ann);
    ASSERT_TRUE(sameWeek.IsSuccess());
    ASSERT_TRUE(sameWeek.Data);
    EXPECT_FALSE(sameWeek.Data->PrevSeasonSettlement);

    // From 2026-12-28 16:00 to Friday 2027-01-01 00:00 UTC.
    _clock->Advance(79 * Hour);
    EXPECT_EQ(Backend::HordeEndpoints::WeekOf(_clock->UtcNow()), "2026-12-25");
    _clock->Advance(Hour);
    EXPECT_EQ(Backend::HordeEndpoints::WeekOf(_clock->UtcNow()), "2027-01-01");
    auto entered = Enter(ann);
    ASSERT_TRUE(entered.IsSuccess());
    ASSERT_TRUE(entered.Data->PrevSeasonSettlement);
    const auto& settlement = *entered.Data->PrevSeasonSettlement;
    EXPECT_EQ(settlement.Tier, 0);
    EXPECT_EQ(settlement.Grade, 1);
    EXPECT_EQ(settlement.PrevMyRank, 1);
    EXPECT_EQ(settlement.PrevSeasonScore, 120000);
    ASSERT_TRUE(settlement.MyInfo);
    EXPECT_EQ(settlement.MyInfo->PrevSeasonScore, 120000);
    // The final standings carry each row's score of the week that ended, which they show.
    ASSERT_TRUE(settlement.PrevRankList);
    ASSERT_EQ(settlement.PrevRankList->size(), 1u);
    EXPECT_EQ(settlement.PrevRankList->front().NickName, "Ann");
    EXPECT_EQ(settlement.PrevRankList->front().PrevSeasonScore, 120000);
    EXPECT_EQ(entered.Data->TierInfo->Tier, 1) << "a grade 1 moves a tier up";
    EXPECT_FALSE(Enter(cid).Data->PrevSeasonSettlement) << "no score, no settlement";

    // A restart keeps the settled week: the entry offers the same settlement and settles nothing again.
    Restart();
    ann = GuestLogin("device-a");
    cid = GuestLogin("device-c");
    auto reentered = Enter(ann);
    ASSERT_TRUE(reentered.IsSuccess());
    ASSERT_TRUE(reentered.Data->PrevSeasonSettlement);
    EXPECT_EQ(reentered.Data->PrevSeasonSettlement->Grade, 1);
    EXPECT_EQ(reentered.Data->PrevSeasonSettlement->PrevSeasonScore, 120000);
    EXPECT_EQ(reentered.Data->TierInfo->Tier, 1) << "promoted once";

    ASSERT_TRUE(Claim(ann).IsSuccess());
    ASSERT_TRUE(Claim(ann).IsSuccess()) << "sent again after a lost answer";
    EXPECT_FALSE(Enter(ann).Data->PrevSeasonSettlement);
    Restart();
    ann = GuestLogin("device-a");
    cid = GuestLogin("device-c");
    EXPECT_FALSE(Enter(ann).Data->PrevSeasonSettlement) << "a claim outlives a restart";
    // The new week ranks in the new tier.
    ASSERT_TRUE(Score(ann, 10).IsSuccess());
    EXPECT_EQ(Rank(ann).Data->Ranking->front().Tier, 1);
    EXPECT_TRUE(Rank(cid).Data->Ranking->empty());
}

// A claim names its week: sent again after a lost answer it finds that week claimed and leaves the next
// settled week for its own claim.
TEST_F(HordeTest, AClaimAndItsRetryLeaveTheNextWeeksSettlement)
{
    Session ann = Named("device-a", "Ann");
    ASSERT_TRUE(Score(ann, 105'000).IsSuccess());
    // To Friday 2027-01-01, then to the Friday after it.
    _clock->Advance(80 * Hour);
    ASSERT_TRUE(Score(ann, 107'000).IsSuccess());
    _clock->Advance(7 * 24 * Hour);

    auto first = Enter(ann);
    ASSERT_TRUE(first.IsSuccess());
    ASSERT_TRUE(first.Data->PrevSeasonSettlement);
    EXPECT_EQ(first.Data->PrevSeasonSettlement->PrevSeasonScore, 105'000);
    const std::string week = first.Data->PrevSeasonStartTime;
    ASSERT_TRUE(Claim(ann, week).IsSuccess());
    ASSERT_TRUE(Claim(ann, week).IsSuccess()) << "sent again after a lost answer";

    auto next = Enter(ann);
    ASSERT_TRUE(next.Data->PrevSeasonSettlement) << "the retry took the next week's settlement";
    EXPECT_EQ(next.Data->PrevSeasonSettlement->PrevSeasonScore, 107'000);
    EXPECT_NE(next.Data->PrevSeasonStartTime, week);

    auto elsewhere = Claim(ann, "2026-12-11T00:00:00Z");
    EXPECT_FALSE(elsewhere.IsSuccess()) << "a week without a settlement";
    EXPECT_EQ(elsewhere.Code, Backend::ResultCode::NotFound);
    EXPECT_EQ(Claim(ann, "last week").Code, Backend::ResultCode::MalformedRequest);
    ASSERT_TRUE(Claim(ann, next.Data->PrevSeasonStartTime).IsSuccess());
    EXPECT_FALSE(Enter(ann).Data->PrevSeasonSettlement);
}

// A claim under the device's id is answered once: its repeat gets the same answer, a refusal too, and
// claims nothing more.
TEST_F(HordeTest, AClaimsRepeatUnderItsIdIsAnsweredAsTheClaimWas)
{
    Session ann = Named("device-a", "Ann");
    ASSERT_TRUE(Score(ann, 105'000).IsSuccess());
    _clock->Advance(80 * Hour);
    ASSERT_TRUE(Score(ann, 107'000).IsSuccess());
    _clock->Advance(7 * 24 * Hour);
    const std::string week = Enter(ann).Data->PrevSeasonStartTime;

    EXPECT_EQ(Claim(ann, "2026-12-11T00:00:00Z", "op-none").Code, Backend::ResultCode::NotFound);
    ASSERT_TRUE(Claim(ann, week, "op-a").IsSuccess());
    ASSERT_TRUE(Claim(ann, week, "op-a").IsSuccess()) << "sent again after a lost answer";
    EXPECT_EQ(Claim(ann, "2026-12-11T00:00:00Z", "op-none").Code, Backend::ResultCode::NotFound);
    auto next = Enter(ann);
    ASSERT_TRUE(next.Data->PrevSeasonSettlement) << "the repeat claimed no other week";
    EXPECT_NE(next.Data->PrevSeasonStartTime, week);
}

// A run given up at once scores its difficulty's 100,000 alone, which no tier's least score lets through:
// the week is settled without a claim and the tier moves as for its lowest grade; a score at the least
// score is paid.
TEST_F(HordeTest, AGivenUpWeekIsSettledWithoutAClaimAndAScoreAtTheTiersLeastScoreIsPaid)
{
    Session ann = Named("device-a", "Ann");
    Session bob = Named("device-b", "Bob");
    // A first week that lifts Ann to Silver, whose least score is 105,000.
    ASSERT_TRUE(Score(ann, 110'000).IsSuccess());
    _clock->Advance(80 * Hour);
    ASSERT_EQ(Enter(ann).Data->TierInfo->Tier, 1);
    ASSERT_TRUE(Claim(ann).IsSuccess());

    ASSERT_TRUE(Score(ann, 100'000).IsSuccess()) << "given up at difficulty 1";
    ASSERT_TRUE(Score(bob, 102'500).IsSuccess()) << "Bronze's least score";
    _clock->Advance(7 * 24 * Hour);

    auto given = Enter(ann);
    ASSERT_TRUE(given.IsSuccess());
    EXPECT_FALSE(given.Data->PrevSeasonSettlement) << "first of its tier, but below every grade's least score";
    EXPECT_EQ(given.Data->TierInfo->Tier, 0) << "moved down as the lowest grade";
    EXPECT_EQ(given.Data->TierInfo->Grade, 4);
    auto paid = Enter(bob);
    ASSERT_TRUE(paid.Data->PrevSeasonSettlement);
    EXPECT_EQ(paid.Data->PrevSeasonSettlement->Grade, 1);
    EXPECT_EQ(paid.Data->TierInfo->Tier, 1);
}

// A grade is the best one that both the rank reaches and whose least score the week's score meets; a
// grade without a least score asks only for the rank.
TEST_F(HordeTest, ARankBelowItsGradesLeastScoreFallsToTheGradeItMeets)
{
    WriteContent("balance/HordeTierRewardConfigs.json",
                 R"({"_configs":[{"Tier":0,"Grade":1,"RankingCutline":1,"MinClearPoint":300000},)"
                 R"({"Tier":0,"Grade":2,"RankingCutline":2,"MinClearPoint":200000},)"
                 R"({"Tier":0,"Grade":3,"RankingCutline":3,"MinClearPoint":0},)"
                 R"({"Tier":0,"Grade":4,"RankingCutline":5,"MinClearPoint":400000}]})");
    struct Case
    {
        const char* Name;
        std::int64_t Score;
        std::int32_t Rank;
        std::int32_t Grade;
    };
    const std::vector<Case> cases{
        {"Ann", 250'000, 1, 2}, // first, short of grade 1's least score
        {"Bob", 200'000, 2, 2}, // its own band, at the least score
        {"Cid", 199'999, 3, 3}, // short of grade 2's, which its rank does not reach anyway
        {"Dee", 10, 4, 3},      // grade 3 asks for no score
        {"Eve", 5, 5, 0},       // the last band asks for more than any of them made
    };
    std::vector<Session> sessions;
    for (const Case& c : cases)
    {
        sessions.push_back(Named(std::string("device-") + c.Name, c.Name));
        ASSERT_TRUE(Score(sessions.back(), c.Score).IsSuccess());
        _clock->Advance(1);
    }
    // The board's rows take the grade of the band that their rank lies in, by the same cut-lines.
    auto board = Rank(sessions[0]);
    ASSERT_TRUE(board.IsSuccess());
    std::vector<std::int32_t> rowGrades;
    for (const auto& row : *board.Data->Ranking)
        rowGrades.push_back(row.Grade);
    EXPECT_EQ(rowGrades, (std::vector<std::int32_t>{1, 2, 3, 3, 4}));
    _clock->Advance(80 * Hour);
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        auto entered = Enter(sessions[i]);
        ASSERT_TRUE(entered.IsSuccess());
        if (cases[i].Grade == 0)
        {
            EXPECT_FALSE(entered.Data->PrevSeasonSettlement) << cases[i].Name;
            continue;
        }
        ASSERT_TRUE(entered.Data->PrevSeasonSettlement) << cases[i].Name;
        EXPECT_EQ(entered.Data->PrevSeasonSettlement->PrevMyRank, cases[i].Rank) << cases[i].Name;
        EXPECT_EQ(entered.Data->PrevSeasonSettlement->Grade, cases[i].Grade) << cases[i].Name;
        EXPECT_EQ(entered.Data->PrevSeasonSettlement->MyInfo->Grade, cases[i].Grade) << cases[i].Name;
    }
}

// A score is bounded by the game's own scoring of its stage rows: difficulty, every wave cleared and
// every enemy that the waves send killed at the highest kill coefficient.
TEST_F(HordeTest, AScoreBeyondWhatARunCanMakeIsRefusedAndNotKept)
{
    Session ann = Named("device-a", "Ann");
    // With the game's own tables, a run of the highest difficulty stays within 600000.
    EXPECT_EQ(Score(ann, 9'999'999).Code, 400);
    EXPECT_EQ(Score(ann, INT64_MAX).Code, 400);
    EXPECT_EQ(Rank(ann).Data->MyScore, 0);
    ASSERT_TRUE(Score(ann, 511'000).IsSuccess());

    // The server's own tables, which the game then plays by, move the bound: one stage of difficulty 2
    // whose one wave sends 10 enemies and an elite, 2 × 100000 + 20 × 500 + 11 × 50.
    WriteContent("balance/HordeStageConfigs.json", R"({"_configs":[{"Id":201,"ThemeId":2,"Difficulty":2}]})");
    WriteContent("balance/HordeWaveConfigs.json",
                 R"({"_configs":[{"Id":1,"StageId":201,"WaveIndex":1,"EnemyCount":10,"EliteEnemyIds":"3",)"
                 R"("EliteEnemyCounts":"","IsBossWave":false}]})");
    Session bob = Named("device-b", "Bob");
    EXPECT_EQ(Score(bob, 210'551).Code, 400);
    ASSERT_TRUE(Score(bob, 210'550).IsSuccess());
    EXPECT_EQ(Rank(bob).Data->MyScore, 210'550);
}

// The bound that the server's notes give for the game's own tables is the bound the server keeps: a score
// of that figure is taken, one more is refused.
TEST_F(HordeTest, TheNotesBoundOfAHordeScoreIsTheBoundOfTheGamesOwnTables)
{
    const auto notes = Backend::ServerOptions::DefaultConfigFolder().parent_path().parent_path() / "docs" / "server.md";
    std::ifstream file(notes);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::smatch found;
    ASSERT_TRUE(std::regex_search(text, found, std::regex("With the game's own tables the bound is ([0-9,]+)\\.")));
    std::string digits = found[1];
    std::erase(digits, ',');
    const std::int64_t bound = std::stoll(digits);
    Session ann = Named("device-a", "Ann");
    EXPECT_EQ(Score(ann, bound + 1).Code, 400) << bound;
    EXPECT_TRUE(Score(ann, bound).IsSuccess()) << bound;
}

} // namespace
