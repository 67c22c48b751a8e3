/*
 * Checks the weekly Ark season by moving the server's clock and watching what entry, clear, rank
 * and reset answer. A clear puts a player on the running season's board, rank reads that board,
 * and once the season has ended the entry offers it to each player who was on it until that player
 * resets it. Times are counted from SeasonStart, so the offset decides which season a call falls
 * in. The clock has to be set before the call that depends on it.
 */
#include "backend/ArkEndpoints.h"
#include "backend/BackendFixture.h"

#include "game/server/wire/ArkRecords.h"
#include "game/server/wire/ServerEndpoints.h"

namespace {

namespace Wire = Quellmark::Server;
using Testing::BackendTest;
using Testing::Session;

// All offsets are in milliseconds, the unit of the clock, so they can be added to SeasonStart
// directly. A day is 86,400,000.
constexpr std::int64_t Hour = 60LL * 60 * 1000;
constexpr std::int64_t Day = 24 * Hour;
// Friday 2026-12-25 00:00 UTC, the start of a season.
constexpr std::int64_t SeasonStart = 1'798'156'800'000;

class ArkTest : public BackendTest
{
protected:
    // The base constructor has already started the server, so the new time reaches it through the
    // shared clock. Tests begin on Friday at 10:00, inside a season.
    ArkTest() { _clock->Set(SeasonStart + 10 * Hour); }

