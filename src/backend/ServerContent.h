#pragma once

#include "engine/core/JsonValue.h"
#include "game/server/wire/NoticeRecords.h"
#include "game/server/wire/ServerRewardItem.h"

#include "engine/core/Error.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Backend {

// One balance table that the server hands out in place of the game's built-in one.
struct BalanceTable
{
    std::string Name;
    // SHA-256 of the file's bytes, in hex.
    std::string Hash;
    std::string Json;
};

// One coupon of the operator's coupon file: its code, what it gives and when it can be used.
struct CouponDefinition
{
    std::string Code;
    std::vector<Quellmark::Server::ServerRewardItem> Rewards;
    // ISO 8601; a missing or unreadable date sets no bound.
    std::string StartDate;
    std::string EndDate;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("code", Code);
        v("rewards", Rewards);
        v("start_date", StartDate);
        v("end_date", EndDate);
    }
};

// One mail of the operator's mail file, which every account receives once while it is in effect.
struct MailDefinition
{
    // Tells the mail apart from every other of the file; an account gets each id once.
    std::string Id;
    std::string Title;
    std::string Content;
    std::vector<Quellmark::Server::ServerRewardItem> Rewards;
    // ISO 8601; a missing or unreadable date sets no bound.
    std::string StartDate;
    std::string EndDate;
    // How long the mail waits after it reaches the account; 0 keeps it.
    std::int32_t ExpireDays = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("id", Id);
        v("title", Title);
        v("content", Content);
        v("rewards", Rewards);
        v("start_date", StartDate);
        v("end_date", EndDate);
        v("expire_days", ExpireDays);
    }
};

// The versions of the game that the server accepts and offers.
struct VersionRule
{
    std::string MinimumVersion;
    std::string LatestVersion;
};

// A content file that is there but cannot be read (out of descriptors, say), with no good copy of it
// kept: the call that needs it fails as the server's own error, rather than taking it for an empty one.
class ContentUnavailableError : public Engine::Error
{
public:
    using Engine::Error::Error;
};

// The rows of one config table, shared by every caller while its file stays as it is.
class ConfigTableRows final
{
public:
    ConfigTableRows() = default;
    explicit ConfigTableRows(std::shared_ptr<const Engine::JsonArray> rows);

    Engine::JsonArray::const_iterator begin() const { return Rows().begin(); }
    Engine::JsonArray::const_iterator end() const { return Rows().end(); }
    bool empty() const { return Rows().empty(); }
    // Whether both came from one read of the same file, so that what was worked out of one holds for the other.
    bool SameRead(const ConfigTableRows& other) const { return _rows == other._rows; }

private:
    const Engine::JsonArray& Rows() const;

    std::shared_ptr<const Engine::JsonArray> _rows;
};

// What operations put into the server's folder beside the database: notices, bans, the accepted
// versions, the remote settings, the coupons, the mail and the balance tables, and the game's built-in
// config tables. Each file is looked at when a call needs it, so that an edit takes effect without a
// restart, and read and parsed again only when it has changed. A missing file means none; a file that
// does not parse is logged as a warning and counts as missing. A file that is there but cannot be read
// is its last good copy; with none, the call fails with ContentUnavailableError. Calls may come from
// several threads at once.
class ServerContent final
{
public:
    // `configFolder` holds the game's built-in config tables, one NAME.json each; empty for none.
    explicit ServerContent(std::filesystem::path folder, std::filesystem::path configFolder = {});
    ~ServerContent();
    ServerContent(const ServerContent&) = delete;
    ServerContent& operator=(const ServerContent&) = delete;

    // Reads every operator file and the named config tables now, so that a good copy of each is kept
    // for a moment when the server cannot open files; what cannot be read is logged and read later.
    void Preload(std::initializer_list<std::string_view> configTables) const;

    std::vector<Quellmark::Server::NoticeData> Notices() const;
    // 101 or 601 for a banned account.
    std::optional<std::int32_t> BanCode(std::string_view gamerId) const;
    // Words that a nickname may not contain, compared without regard to ASCII case.
    std::vector<std::string> NicknameWords() const;
    VersionRule Versions() const;
    Engine::JsonObject RemoteSettings() const;
    // The coupon of the code, compared exactly; the first one in the file when it holds several.
    std::optional<CouponDefinition> Coupon(std::string_view code) const;
    // The operator's mail, in file order.
    std::vector<MailDefinition> Mails() const;
    // Sorted by name. Only files named with letters, digits and "_" are tables.
    std::vector<BalanceTable> BalanceTables() const;
    // The rows of a config table as the game plays by it: the server's balance table of that name where
    // it hands one out, else the game's built-in one; none when neither has rows.
    ConfigTableRows ConfigRows(std::string_view table) const;

private:
    class Files;

    std::shared_ptr<const Engine::JsonValue> ReadJson(const std::filesystem::path& file) const;

    std::filesystem::path _folder;
    std::filesystem::path _configFolder;
    std::unique_ptr<Files> _files;
};

} // namespace Backend
