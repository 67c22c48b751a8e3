#include "backend/Database.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Backend {
namespace {

// Stored in the file's user_version at every opening; a file with a higher number is refused. A
// change to an existing table needs a higher number and a step in CreateSchema, because CREATE
// TABLE IF NOT EXISTS leaves a table that is already there as it is.
constexpr int SchemaVersion = 14;

// A guest account is found by the hash of its device's identifier, a session by the hash of its token
// and a linked platform account by the hash of its sign-in secret; no secret is stored as it is.
constexpr std::string_view Schema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    gamer_id TEXT PRIMARY KEY,
    token_hash TEXT UNIQUE,
    nickname TEXT NOT NULL DEFAULT '',
    nickname_change_count INTEGER NOT NULL DEFAULT 0,
    nickname_changed_at INTEGER NOT NULL DEFAULT 0,
    language TEXT NOT NULL DEFAULT '',
    created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS accounts_by_nickname ON accounts (nickname);
CREATE INDEX IF NOT EXISTS accounts_by_folded_nickname ON accounts (nickname COLLATE NOCASE);
CREATE TABLE IF NOT EXISTS guest_devices (
    device_hash TEXT PRIMARY KEY,
    gamer_id TEXT NOT NULL REFERENCES accounts (gamer_id)
);
CREATE TABLE IF NOT EXISTS save_tables (
    gamer_id TEXT NOT NULL REFERENCES accounts (gamer_id),
    table_key TEXT NOT NULL,
    data TEXT NOT NULL,
    saved_at INTEGER NOT NULL,
    PRIMARY KEY (gamer_id, table_key)
);
CREATE TABLE IF NOT EXISTS platform_links (
    link_id TEXT PRIMARY KEY,
    platform_type TEXT NOT NULL,
    platform_hash TEXT NOT NULL,
    gamer_id TEXT NOT NULL REFERENCES accounts (gamer_id),
    email TEXT NOT NULL DEFAULT '',
    reg_date INTEGER NOT NULL,
    last_login_date INTEGER NOT NULL,
    UNIQUE (platform_type, platform_hash)
);
CREATE INDEX IF NOT EXISTS platform_links_by_gamer ON platform_links (gamer_id);
CREATE TABLE IF NOT EXISTS link_rewards (
    gamer_id TEXT PRIMARY KEY REFERENCES accounts (gamer_id)
);
CREATE TABLE IF NOT EXISTS coupon_uses (
    gamer_id TEXT NOT NULL REFERENCES accounts (gamer_id),
    code TEXT NOT NULL,
    used_at INTEGER NOT NULL,
    rewards TEXT,
    use_id TEXT,
    PRIMARY KEY (gamer_id, code)
);
CREATE TABLE IF NOT EXISTS stage_records (
    gamer_id TEXT NOT NULL REFERENCES accounts (gamer_id),
    run_id TEXT NOT NULL,
    stage_id INTEGER NOT NULL,
    wave_reached INTEGER NOT NULL,
    season TEXT NOT NULL,
    recorded_at INTEGER NOT NULL,
    PRIMARY KEY (gamer_id, run_id)
);
CREATE INDEX IF NOT EXISTS stage_records_by_stage ON stage_records (stage_id, season);
CREATE TABLE IF NOT EXISTS horde_scores (
    gamer_id TEXT NOT NULL REFERENCES accounts (gamer_id),
    week TEXT NOT NULL,
    tier INTEGER NOT NULL,
    score INTEGER NOT NULL,
    atk INTEGER NOT NULL,
    profile_icon INTEGER NOT NULL,
    profile_border INTEGER NOT NULL,
    equip_body INTEGER NOT NULL,
    equip_weapon INTEGER NOT NULL,
    applied_pass_type INTEGER NOT NULL,
    scored_at INTEGER NOT NULL,
    PRIMARY KEY (gamer_id, week)
);
CREATE INDEX IF NOT EXISTS horde_scores_by_week ON horde_scores (week, tier);
CREATE TABLE IF NOT EXISTS horde_tiers (
    gamer_id TEXT PRIMARY KEY REFERENCES accounts (gamer_id),
    tier INTEGER NOT NULL,
    grade INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS horde_settled_weeks (
    week TEXT PRIMARY KEY
);
CREATE TABLE IF NOT EXISTS horde_settlements (
    gamer_id TEXT NOT NULL REFERENCES accounts (gamer_id),
    week TEXT NOT NULL,
    tier INTEGER NOT NULL,
    grade INTEGER NOT NULL,
    score INTEGER NOT NULL,
    rank INTEGER NOT NULL,
    claimed INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (gamer_id, week)
);
CREATE TABLE IF NOT EXISTS ark_records (
    gamer_id TEXT NOT NULL REFERENCES accounts (gamer_id),
    season INTEGER NOT NULL,
    stage_id INTEGER NOT NULL,
    atk INTEGER NOT NULL,
    card_count INTEGER NOT NULL,
    profile_icon INTEGER NOT NULL,
    profile_border INTEGER NOT NULL,
    applied_pass_type INTEGER NOT NULL,
    cleared_at INTEGER NOT NULL,
    PRIMARY KEY (gamer_id, season)
);
CREATE INDEX IF NOT EXISTS ark_records_by_season ON ark_records (season, stage_id);
CREATE TABLE IF NOT EXISTS ark_resets (
    gamer_id TEXT NOT NULL REFERENCES accounts (gamer_id),
    season INTEGER NOT NULL,
    PRIMARY KEY (gamer_id, season)
);
CREATE TABLE IF NOT EXISTS ranking_profiles (
    gamer_id TEXT PRIMARY KEY REFERENCES accounts (gamer_id),
    profile_icon INTEGER NOT NULL,
    profile_border INTEGER NOT NULL,
    equip_body INTEGER NOT NULL,
    equip_weapon INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS mails (
    mail_uuid TEXT PRIMARY KEY,
    gamer_id TEXT NOT NULL REFERENCES accounts (gamer_id),
    source TEXT NOT NULL,
    title TEXT NOT NULL,
    content TEXT NOT NULL,
    rewards TEXT NOT NULL,
    created_at INTEGER NOT NULL,
    expires_at INTEGER NOT NULL,
    is_read INTEGER NOT NULL DEFAULT 0,
    received INTEGER NOT NULL DEFAULT 0,
    received_at INTEGER NOT NULL DEFAULT 0,
    UNIQUE (gamer_id, source)
);
CREATE TABLE IF NOT EXISTS delivered_mails (
    gamer_id TEXT NOT NULL REFERENCES accounts (gamer_id),
    source TEXT NOT NULL,
    delivered_at INTEGER NOT NULL,
    PRIMARY KEY (gamer_id, source)
);
CREATE TABLE IF NOT EXISTS received_mails (
    gamer_id TEXT NOT NULL REFERENCES accounts (gamer_id),
    mail_uuid TEXT NOT NULL,
    received_at INTEGER NOT NULL,
    PRIMARY KEY (gamer_id, mail_uuid)
);
CREATE TABLE IF NOT EXISTS settled_seasons (
    season TEXT PRIMARY KEY,
    settled_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS luckyminion_records (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    season INTEGER NOT NULL,
    gamer_id TEXT NOT NULL REFERENCES accounts (gamer_id),
    level INTEGER NOT NULL,
    applied_pass_type INTEGER NOT NULL,
    select_count INTEGER NOT NULL,
    item_id TEXT NOT NULL,
    item_count INTEGER NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS luckyminion_records_by_season ON luckyminion_records (season, created_at);
CREATE TABLE IF NOT EXISTS operations (
    gamer_id TEXT NOT NULL REFERENCES accounts (gamer_id),
    op_id TEXT NOT NULL,
    path TEXT NOT NULL,
    code INTEGER NOT NULL,
    message TEXT NOT NULL,
    has_error INTEGER NOT NULL,
    data TEXT NOT NULL,
    answered_at INTEGER NOT NULL,
    PRIMARY KEY (gamer_id, op_id)
);
CREATE TABLE IF NOT EXISTS luckyminion_record_ids (
    gamer_id TEXT NOT NULL REFERENCES accounts (gamer_id),
    record_id TEXT NOT NULL,
    PRIMARY KEY (gamer_id, record_id)
);
CREATE TABLE IF NOT EXISTS save_write_sequences (
    gamer_id TEXT NOT NULL REFERENCES accounts (gamer_id),
    writer_id TEXT NOT NULL,
    table_key TEXT NOT NULL,
    sequence INTEGER NOT NULL,
    PRIMARY KEY (gamer_id, writer_id, table_key)
);
CREATE TABLE IF NOT EXISTS save_write_loads (
    gamer_id TEXT NOT NULL REFERENCES accounts (gamer_id),
    writer_id TEXT NOT NULL,
    sequence INTEGER NOT NULL,
    PRIMARY KEY (gamer_id, writer_id)
);
CREATE TABLE IF NOT EXISTS save_last_loads (
    gamer_id TEXT PRIMARY KEY REFERENCES accounts (gamer_id),
    writer_id TEXT NOT NULL
);
)sql";

// SQLite leaves the connection null when it has no memory for one. The text is returned as a copy,
// since the next call on the connection may overwrite SQLite's own.
std::string ErrorText(sqlite3* connection)
{
    return connection ? sqlite3_errmsg(connection) : "out of memory";
}

// SQLite gives its journal files the mode of the database file, so owner-only here covers them too.
void CreateOwnerOnly(const std::filesystem::path& file)
{
    // Made here before SQLite opens it, so that a new file does not start out with a wider mode.
    // The mode given to open counts for a new file only, hence the fchmod for one that already
    // exists. Without O_TRUNC an existing database keeps its content.
    int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        throw DatabaseError(
            fmt::format("The database {} could not be created: {}", file.string(), std::strerror(errno)));
    ::fchmod(descriptor, 0600);
    ::close(descriptor);
}

} // namespace

// Keeps the bare connection, so a Statement must not outlive its Database.
Statement::Statement(Database& database, std::string_view sql)
    : _connection(database._connection)
{
    // The length is passed because a view need not end in a null character. Only the first
    // statement of the text is compiled; Execute is the one for several. On failure SQLite sets
    // the handle to null, so nothing is left to finalize when the constructor throws.
    if (sqlite3_prepare_v2(_connection, sql.data(), static_cast<int>(sql.size()), &_statement, nullptr) != SQLITE_OK)
        throw DatabaseError(fmt::format("A statement could not be prepared: {}", ErrorText(_connection)));
}

// Also ends a query that was not read to its last row, which would otherwise keep its read open.
// The result is ignored, as it only repeats the error of the last step.
Statement::~Statement()
{
    sqlite3_finalize(_statement);
}

Statement& Statement::Bind(int index, std::string_view text)
{
    // A length above INT_MAX would become negative in the cast, and SQLite would then look for a
    // terminator instead. SQLITE_TRANSIENT makes SQLite copy the text, so callers may bind a
    // temporary, such as freshly made JSON.
    if (text.size() > static_cast<std::size_t>(INT_MAX) ||
        sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        throw DatabaseError(fmt::format("A value could not be bound: {}", ErrorText(_connection)));
    return *this;
}

// Parameters count from 1, while the columns read after a step count from 0.
Statement& Statement::Bind(int index, std::int64_t number)
{
    if (sqlite3_bind_int64(_statement, index, number) != SQLITE_OK)
        throw DatabaseError(fmt::format("A value could not be bound: {}", ErrorText(_connection)));
    return *this;
}

// True means that a row is ready to be read, until the next step; false means the statement is
// finished. Anything else, a broken constraint included, is thrown.
bool Statement::Step()
{
    int result = sqlite3_step(_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    throw DatabaseError(fmt::format("A statement failed: {}", ErrorText(_connection)));
}

// For statements whose rows do not matter: any that come are stepped over, and an error still
// throws from Step.
void Statement::Run()
{
    while (Step())
    {
    }
}

std::string Statement::Text(int column) const
{
    // The text has to be fetched before its size, because fetching may convert the value and so
    // change its length. A NULL column gives a null pointer and reads as an empty string, which is
    // how a coupon use without stored rewards comes back.
    const unsigned char* text = sqlite3_column_text(_statement, column);
    int size = sqlite3_column_bytes(_statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)) : std::string();
}

// Adds to the caller's string directly, so a long result can be gathered without a temporary
// string for each row. NULL adds nothing.
void Statement::AppendText(int column, std::string& into) const
{
    const unsigned char* text = sqlite3_column_text(_statement, column);
    int size = sqlite3_column_bytes(_statement, column);
    if (text)
        into.append(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

// NULL reads as 0, so a caller that must tell the two apart has to ask in the SQL.
std::int64_t Statement::Integer(int column) const
{
    return sqlite3_column_int64(_statement, column);
}

Database::Database(const std::filesystem::path& file)
{
    CreateOwnerOnly(file);
    // FULLMUTEX lets several threads use the connection, one call at a time. It does not keep
    // their transactions apart.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(file.c_str(), &_connection, flags, nullptr) != SQLITE_OK)
    {
        // Copied before the close, because the message belongs to the connection. SQLite usually
        // hands back a connection even when opening fails, and that one has to be closed too.
        std::string reason = ErrorText(_connection);
        sqlite3_close(_connection);
        throw DatabaseError(fmt::format("The database {} could not be opened: {}", file.string(), reason));
    }
    try
    {
        SwitchToWriteAheadLog();
        // In write-ahead mode FULL syncs the log at every commit, so a committed transaction
        // survives a loss of power.
        Execute("PRAGMA synchronous = FULL");
        Execute("PRAGMA foreign_keys = ON");
        // A file that was deleted or emptied comes back as a database without accounts; the log says
        // so, since the player who had one finds it gone.
        if (CreateSchema())
            Engine::Log::Info("[Server] Made a new, empty database {}", file.string());
    }
    catch (const DatabaseError& error)
    {
        // The destructor does not run for an object whose constructor throws, so the connection is
        // closed here.
        sqlite3_close(_connection);
        throw DatabaseError(
            fmt::format("The database {} cannot be used ({}). If it is damaged, move it and its -wal and -shm files "
                        "away, or put back a copy: the server then starts with a new, empty database",
                        file.string(), error.what()));
    }
}

// Skips the write-ahead log and the sync setting, which have no use without a file; a database in
// memory cannot switch to WAL at all.
Database::Database(InMemoryTag)
{
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_MEMORY;
    if (sqlite3_open_v2(":memory:", &_connection, flags, nullptr) != SQLITE_OK)
    {
        std::string reason = ErrorText(_connection);
        sqlite3_close(_connection);
        throw DatabaseError(fmt::format("A database in memory could not be opened: {}", reason));
    }
    try
    {
        Execute("PRAGMA foreign_keys = ON");
        CreateSchema();
    }
    catch (...)
    {
        sqlite3_close(_connection);
        throw;
    }
}

// Each call gives a separate, empty database, which vanishes with its object.
std::unique_ptr<Database> Database::InMemory()
{
    return std::unique_ptr<Database>(new Database(InMemoryTag{}));
}

// SQLite refuses to close a connection that still has unfinalized statements, so every Statement
// must be gone by now.
Database::~Database()
{
    sqlite3_close(_connection);
}

// Runs all the statements in the text in turn and stops at the first that fails. Those before it
// stay in effect unless a transaction around them is rolled back.
void Database::Execute(std::string_view sql)
{
    char* message = nullptr;
    if (sqlite3_exec(_connection, std::string(sql).c_str(), nullptr, nullptr, &message) != SQLITE_OK)
    {
        std::string reason = message ? message : ErrorText(_connection);
        // The message was allocated by SQLite and has to be freed by it; null is accepted.
        sqlite3_free(message);
        throw DatabaseError(fmt::format("A statement failed: {}", reason));
    }
}

// Reads the live schema, so a new table with a foreign key is found without a list to maintain.
// For "accounts" the first entry is ark_records with gamer_id. The names "from" and "table" are
// quoted because they are SQL keywords.
std::vector<TableReference> Database::ReferencesTo(std::string_view table)
{
    Statement select(*this, "SELECT tables.name, keys.\"from\" FROM sqlite_master AS tables, "
                            "pragma_foreign_key_list(tables.name) AS keys "
                            "WHERE tables.type = 'table' AND keys.\"table\" = ? ORDER BY tables.name, keys.\"from\"");
    select.Bind(1, table);
    std::vector<TableReference> references;
    while (select.Step())
        references.push_back({select.Text(0), select.Text(1)});
    return references;
}

// Begin, Begin, Commit, Commit runs BEGIN IMMEDIATE, SAVEPOINT inner, RELEASE inner and COMMIT,
// with the depth going 1, 2, 1, 0. Deeper savepoints can share one name, since SQLite takes the
// most recent of that name.
void Database::Begin()
{
    if (_depth == 0 && !sqlite3_get_autocommit(_connection))
    {
        // A rollback that found no memory left its transaction open, which would refuse every later
        // begin: it is undone first, or this call fails as well.
        Execute("ROLLBACK");
        _partUndone = false;
    }
    // IMMEDIATE takes the write lock at once, so a transaction that reads first and writes later
    // cannot fail when it turns to writing.
    Execute(_depth == 0 ? "BEGIN IMMEDIATE" : "SAVEPOINT inner");
    // Counted only after the statement succeeded, so a Begin that throws must not be followed by a
    // Rollback of its own.
    ++_depth;
}

void Database::Commit()
{
    // What a part that could not be undone wrote is never committed.
    if (_depth == 1 && _partUndone)
        throw DatabaseError("A part of the transaction could not be undone");
    // A commit that fails leaves its transaction open, for the rollback that follows.
    Execute(_depth == 1 ? "COMMIT" : "RELEASE inner");
    // Not reached when the statement throws: the level stays counted, and the Rollback that
    // follows finds it.
    --_depth;
}

// Calls sqlite3_exec directly, since an exception from Execute would replace the one that led
// here. For an inner level, ROLLBACK TO undoes the writes but leaves the savepoint in place, so
// RELEASE has to remove it. If that fails, the mark keeps the outermost Commit from keeping half a
// part.
void Database::Rollback()
{
    if (_depth == 0)
        return;
    // Lowered before anything is tried, so the depth follows the callers' nesting even when the
    // undoing fails.
    --_depth;
    // A failed statement may already have ended the transaction.
    if (sqlite3_get_autocommit(_connection))
    {
        // With no transaction left, nothing remains of the part that the mark was about.
        _partUndone = false;
        return;
    }
    // A rollback that fails, for want of memory, is done again by the next begin.
    if (_depth == 0)
    {
        if (sqlite3_exec(_connection, "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK)
            _partUndone = false;
    }
    else if (sqlite3_exec(_connection, "ROLLBACK TO inner; RELEASE inner", nullptr, nullptr, nullptr) != SQLITE_OK)
        _partUndone = true;
}

void Database::SwitchToWriteAheadLog()
{
    Statement journal(*this, "PRAGMA journal_mode = WAL");
    if (!journal.Step() || journal.Text(0) != "wal")
        throw DatabaseError("The database could not be switched to write-ahead logging");
}

std::int64_t Database::StoredSchemaVersion()
{
    Statement version(*this, "PRAGMA user_version");
    // A new or emptied file reports 0, which CreateSchema takes to mean a new database.
    return version.Step() ? version.Integer(0) : 0;
}

bool Database::HasColumn(std::string_view table, std::string_view column)
{
    Statement select(*this, "SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
    select.Bind(1, table).Bind(2, column);
    return select.Step();
}

bool Database::CreateSchema()
{
    // Begin does not take this lock itself, so it is held here from reading the version to the
    // commit.
    std::lock_guard lock(_mutex);
    std::int64_t stored = StoredSchemaVersion();
    // Checked before anything is written. The text starts in lowercase because the file
    // constructor puts it in brackets within its own message.
    if (stored > SchemaVersion)
        throw DatabaseError(fmt::format("it was written by a newer server, schema {}", stored));
    // The tables, the copied rows and the version change together or not at all, so an upgrade
    // that fails is started afresh from the old version at the next opening.
    Begin();
    try
    {
        // Runs at every opening and adds only what is absent. It has to precede the copies, whose
        // target tables it may just have made. From stored version 9, both mail copies are skipped
        // and both coupon columns added; from 10, only use_id. HasColumn covers an older file
        // whose coupon_uses table was made just now, with the columns already in it.
        Execute(Schema);
        // Before schema 8 only the live mail row recorded a delivery.
        if (stored > 0 && stored < 8)
            Execute("INSERT OR IGNORE INTO delivered_mails (gamer_id, source, delivered_at) "
                    "SELECT gamer_id, source, created_at FROM mails");
        // Before schema 9 only the live mail row recorded a receive.
        if (stored > 0 && stored < 9)
            Execute("INSERT OR IGNORE INTO received_mails (gamer_id, mail_uuid, received_at) "
                    "SELECT gamer_id, mail_uuid, received_at FROM mails WHERE received = 1");
        // Before schema 10 a coupon's use did not keep what it gave, before 11 the device's id of the use;
        // those uses keep none.
        for (const auto& [version, column] : {std::pair{10, "rewards"}, std::pair{11, "use_id"}})
            if (stored > 0 && stored < version && !HasColumn("coupon_uses", column))
                Execute(fmt::format("ALTER TABLE coupon_uses ADD COLUMN {} TEXT", column));
        Execute(fmt::format("PRAGMA user_version = {}", SchemaVersion));
        Commit();
    }
    catch (...)
    {
        Rollback();
        throw;
    }
    return stored == 0;
}

} // namespace Backend
