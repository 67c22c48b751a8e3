/*
 * Checks that the operation store runs a paying call once for an id and answers repeats from what
 * it kept. Requests built by Call go through Run into the store, which calls the Pay handler only
 * when it has no answer for that account and id. Pay counts its runs in memory and its payments in
 * a table, so a test can tell a replayed answer from a second run, and a rolled-back write from a
 * kept one. The last test opens a database file from before the store's table and uses the store
 * on it.
 */
#include "backend/BackendFixture.h"
#include "backend/Database.h"
#include "backend/OperationStore.h"

#include <stdexcept>
#include <string>

namespace {

using Backend::Database;
using Backend::OperationStore;
using Backend::Reply;
using Backend::Request;
using Backend::Statement;

// The store over a database of one account, with a handler that pays a counter of its own table once
// a run, as a paying call changes the account's data.
class OperationStoreTest : public ::testing::Test
{
protected:
    // The accounts table already exists in the new in-memory database; only the paid table is the
    // test's own.
    OperationStoreTest()
    {
        _database->InTransaction([&] {
            Statement(*_database, "INSERT INTO accounts (gamer_id, created_at) VALUES ('A', 0), ('B', 0)").Run();
            Statement(*_database, "CREATE TABLE paid (gamer_id TEXT PRIMARY KEY, times INTEGER NOT NULL)").Run();
        });
    }

    static Request Call(std::string gamerId, Engine::JsonValue id, std::string path = "/v1/pay")
    {
        Request request;
        request.Path = std::move(path);
        request.GamerId = std::move(gamerId);
        // A null id leaves op_id out of the body altogether, which stands for a client that sends
        // none. Other JSON types are passed on unchanged, so malformed ids can be tested.
        if (!id.IsNull())
            request.Body.Set("op_id", std::move(id));
        return request;
    }

    // Pays once, in a transaction of its own as every handler opens one, and answers how often it paid.
    Reply Pay(const Request& request)
    {
        // Counted outside the transaction, so a run that fails and is rolled back still shows up
        // in _runs.
        ++_runs;
        return _database->InTransaction([&] {
            Statement(*_database, "INSERT INTO paid (gamer_id, times) VALUES (?, 1) "
                                  "ON CONFLICT (gamer_id) DO UPDATE SET times = times + 1")
                .Bind(1, request.GamerId)
                .Run();
            // The failure comes after the write on purpose: only a rollback can then bring the
            // count back. The flag is cleared before the throw, so the next run succeeds.
            if (_failNext)
            {
                _failNext = false;
                throw std::runtime_error("the handler failed after its write");
            }
            return Reply::Success(Engine::JsonValue(Paid(request.GamerId)));
        });
    }

    // Returns 0 for an account without a row, that is, one that has not paid or whose only payment
    // was rolled back.
    std::int64_t Paid(const std::string& gamerId)
    {
        Statement select(*_database, "SELECT times FROM paid WHERE gamer_id = ?");
        select.Bind(1, gamerId);
        return select.Step() ? select.Integer(0) : 0;
    }

    Reply Run(const Request& request)
    {
        return _store.Run(request, "op_id", [this](const Request& r) { return Pay(r); });
    }