    // Card count, icon and border are fixed so that a board row can be checked against them. Only
    // the stage and Atk vary between calls.
    Wire::ServerResponse<Engine::JsonValue> Clear(const Session& session, std::int32_t stageId, std::int64_t atk = 40)
    {
        Wire::ArkClearRequest clear;
        clear.StageId = stageId;
        clear.Atk = atk;
        clear.CardCount = 12;
        clear.ProfileIcon = 3;
        clear.ProfileBorder = 5;
        return Call<Engine::JsonValue>(std::string(Wire::ServerEndpoints::ArkClear), clear, session.Token);
    }
    Wire::ServerResponse<Wire::ArkEnterResponse> Enter(const Session& session)
    {
        return Call<Wire::ArkEnterResponse>(std::string(Wire::ServerEndpoints::ArkEnter),
                                            Engine::JsonValue::MakeObject(), session.Token);
    }
    Wire::ServerResponse<Wire::ArkRankingResponse> Rank(const Session& session)
    {
        return Call<Wire::ArkRankingResponse>(std::string(Wire::ServerEndpoints::ArkGetRank),
                                              Engine::JsonValue::MakeObject(), session.Token);
    }
    // Sends an empty body that names no season; the other overload names the season and an
    // operation id.
    Wire::ServerResponse<Engine::JsonValue> Reset(const Session& session)
    {
        return Call<Engine::JsonValue>(std::string(Wire::ServerEndpoints::ArkResetLastSeasonData),
                                       Engine::JsonValue::MakeObject(), session.Token);
    }
    Wire::ServerResponse<Engine::JsonValue> Reset(const Session& session, std::string season, std::string opId)
    {
        return Call<Engine::JsonValue>(std::string(Wire::ServerEndpoints::ArkResetLastSeasonData),
                                       Wire::ArkResetLastSeasonDataRequest{std::move(season), std::move(opId)},
                                       session.Token);
    }
    // The board takes its names from the saved player table, so the name is stored there. It is
    // pasted into the JSON unescaped and must hold no quotes or backslashes.
    Session Named(const std::string& device, const std::string& name)
    {
        Session session = GuestLogin(device);
        SaveTable(session, "player", R"({"nickname": ")" + name + R"(", "level": 12})");
        return session;
    }
    // Turns each row into rank, name and stage, such as "2 Ann 6020", so that a whole board is
    // compared in one step. RankingResult must be set.
    static std::vector<std::string> Rows(const Wire::ArkRankingResponse& board)
    {
        std::vector<std::string> rows;
        for (const auto& row : *board.RankingResult)
            rows.push_back(std::to_string(row.Rank) + " " + row.NickName + " " + std::to_string(row.StageId));
        return rows;
    }
};

TEST_F(ArkTest, TheEntryAnswersTheSeasonFromFridayToMondayAndTheNextOneOnceItEnds)
{
    Session ann = GuestLogin("device-a");
    struct Case
    {
        std::int64_t At;
        const char* Start;
        const char* End;
    };
    // The start belongs to the season and the end does not: one millisecond before Monday 00:00
    // still answers the old season, and Monday 00:00 the next. The fourth case sets the clock back
    // to just before the first season, so the answer must follow the time alone.
    const Case cases[] = {
        {SeasonStart, "2026-12-25T00:00:00.0000000Z", "2026-12-28T00:00:00.0000000Z"},
        {SeasonStart + 3 * Day - 1, "2026-12-25T00:00:00.0000000Z", "2026-12-28T00:00:00.0000000Z"},
        {SeasonStart + 3 * Day, "2027-01-01T00:00:00.0000000Z", "2027-01-04T00:00:00.0000000Z"},
        {SeasonStart - 1, "2026-12-25T00:00:00.0000000Z", "2026-12-28T00:00:00.0000000Z"},
        {SeasonStart + 7 * Day + 5 * Hour, "2027-01-01T00:00:00.0000000Z", "2027-01-04T00:00:00.0000000Z"},
    };
    for (const auto& c : cases)
    {
        _clock->Set(c.At);
        auto entered = Enter(ann);
        ASSERT_TRUE(entered.IsSuccess()) << entered.Message;
        ASSERT_TRUE(entered.Data->SeasonData);
        EXPECT_EQ(entered.Data->SeasonData->RankingStartDate, c.Start) << c.At;
        EXPECT_EQ(entered.Data->SeasonData->RankingEndDate, c.End) << c.At;
        EXPECT_TRUE(entered.Data->SeasonData->BannedModuleIds);
        // Ann has cleared nothing, so no ended season has a board to offer her.
        EXPECT_FALSE(entered.Data->PrevRankingInfo);
    }
}

TEST_F(ArkTest, TheBoardKeepsEachPlayersBestStageOfTheSeasonInRankOrder)
{
    Session ann = Named("device-a", "Ann");
    // The markup in the name must come back unchanged in the row.
    Session bob = Named("device-b", "<b>Bob</b>");
    Session cid = Named("device-c", "Cid");
    auto lonely = Rank(cid);
    ASSERT_TRUE(lonely.IsSuccess()) << lonely.Message;
    EXPECT_TRUE(lonely.Data->RankingResult->empty());
    // Rank 0 means that the caller is not on the board; real ranks start at 1.
    EXPECT_EQ(lonely.Data->MyRankInfo->Rank, 0);
    EXPECT_EQ(lonely.Data->TotalCount, 0);

    // This 6012 is replaced later by 6020, so Cid must end with one row and not two.
    ASSERT_TRUE(Clear(cid, 6012).IsSuccess());
    _clock->Advance(Hour);
    ASSERT_TRUE(Clear(ann, 6020, 55).IsSuccess());
    ASSERT_TRUE(Clear(ann, 6003, 99).IsSuccess()) << "a lower stage changes nothing";
    ASSERT_TRUE(Clear(ann, 6020, 99).IsSuccess()) << "nor does the same one again";
    ASSERT_TRUE(Clear(bob, 6031).IsSuccess());
    _clock->Advance(Hour);
    ASSERT_TRUE(Clear(cid, 6020).IsSuccess()) << "a tie ranks the earlier clear first";
    // Numbers below and above the stages that this test clears are refused, not pulled into range.
    for (std::int32_t refused : {6000, 6301, 12, -1})
        EXPECT_EQ(Clear(cid, refused).Code, 400) << refused;
    // A valid clear of 6100 would put Cid first. The negative Atk is refused, and the board below
    // still shows him at 6020.
    EXPECT_EQ(Clear(cid, 6100, -5).Code, 400);

    auto board = Rank(ann);
    ASSERT_TRUE(board.IsSuccess());
    // Ann and Cid both reached 6020, Ann at 11:00 and Cid at 12:00, so Ann stands above him.
    EXPECT_EQ(Rows(*board.Data), (std::vector<std::string>{"1 <b>Bob</b> 6031", "2 Ann 6020", "3 Cid 6020"}));
    EXPECT_EQ(board.Data->MyRankInfo->Rank, 2);
    EXPECT_EQ(board.Data->TotalCount, 3);
    const auto& annRow = board.Data->RankingResult->at(1);
    // The value comes from the clear that set the best stage. The later ones with 99 did not
    // improve the stage, so they did not touch the row.
    EXPECT_EQ(annRow.Atk, 55);
    EXPECT_EQ(annRow.CardCount, 12);
    EXPECT_EQ(annRow.ProfileIcon, 3);
    EXPECT_EQ(annRow.ProfileBorder, 5);
    // The clock began at 10:00 and moved one hour before Ann's clear.
    EXPECT_EQ(annRow.UpdatedAt, "2026-12-25T11:00:00.0000000Z");
    // Rows do not reveal the account ids of the players.
    EXPECT_TRUE(annRow.GamerId.empty());

    // Between two seasons a clear is taken and not kept; the board is the coming season's, empty.
    _clock->Set(SeasonStart + 3 * Day + Hour);
    ASSERT_TRUE(Clear(ann, 6200).IsSuccess());
    EXPECT_EQ(Rank(ann).Data->TotalCount, 0);
}

TEST_F(ArkTest, TheLastSeasonsBoardWaitsUntilItsResetAlsoAcrossARestart)
{
    Session ann = Named("device-a", "Ann");
    Session bob = Named("device-b", "Bob");
    Session cid = Named("device-c", "Cid");
    ASSERT_TRUE(Clear(ann, 6057).IsSuccess());
    ASSERT_TRUE(Clear(bob, 6070).IsSuccess());
    // Ann is still offered nothing in the running season.
    EXPECT_FALSE(Enter(ann).Data->PrevRankingInfo);

    // Monday: the season is over, and the entry, answering the next, offers the last one's board.
    _clock->Set(SeasonStart + 3 * Day + 2 * Hour);
    auto entered = Enter(ann);
    ASSERT_TRUE(entered.IsSuccess());
    EXPECT_EQ(entered.Data->SeasonData->RankingStartDate, "2027-01-01T00:00:00.0000000Z");
    EXPECT_EQ(entered.Data->PrevSeasonStartTime, "2026-12-25T00:00:00.0000000Z");
    EXPECT_EQ(entered.Data->PrevSeasonEndTime, "2026-12-28T00:00:00.0000000Z");
    EXPECT_EQ(entered.Data->PrevMaxClearedStage, 6057);
    // Also guards the reads of PrevRankingInfo that follow.
    ASSERT_TRUE(entered.Data->HasPreviousSeasonReward());
    EXPECT_EQ(entered.Data->PrevRankingInfo->MyRankInfo->Rank, 2);
    EXPECT_EQ(Rows(*entered.Data->PrevRankingInfo), (std::vector<std::string>{"1 Bob 6070", "2 Ann 6057"}));

    // An unranked player's reset succeeds and changes nothing.
    EXPECT_TRUE(Reset(cid).IsSuccess());
    // Cid never cleared a stage, so the ended season offers him nothing, with or without a reset.
    EXPECT_FALSE(Enter(cid).Data->PrevRankingInfo);

    Restart();
    // Eight days after the start is Saturday of the next season, so Bob's clear below counts for
    // that one.
    _clock->Set(SeasonStart + 8 * Day);
    EXPECT_TRUE(Enter(ann).Data->HasPreviousSeasonReward()) << "the board outlives the server's restart";
    ASSERT_TRUE(Reset(ann).IsSuccess());
    ASSERT_TRUE(Reset(ann).IsSuccess()) << "a repeated reset succeeds too";
    EXPECT_FALSE(Enter(ann).Data->PrevRankingInfo);
    Restart();
    EXPECT_FALSE(Enter(ann).Data->PrevRankingInfo) << "a reset is for good";
    EXPECT_TRUE(Enter(bob).Data->HasPreviousSeasonReward()) << "and for its player alone";

    // A clear in the new season leaves Bob's previous season as it was.
    ASSERT_TRUE(Clear(bob, 6002).IsSuccess());
    EXPECT_EQ(Enter(bob).Data->PrevMaxClearedStage, 6070);
    // Only Bob has cleared in the new season, so he leads it, although his old board is still
    // waiting.
    EXPECT_EQ(Rank(bob).Data->MyRankInfo->Rank, 1);
}

// A reset names the season that its claim was offered: sent again after the next season has ended too,
// it resets the claimed season and leaves the newer one's board for its own claim.
TEST_F(ArkTest, AResetThatNamesItsSeasonLeavesANewerEndedSeasonForItsOwnClaim)
{
    Session ann = Named("device-a", "Ann");
    ASSERT_TRUE(Clear(ann, 6057).IsSuccess());
    // The next season: its lobby is offered the last one, whose claim goes out and is lost.
    _clock->Set(SeasonStart + 7 * Day + Hour);
    const auto offered = Enter(ann).Data->PrevSeasonStartTime;
    EXPECT_EQ(offered, "2026-12-25T00:00:00.0000000Z");
    // Puts Ann on the second season's board too, so that two ended seasons exist when the claim is
    // repeated.
    ASSERT_TRUE(Clear(ann, 6010).IsSuccess());
    // Past its Monday 00:00 the claim is sent again.
    _clock->Set(SeasonStart + 10 * Day + Hour);
    // By now the second season has ended as well. A reset that simply took the latest ended season
    // would wipe the board with 6010.
    ASSERT_TRUE(Reset(ann, offered, "op-1").IsSuccess());
    auto entered = Enter(ann);
    ASSERT_TRUE(entered.Data->HasPreviousSeasonReward()) << "the newer season waits for its own claim";
    EXPECT_EQ(entered.Data->PrevSeasonStartTime, "2027-01-01T00:00:00.0000000Z");
    EXPECT_EQ(entered.Data->PrevMaxClearedStage, 6010);
    EXPECT_TRUE(Reset(ann, offered, "op-1").IsSuccess()) << "the repeat is answered as the claim was";
    EXPECT_TRUE(Reset(ann, "2030-01-04T00:00:00Z", "op-2").IsSuccess()) << "a season to come resets nothing";
    // Text that is not a date is refused, whereas a valid date without a board succeeds and does
    // nothing.
    EXPECT_EQ(Reset(ann, "last week", "op-3").Code, 400);
    ASSERT_TRUE(Enter(ann).Data->HasPreviousSeasonReward());
    // Naming the second season finally clears it, and with the first already reset nothing is left
    // to offer.
    ASSERT_TRUE(Reset(ann, entered.Data->PrevSeasonStartTime, "op-4").IsSuccess());
    EXPECT_FALSE(Enter(ann).Data->PrevRankingInfo);
}

TEST_F(ArkTest, TheEntryAndTheBoardTravelPlainTheClearAndTheResetEnciphered)
{
    Session ann = GuestLogin("device-a");
    // Sends the body without the codec and tries to read the raw answer as JSON. An enciphered
    // answer fails to parse and counts as not plain; only the form of the answer matters, not
    // whether the call succeeded.
    auto isPlain = [&](std::string_view path) {
        auto answer = PostRaw(std::string(path), "{}", ann.Token);
        try
        {
            // Parsing alone would not do, since a bare number or quoted text is valid JSON too.
            return Engine::JsonValue::Parse(answer.Body).IsObject();
        }
        catch (const Engine::FormatError&)
        {
            return false;
        }
    };
    EXPECT_TRUE(isPlain(Wire::ServerEndpoints::ArkEnter));
    EXPECT_TRUE(isPlain(Wire::ServerEndpoints::ArkGetRank));
    EXPECT_FALSE(isPlain(Wire::ServerEndpoints::ArkClear));
    EXPECT_FALSE(isPlain(Wire::ServerEndpoints::ArkResetLastSeasonData));
    // Without a session every Ark call is refused.
    EXPECT_FALSE(
        Call<Wire::ArkEnterResponse>(std::string(Wire::ServerEndpoints::ArkEnter), Engine::JsonValue::MakeObject())
            .IsSuccess());
}

} // namespace
