/*
 * Drives the backend through its HTTP calls and then looks straight into its SQLite file to check
 * that withdrawing an account leaves none of its rows behind. The tables to check come from the
 * schema's own references to accounts, so a newly added referring table is covered without editing
 * a list. The first test fills each such table for one player, withdraws, and counts again. The
 * second guards the assumption beneath it, that a gamer_id column is declared as a reference.
 */
#include "backend/BackendFixture.h"

#include "backend/Database.h"

#include <map>
#include <set>

namespace {

using Testing::BackendTest;
using Testing::Session;

constexpr std::int64_t Hour = 60LL * 60 * 1000;
constexpr std::int64_t Day = 24 * Hour;
// Friday 2026-12-25 10:00 UTC: a Horde week and an Ark season run.
constexpr std::int64_t Friday = 1'798'156'800'000 + 10 * Hour;

class WithdrawalTest : public BackendTest
{
protected:
    // Posts as the session's player and expects success. A failure is recorded with the path but
    // does not stop the test, so one run can show several broken calls.
    void Touch(const Session& session, const std::string& path, const std::string& body)
    {
        auto answer = Post(path, Engine::JsonValue::Parse(body), session.Token);
        EXPECT_TRUE(answer.IsSuccess()) << path << ": " << answer.Message;
    }

    // The rows of every table that refers to an account, as the database's own schema names them.
    std::map<std::string, std::int64_t> RowsOf(const std::string& gamerId)
    {
        // Opens the server's file through a connection of its own on each call, so the counts come
        // from what is stored and not from an answer.
        Backend::Database database(_folder / "server" / "server.sqlite3");
        // One transaction around all the counts, so that they describe a single state of the
        // database.
        return database.InTransaction([&] {
            std::map<std::string, std::int64_t> rows;
            for (const Backend::TableReference& reference : database.ReferencesTo("accounts"))
            {
                Backend::Statement count(database, "SELECT COUNT(*) FROM \"" + reference.Table + "\" WHERE \"" +
                                                       reference.Column + "\" = ?");
                count.Bind(1, gamerId);
                count.Step();
                // Adds up because a table may refer to accounts through more than one column. The
                // entry is made even when the count is 0, which is what lets the caller find
                // tables left empty.
                rows[reference.Table] += count.Integer(0);
            }
            Backend::Statement account(database, "SELECT COUNT(*) FROM accounts WHERE gamer_id = ?");
            account.Bind(1, gamerId);
            account.Step();
            // The accounts table is counted apart, by its own gamer_id, since the loop covers only
            // tables that refer to it.
            rows["accounts"] = account.Integer(0);
            return rows;
        });
    }
};

TEST_F(WithdrawalTest, AWithdrawalAfterMailHordeArkAndEveryOtherCallTakesEveryRowOfTheAccount)
{
    // Set before the logins and the play, so that everything below is dated from this moment.
    _clock->Set(Friday);
    WriteContent("mail.json", R"({"mails": [{"id": "welcome", "title": "Hi", "content": "",
        "rewards": [{"item_id": "gem", "item_count": 5}], "start_date": "", "end_date": "", "expire_days": 7}]})");
    WriteContent("coupons.json",
                 R"({"coupons": [{"code": "AB12CD", "rewards": [{"item_id": "gem", "item_count": 1}]}]})");
    Session ann = GuestLogin("device-a");
    // Bob is the control: he plays the same Horde week and must keep his row when Ann leaves.
    Session bob = GuestLogin("device-b");
    SaveTable(ann, "player", R"({"nickname": "Ann", "level": 12})");
    Touch(ann, "/v1/gameData/saveBatch",
          R"({"tables": [{"key": "currency", "data": "{\"gold\": 3}"}], "writerId": "w", "writeSequence": 2})");
    Touch(ann, "/v1/gameData/loadAll", R"({"writerId": "w", "writeSequence": 1})");
    Touch(ann, "/v1/account/linkOtherPlatformAccount",
          R"({"platform_type": "AOS", "platform_data": "secret", "op_id": "link-1"})");
    Touch(ann, "/v1/coupon/useCoupon", R"({"coupon_number": "AB12CD"})");
    Touch(ann, "/v1/stage/clear", R"({"stage_id": 1, "wave_reached": 5, "run_id": "run-1"})");
    const auto mails = Post("/v1/post/find", Engine::JsonValue::Parse("{}"), ann.Token);
    // Stops the test here on failure, because the next line dereferences the answer's data.
    ASSERT_TRUE(mails.IsSuccess()) << mails.Message;
    const std::string welcome = mails.Data->Find("userMailData")->AsArray().at(0).Find("mail_uuid")->AsString();
    // The raw strings join around the id to give {"mail_uuid": "<id>"}. The id is made by the
    // server, so the mails must be listed before one can be received.
    Touch(ann, "/v1/post/receive", R"({"mail_uuid": ")" + welcome + R"("})");
    Touch(ann, "/v1/infinityStage/clear", R"({"score": 110500, "atk": 40})");
    Touch(bob, "/v1/infinityStage/clear", R"({"score": 110400, "atk": 40})");
    Touch(ann, "/v1/luckyminion/record",
          R"({"level": 12, "select_count": 10, "season_number": 1, "rewardItem": {"item_id": "gem", "item_count": 5},
            "record_id": "win-1"})");
    Touch(ann, "/v1/ark/clear", R"({"stage_id": 6001, "atk": 40, "card_count": 1})");
    // A week on: the Horde week is settled and the Ark season that Ann cleared is hers to reset.
    _clock->Advance(7 * Day);
    // Both calls depend on the clock having moved: from 25 December 2026 to 1 January 2027, 10:00
    // UTC.
    Touch(ann, "/v1/infinityRanking/enter", "{}");
    Touch(ann, "/v1/ark/resetLastSeasonData", "{}");

    // Taken after the last call that writes for Ann and before the withdrawal, so it shows what
    // the withdrawal has to remove.
    const auto before = RowsOf(ann.GamerId);
    std::set<std::string> untouched;
    for (const auto& [table, rows] : before)
        if (rows == 0)
            untouched.insert(table);
    // A table that refers to accounts and that this test leaves empty is one whose withdrawal goes
    // untested: give the account a row of it above.
    EXPECT_TRUE(untouched.empty()) << "untouched: " << *untouched.begin();

    // The remaining checks mean nothing if the account is still there, hence the assertion that
    // ends the test.
    auto withdrawn = Post("/v1/account/withdrawAccount", {}, ann.Token);
    ASSERT_TRUE(withdrawn.IsSuccess()) << withdrawn.Code << " " << withdrawn.Message;
    // Counts afresh, including the accounts row itself; the table's name is printed for each one
    // that still holds rows.
    for (const auto& [table, rows] : RowsOf(ann.GamerId))
        EXPECT_EQ(rows, 0) << table;
    // The token issued before the withdrawal must no longer open the account: the call is answered
    // with code 9997.
    EXPECT_EQ(Post("/v1/gameData/loadAll", {}, ann.Token).Code, 9997);
    // Bob's score outlives Ann's account.
    EXPECT_EQ(RowsOf(bob.GamerId)["horde_scores"], 1);
}

