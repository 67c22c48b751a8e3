#pragma once

#include "engine/core/Error.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Backend {

// The database cannot be opened or a statement failed.
class DatabaseError : public Engine::Error
{
public:
    using Engine::Error::Error;
};

class Database;

// A column of one table that refers to a row of another, as the schema declares it.
struct TableReference
{
    std::string Table;
    std::string Column;
};

// One prepared statement. Values go in through bound parameters only, never into the SQL text.
class Statement final
{
public:
    Statement(Database& database, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, as in the SQL text's "?" marks.
    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, std::int64_t number);

    // True while a row is there to read; false when the statement has run to its end.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();

    // Columns count from 0.
    std::string Text(int column) const;
    // Appends the column's text to `into`, without a copy of its own.
    void AppendText(int column, std::string& into) const;
    std::int64_t Integer(int column) const;

private:
    sqlite3* _connection;
    sqlite3_stmt* _statement = nullptr;
};

// The server's SQLite database: one connection in WAL mode with synchronous=FULL, so that a commit
// has reached the disk before the answer that reports it goes out. Every use happens inside
// Transaction, which also serialises the request threads on the one connection.
class Database final
{
public:
    // Creates the file and its tables when they are not there, and says so in the log. Throws
    // DatabaseError, naming the file, when it cannot be opened or read as the server's database.
    explicit Database(const std::filesystem::path& file);
    // A database that lives in memory alone and is gone with the object; for tests and fuzzing.
    static std::unique_ptr<Database> InMemory();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Every column of the schema that refers to a row of `table`, read from the schema itself, so that
    // a table added later is found without a list to keep. Call inside InTransaction.
    std::vector<TableReference> ReferencesTo(std::string_view table);

    // Runs `work` in one write transaction: committed when it returns, rolled back when it throws. A
    // transaction begun inside another, on the same thread, is part of it: what it wrote is undone when
    // it throws, and kept or undone with the outer one otherwise.
    template <typename F>
    auto InTransaction(F&& work)
    {
        std::lock_guard lock(_mutex);
        Begin();
        try
        {
            if constexpr (std::is_void_v<decltype(work())>)
            {
                work();
                Commit();
            }
            else
            {
                auto result = work();
                Commit();
                return result;
            }
        }
        catch (...)
        {
            Rollback();
            throw;
        }
    }

private:
    friend class Statement;

    struct InMemoryTag
    {};
    explicit Database(InMemoryTag);

    void Execute(std::string_view sql);
    void Begin();
    void Commit();
    void Rollback();
    void SwitchToWriteAheadLog();
    std::int64_t StoredSchemaVersion();
    // Whether the table has a column of that name.
    bool HasColumn(std::string_view table, std::string_view column);
    // True when the database held no schema yet: it has just been made.
    bool CreateSchema();

    sqlite3* _connection = nullptr;
    std::recursive_mutex _mutex;
    // How many transactions are open on the connection: the outermost one, and those inside it.
    int _depth = 0;
    // An inner transaction's rollback failed: what it wrote is still there, so the outermost one may
    // only roll back.
    bool _partUndone = false;
};

} // namespace Backend
