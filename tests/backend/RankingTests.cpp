/*
 * Checks the stage ranking: how cleared runs add up on the season and total boards, how the best
 * board orders players, and which records are refused. A test makes players with Named, reports
 * runs with Clear and reads a board with Board; Names turns its rows into short "name:score" texts
 * that are compared together with their order. Moving _clock into the next month starts a new
 * season, and Restart shows what is kept on disk.
 */
#include "backend/BackendFixture.h"

#include "game/server/wire/AccountRecords.h"
#include "game/server/wire/RankingRecords.h"
#include "game/server/wire/ServerEndpoints.h"

namespace {

namespace Wire = Quellmark::Server;
using Testing::BackendTest;
using Testing::Session;

// One day in milliseconds, 86,400,000, as _clock->Advance takes it.
constexpr std::int64_t Day = 24LL * 60 * 60 * 1000;

class RankingTest : public BackendTest
{
protected:
    // Reports one cleared run. The runId identifies the run, so sending the same one again must
    // not add to the score. The icon, border and body are fixed values that a test later looks for
    // in the board's row.
    Wire::ServerResponse<Engine::JsonValue> Clear(const Session& session, std::int32_t stage, std::int32_t wave,
                                                  std::string runId)
    {
        Wire::StageClearRequest clear;
        clear.StageId = stage;
        clear.WaveReached = wave;
        clear.RunId = std::move(runId);
        clear.ProfileIcon = 3;
        clear.ProfileBorder = 7;
        clear.EquipBody = 2001;
        return Call<Engine::JsonValue>(std::string(Wire::ServerEndpoints::StageClear), clear, session.Token);
    }

    Wire::ServerResponse<Wire::RankingResponseDto> Board(const Session& session, std::string type, std::int32_t stage)
    {
        return Call<Wire::RankingResponseDto>(std::string(Wire::ServerEndpoints::GetStageRanking),
                                              Wire::RankingGetStageRankingRequest{std::move(type), stage},
                                              session.Token);
    }

    // Keeps the order of the board, so comparing the result checks places and scores at once. A
    // reply without ranking data gives an empty list.
    static std::vector<std::string> Names(const Wire::RankingResponseDto& board)
    {
        std::vector<std::string> names;
        for (const auto& row : board.RankingData.value_or(std::vector<Wire::RankingItemDto>{}))
            names.push_back(row.NickName + ":" + std::to_string(row.Score));
        return names;
    }