TEST_F(WithdrawalTest, EveryTableThatHoldsAGamerIdRefersToTheAccount)
{
    // A table that keeps an account's id without saying so in its schema would outlive a withdrawal.
    Backend::Database database(_folder / "server" / "server.sqlite3");
    database.InTransaction([&] {
        std::set<std::string> referring;
        for (const Backend::TableReference& reference : database.ReferencesTo("accounts"))
            referring.insert(reference.Table + "." + reference.Column);
        Backend::Statement columns(database, "SELECT tables.name, columns.name FROM sqlite_master AS tables, "
                                             "pragma_table_info(tables.name) AS columns "
                                             "WHERE tables.type = 'table' AND columns.name = 'gamer_id'");
        std::size_t found = 0;
        while (columns.Step())
        {
            // The accounts table owns the id and has no need to refer to itself.
            if (columns.Text(0) == "accounts")
                continue;
            ++found;
            // Compares table and column together, as in "horde_scores.gamer_id", so a reference
            // from another column of the same table does not count.
            EXPECT_TRUE(referring.contains(columns.Text(0) + "." + columns.Text(1))) << columns.Text(0);
        }
        // Keeps the test from passing on nothing: if the query matched no table, the loop would
        // check nothing and still succeed.
        EXPECT_GE(found, 10u);
    });
}

} // namespace