    std::shared_ptr<Testing::FixedClock> _clock = std::make_shared<Testing::FixedClock>();
    std::unique_ptr<Database> _database = Database::InMemory();
    // Declared after the database and the clock because it is built from references to both;
    // members are constructed in this order and destroyed in reverse.
    OperationStore _store{*_database, *_clock};
    int _runs = 0;
    bool _failNext = false;
};

TEST_F(OperationStoreTest, AnIdIsAnsweredOnceWithTheSameAnswerWhateverChangedSince)
{
    Reply first = Run(Call("A", Engine::JsonValue("op-1")));
    EXPECT_EQ(first.Data.AsInt64(), 1);

    // What the answer was made from changes meanwhile; the repeat does not see it.
    _database->InTransaction([&] { Statement(*_database, "UPDATE paid SET times = 40").Run(); });
    // Thirty days later the answer must still be kept.
    _clock->Advance(30LL * 24 * 60 * 60 * 1000);
    Reply repeat = Run(Call("A", Engine::JsonValue("op-1")));
    EXPECT_EQ(repeat.Code, first.Code);
    EXPECT_EQ(repeat.HasError, false);
    EXPECT_EQ(repeat.Data.AsInt64(), 1);
    EXPECT_EQ(_runs, 1) << "the repeat ran the handler";
    EXPECT_EQ(Paid("A"), 40);

    // The new id runs the handler on the changed row, so it pays 40 + 1 = 41, while the repeat
    // before it still answered 1.
    EXPECT_EQ(Run(Call("A", Engine::JsonValue("op-2"))).Data.AsInt64(), 41) << "another id is another call";
    EXPECT_EQ(Run(Call("B", Engine::JsonValue("op-1"))).Data.AsInt64(), 1) << "an id is the account's own";
    EXPECT_EQ(_runs, 3);
}

TEST_F(OperationStoreTest, ARefusalIsKeptAndAFailureKeepsNothing)
{
    int refusals = 0;
    auto refuse = [&](const Request&) {
        ++refusals;
        return Reply::Refusal(3000, "There is no such coupon.", Engine::JsonValue("why"));
    };
    // The second round must get the code, message and data of the refusal from the store, as the
    // counter below shows that the handler ran once.
    for (int i = 0; i < 2; ++i)
    {
        Reply refused = _store.Run(Call("A", Engine::JsonValue("op-r")), "op_id", refuse);
        EXPECT_EQ(refused.Code, 3000);
        EXPECT_TRUE(refused.HasError);
        EXPECT_EQ(refused.Message, "There is no such coupon.");
        EXPECT_EQ(refused.Data.AsString(), "why");
    }
    EXPECT_EQ(refusals, 1);

    // A handler that fails after its write leaves neither the write nor an answer: the repeat pays.
    _failNext = true;
    EXPECT_THROW(Run(Call("A", Engine::JsonValue("op-f"))), std::runtime_error);
    EXPECT_EQ(Paid("A"), 0);
    // The first call after the failure pays and answers 1. The next one repeats that answer
    // without running, so the account has paid once after three calls with the same id.
    EXPECT_EQ(Run(Call("A", Engine::JsonValue("op-f"))).Data.AsInt64(), 1);
    EXPECT_EQ(Run(Call("A", Engine::JsonValue("op-f"))).Data.AsInt64(), 1);
    EXPECT_EQ(Paid("A"), 1);
}

TEST_F(OperationStoreTest, IdsAreBoundedTextsOfOneCall)
{
    struct Case
    {
        const char* Name;
        Engine::JsonValue Id;
        bool Malformed;
    };
    // The length limit is tested on both sides, 64 and 65 characters. Only the first case is well
    // formed, so exactly one payment is expected after the loop.
    const Case cases[] = {
        {"64 characters", Engine::JsonValue(std::string(64, 'f')), false},
        {"65 characters", Engine::JsonValue(std::string(65, 'f')), true},
        {"a number", Engine::JsonValue(7), true},
        {"an object", Engine::JsonValue(Engine::JsonObject{}), true},
    };
    for (const Case& c : cases)
    {
        if (c.Malformed)
            EXPECT_THROW(Run(Call("A", c.Id)), Backend::MalformedRequestError) << c.Name;
        else
            EXPECT_NO_THROW(Run(Call("A", c.Id))) << c.Name;
    }
    EXPECT_EQ(Paid("A"), 1) << "a refused id ran nothing";

    // Without an id, as an older client calls, each call runs.
    Run(Call("A", Engine::JsonValue()));
    Run(Call("A", Engine::JsonValue("")));
    EXPECT_EQ(Paid("A"), 3);

    // Reuses the id of the first case, already answered for /v1/pay, under another path. The store
    // has to refuse it, since replaying the stored answer would give this call the result of a
    // different one.
    Reply other = Run(Call("A", Engine::JsonValue(std::string(64, 'f')), "/v1/other"));
    EXPECT_EQ(other.Code, 400) << "an id of one call never answers another";
    EXPECT_EQ(Paid("A"), 3);
}

// A database of the schema before the store gains its table when the server opens it.
TEST(OperationStoreSchema, AnOlderDatabaseGainsTheTable)
{
    Testing::TempFolder folder;
    const auto file = folder / "server.sqlite3";
    {
        // The first opening creates the present schema, which the block then cuts back by dropping
        // the table and setting version 11. The block closes the connection before the file is
        // opened again.
        Database database(file);
        database.InTransaction([&] {
            Statement(database, "DROP TABLE operations").Run();
            Statement(database, "INSERT INTO accounts (gamer_id, created_at) VALUES ('A', 0)").Run();
        });
        Statement(database, "PRAGMA user_version = 11").Run();
    }
    // Opening runs the upgrade from version 11. Only the operations table was dropped, so the
    // upgrade has to cope with the other tables being up to date already.
    Database database(file);
    Testing::FixedClock clock;
    OperationStore store(database, clock);
    Request request;
    request.Path = "/v1/pay";
    request.GamerId = "A";
    request.Body.Set("op_id", Engine::JsonValue("op"));
    int runs = 0;
    // Answers its own run count, so a second run would show up as 2.
    auto handler = [&](const Request&) { return Reply::Success(Engine::JsonValue(++runs)); };
    EXPECT_EQ(store.Run(request, "op_id", handler).Data.AsInt64(), 1);
    EXPECT_EQ(store.Run(request, "op_id", handler).Data.AsInt64(), 1);
    Statement version(database, "PRAGMA user_version");
    ASSERT_TRUE(version.Step());
    // The present schema version. It has to be raised here whenever the schema gets a new step.
    EXPECT_EQ(version.Integer(0), 14);
}

} // namespace