    // The boards take the shown name and level from this saved player table. The name is put into
    // the JSON as it is, so it must not contain quotes or backslashes.
    Session Named(const std::string& device, const std::string& name)
    {
        Session session = GuestLogin(device);
        SaveTable(session, "player", R"({"nickname": ")" + name + R"(", "level": 12})");
        return session;
    }
};

TEST_F(RankingTest, SeasonAndTotalBoardsSumTheWavesOfAStageAndARepeatedRunCountsOnce)
{
    Session ann = Named("device-a", "Ann");
    Session bob = Named("device-b", "Bob");
    ASSERT_TRUE(Clear(ann, 1, 10, "a1").IsSuccess());
    ASSERT_TRUE(Clear(ann, 1, 10, "a1").IsSuccess()) << "sent again after a lost answer";
    ASSERT_TRUE(Clear(bob, 1, 6, "b1").IsSuccess());
    ASSERT_TRUE(Clear(bob, 2, 25, "b2").IsSuccess()) << "another stage is another board";

    // The clock moves from December into January, so the earlier runs leave the season board but
    // stay in the total.
    _clock->Advance(31 * Day); // into the next month
    ASSERT_TRUE(Clear(bob, 1, 5, "b3").IsSuccess());

    auto season = Board(ann, "SEASON", 1);
    ASSERT_TRUE(season.IsSuccess()) << season.Message;
    // Only Bob's run of 5 waves falls in the new season.
    EXPECT_EQ(Names(*season.Data), (std::vector<std::string>{"Bob:5"}));
    EXPECT_FALSE(season.Data->MyRanking) << "Ann has no run this season";
    EXPECT_FALSE(season.Data->MyRankingInfo);

    auto total = Board(ann, "TOTAL", 1);
    // Bob has 6 + 5 = 11 waves on stage 1; his 25 waves on stage 2 do not count here. Ann has 10
    // and not 20, because run "a1" was sent twice.
    EXPECT_EQ(Names(*total.Data), (std::vector<std::string>{"Bob:11", "Ann:10"}));
    ASSERT_TRUE(total.Data->MyRanking);
    EXPECT_EQ(*total.Data->MyRanking, 2);
    ASSERT_TRUE(total.Data->MyRankingInfo);
    // The caller's own row carries the level from the saved player table and the looks sent with
    // the run.
    const auto& mine = *total.Data->MyRankingInfo;
    EXPECT_EQ(mine.NickName, "Ann");
    EXPECT_EQ(mine.UserLevel, 12);
    EXPECT_EQ(mine.ProfileIcon, 3);
    EXPECT_EQ(mine.ProfileBorder, 7);
    EXPECT_EQ(mine.EquipBody, 2001);
    EXPECT_EQ(mine.BestStageId, 1);
    EXPECT_EQ(mine.BestWave, 10);
    for (const auto& row : *total.Data->RankingData)
        EXPECT_TRUE(row.GamerId.empty()) << "no account id leaves the server";
}

TEST_F(RankingTest, TheBestBoardOrdersByStageThenWaveAndIgnoresTheStageAsked)
{
    Session ann = Named("device-a", "Ann");
    Session bob = Named("device-b", "Bob");
    Session cid = Named("device-c", "Cid");
    // Bob has a run on each stage so that the order is unambiguous: his wave 3 on stage 2 must
    // outrank his own wave 19 on stage 1, and Ann's wave 18 there.
    Clear(ann, 1, 18, "a1");
    Clear(bob, 2, 3, "b1");
    Clear(bob, 1, 19, "b2");
    Clear(cid, 2, 9, "c1");

    // Stage 7 has no runs in this test, so a board that filtered by the requested stage would come
    // back without rows.
    auto best = Board(ann, "BEST", 7);
    ASSERT_TRUE(best.IsSuccess()) << best.Message;
    ASSERT_EQ(best.Data->RankingData->size(), 3u);
    EXPECT_EQ((*best.Data->RankingData)[0].NickName, "Cid");
    EXPECT_EQ((*best.Data->RankingData)[1].NickName, "Bob");
    EXPECT_EQ((*best.Data->RankingData)[1].BestStageId, 2);
    EXPECT_EQ((*best.Data->RankingData)[1].BestWave, 3);
    EXPECT_EQ(*best.Data->MyRanking, 3);
}

TEST_F(RankingTest, RecordsHoldAcrossARestartAndTheNameFollowsTheAccount)
{
    Session ann = Named("device-a", "Ann");
    Clear(ann, 1, 8, "a1");
    // The rename comes after the run was recorded. The board must show the new name beside the old
    // score, so the name cannot be one fixed when the run was reported.
    auto renamed =
        Call<Wire::AccountUpdateNickNameResponse>(std::string(Wire::ServerEndpoints::UpdateNickName),
                                                  Wire::AccountUpdateNickNameRequest{.NickName = "Annie"}, ann.Token);
    ASSERT_TRUE(renamed.IsSuccess()) << renamed.Message;
    Restart();
    auto board = Board(ann, "TOTAL", 1);
    EXPECT_EQ(Names(*board.Data), (std::vector<std::string>{"Annie:8"}));
}

TEST_F(RankingTest, UnfitRecordsAndBoardsAreRefusedAndNothingIsStored)
{
    Session ann = Named("device-a", "Ann");
    struct Case
    {
        std::int32_t Stage;
        std::int32_t Wave;
        std::string RunId;
        std::int32_t Code;
    };
    // Each case spoils one field and leaves the others valid. The codes are listed case by case
    // because stage 99 is refused with 403, while the other records get 400.
    for (const Case& c : {Case{0, 5, "r1", 400}, Case{1, -1, "r2", 400}, Case{1, 5, "", 400},
                          Case{1, 5, "'; DROP TABLE accounts; --", 400}, Case{99, 5, "r3", 403}})
    {
        auto refused = Clear(ann, c.Stage, c.Wave, c.RunId);
        EXPECT_TRUE(refused.HasError) << c.RunId;
        EXPECT_EQ(refused.Code, c.Code) << c.RunId;
    }
    // Several refused records were for stage 1, so an empty board there shows that none of them
    // was stored before the refusal.
    EXPECT_TRUE(Board(ann, "TOTAL", 1).Data->RankingData->empty());
    EXPECT_EQ(Board(ann, "WEEKLY", 1).Code, 400);
    // A default Session stands for a caller who has not signed in.
    EXPECT_EQ(Board(Session{}, "TOTAL", 1).Code, 9997) << "a board needs a session";
}

TEST_F(RankingTest, TheSeasonIsTheCalendarMonthOfUtc)
{
    Session ann = GuestLogin("device-a");
    auto meta = Call<Wire::RankingSeasonMetaResponseDto>(std::string(Wire::ServerEndpoints::GetStageRankingSeasonMeta),
                                                         Engine::JsonValue(Engine::JsonObject{}), ann.Token);
    ASSERT_TRUE(meta.IsSuccess()) << meta.Message;
    EXPECT_EQ(meta.Data->SeasonStartAt, "2026-12-01T00:00:00.0000000Z");
    // The end is the first moment of the next month, here also of the next year, so the seasons
    // follow each other without a gap.
    EXPECT_EQ(meta.Data->SeasonEndAt, "2027-01-01T00:00:00.0000000Z");
}

// A run reaches no further than its stage's last wave row, and only a stage of the game is ranked.
TEST_F(RankingTest, ARunReachesNoFurtherThanItsStagesLastWave)
{
    Session ann = Named("device-a", "Ann");
    // Stage 1 ends at wave 20 and stage 8 at wave 80: the last wave itself is accepted and the one
    // after it refused.
    EXPECT_TRUE(Clear(ann, 1, 20, "r1").IsSuccess());
    EXPECT_EQ(Clear(ann, 1, 21, "r2").Code, 400);
    EXPECT_EQ(Clear(ann, 1, 100'000, "r3").Code, 400);
    EXPECT_TRUE(Clear(ann, 8, 80, "r4").IsSuccess());
    EXPECT_EQ(Clear(ann, 8, 81, "r5").Code, 400);
    EXPECT_EQ(Clear(ann, 9, 1, "r6").Code, 400) << "the game has no stage 9";
    // The server's own wave table, which the game then plays by, moves the bound with it.
    WriteContent("balance/WaveConfigs.json",
                 R"({"_configs":[{"Id":1,"StageId":1,"WaveIndex":1},{"Id":2,"StageId":1,"WaveIndex":2}]})");
    // The new table leaves stage 1 with two waves and applies without a restart, so wave 3,
    // allowed a moment ago, is now refused.
    EXPECT_EQ(Clear(ann, 1, 3, "r7").Code, 400);
    EXPECT_TRUE(Clear(ann, 1, 2, "r8").IsSuccess());
    // 20 + 2 = 22: the run recorded under the old bound keeps its waves, the refused runs add
    // nothing, and the 80 waves of stage 8 belong to another board.
    EXPECT_EQ(Names(*Board(ann, "TOTAL", 1).Data), (std::vector<std::string>{"Ann:22"}));
}

} // namespace
