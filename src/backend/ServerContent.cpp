/*
 * Reads the JSON files of a folder anew on each call and answers from them, with a cache that
 * spares the reading and parsing while a file's stamp stays the same. A question goes through
 * ReadJson to Files::Get, which settles whether the kept copy still holds, and then through
 * ReadRecord into a typed record or directly into the parsed tree. Balance tables also need a
 * listing of their folder, cached in the same way. One mutex guards both caches, while files are
 * read and parsed outside it, and results share ownership of what they point into.
 */
#include "backend/ServerContent.h"

#include "backend/Secrets.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Record.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>

#include <dirent.h>
#include <sys/stat.h>

namespace Backend {
namespace {

constexpr std::string_view NoticesFile = "notices.json";
constexpr std::string_view BansFile = "bans.json";
constexpr std::string_view VersionFile = "version.json";
constexpr std::string_view RemoteSettingsFile = "remote-settings.json";
constexpr std::string_view CouponsFile = "coupons.json";
constexpr std::string_view MailFile = "mail.json";
constexpr std::string_view BalanceFolder = "balance";
// Balance tables are the largest files the server reads; anything beyond this is refused.
constexpr std::uintmax_t MaxFileSize = 32 * 1024 * 1024;
// A file whose last change is this close to when it was read may have changed again within the same tick of
// the file system's clock, unseen by its times; it is read again until its change is older than this.
constexpr std::chrono::seconds ChangeSettles{1};

// The list sits inside an object, as in {"notices": [...]}, and not at the top level of the file.
// The other records below follow the same shape.
struct NoticesFileRecord
{
    std::vector<Quellmark::Server::NoticeData> Notices;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("notices", Notices);
    }
};

struct BanEntry
{
    std::string GamerId;
    // BanCode passes on 601 as it is and turns any other number into 101.
    std::int32_t Code = 101;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("gamerId", GamerId);
        v("code", Code);
    }
};

// BanCode and NicknameWords both decode this whole record, so when decoding throws over one of the
// lists, the other comes back empty as well.
struct BansFileRecord
{
    std::vector<BanEntry> Bans;
    std::vector<std::string> NicknameWords;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("bans", Bans);
        v("nicknameWords", NicknameWords);
    }
};

struct MailFileRecord
{
    std::vector<MailDefinition> Mails;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("mails", Mails);
    }
};

struct CouponsFileRecord
{
    std::vector<CouponDefinition> Coupons;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("coupons", Coupons);
    }
};

struct VersionFileRecord
{
    std::string MinimumVersion;
    std::string LatestVersion;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("minimumVersion", MinimumVersion);
        v("latestVersion", LatestVersion);
    }
};

bool IsTableName(std::string_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// What tells one state of a file from another without opening it.
struct FileStamp
{
    dev_t Device = 0;
    // A file replaced by renaming another over it normally gets a different inode, which shows the
    // change even where size and modification time agree.
    ino_t Inode = 0;
    off_t Size = 0;
    std::int64_t Modified = 0;
    // The status change time moves on even when a tool sets the modification time back after an
    // edit.
    std::int64_t Changed = 0;

    bool operator==(const FileStamp&) const = default;
};

std::int64_t NanosecondsOf(const timespec& time)
{
    // The cast comes before the multiplication, so the product is worked out in 64 bits: 2 s and 5
    // ns give 2'000'000'005.
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FileStamp StampOf(const struct stat& status)
{
    return {status.st_dev, status.st_ino, status.st_size, NanosecondsOf(status.st_mtim), NanosecondsOf(status.st_ctim)};
}

std::int64_t NowNanoseconds()
{
    // The real-time clock, because the result is compared with file times, which count from the
    // same epoch; a monotonic clock could not be set against them.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return NanosecondsOf(now);
}

// The whole file, or none with errno set when it cannot be opened or read. Throws std::bad_alloc when
// there is no memory for it: a file read in part is never taken for the file, which would then count as
// missing or not valid JSON (a valid coupon answered as no coupon at all, a ban lapsed).
std::optional<std::string> ReadWhole(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
    {
        // A stream need not set errno when it fails to open. The caller clears errno first, so 0
        // here means that no reason was given, and EIO stands in for it.
        if (errno == 0)
            errno = EIO;
        return std::nullopt;
    }
    std::string content;
    char piece[64 * 1024];
    // The last, short read sets the fail state although it delivered bytes, hence the test of
    // gcount. A file of 150 KiB comes as 64, 64 and 22 KiB; the third read fails but is still
    // appended, and the fourth delivers 0 and ends the loop.
    while (stream.read(piece, sizeof piece) || stream.gcount() > 0)
        content.append(piece, static_cast<std::size_t>(stream.gcount()));
    // Reaching the end sets the eof and fail bits too, so only the bad bit tells a read error from
    // a normal finish.
    if (stream.bad())
    {
        errno = EIO;
        return std::nullopt;
    }
    return content;
}

} // namespace

ConfigTableRows::ConfigTableRows(std::shared_ptr<const Engine::JsonArray> rows)
    : _rows(std::move(rows))
{}

const Engine::JsonArray& ConfigTableRows::Rows() const
{
    // Without rows, begin() and end() are separate calls that must still give iterators of one
    // container, so both get this same empty array.
    static const Engine::JsonArray none;
    return _rows ? *_rows : none;
}

// The content files as last read, each kept while it stays as it was; its copy also stands in for it while
// it cannot be read.
class ServerContent::Files final
{
public:
    // Not altered once it is in the map: a newer read puts another File in its place, and callers
    // that hold the old one keep it whole.
    struct File
    {
        FileStamp Stamp;
        std::int64_t ReadAt = 0;
        std::shared_ptr<const std::string> Text;
        // None for a file that is not valid JSON.
        std::shared_ptr<const Engine::JsonValue> Json;
        std::string Digest;
    };

    // None for a file that is not there, is not a regular file or is too large to read.
    std::shared_ptr<const File> Get(const std::filesystem::path& path)
    {
        struct stat status{};
        if (::stat(path.c_str(), &status) != 0)
        {
            // These two errors mean that the path does not exist, so the copy is dropped and a
            // deleted file stops having effect. Any other error leaves open whether the file is
            // there, and the last copy answers.
            if (errno == ENOENT || errno == ENOTDIR)
                return Forget(path);
            return LastGood(path, errno);
        }
        // Checked before opening, since opening a pipe, for one, could block the call. stat
        // follows symbolic links, so a link to a regular file passes.
        if (!S_ISREG(status.st_mode))
            return Forget(path);
        if (static_cast<std::uintmax_t>(status.st_size) > MaxFileSize)
        {
            Engine::Log::Warning("[Server] {} is too large to read; it is ignored.", path.filename().string());
            return Forget(path);
        }
        // Taken before the bytes are read: if the file changes in between, the kept stamp is the
        // older one, and the next call sees a difference and reads again.
        const FileStamp stamp = StampOf(status);
        std::shared_ptr<const File> kept = Kept(path);
        if (kept && kept->Stamp == stamp && !MayHaveChangedUnseen(kept->Stamp, kept->ReadAt))
            return kept;
        // Noted before reading, so that a change made during the read counts as recent in
        // MayHaveChangedUnseen.
        const std::int64_t readAt = NowNanoseconds();
        errno = 0;
        std::optional<std::string> text = ReadWhole(path);
        if (!text)
            return LastGood(path, errno);
        auto file = std::make_shared<File>();
        file->Stamp = stamp;
        file->ReadAt = readAt;
        if (kept && *kept->Text == *text)
        {
            // The same bytes: the same parse, so that what was worked out of it still holds.
            file->Text = kept->Text;
            // Keeping the same pointer lets ConfigTableRows::SameRead hold after a file was merely
            // touched. A null is carried over as well, so rereading the same invalid bytes does
            // not repeat the warning.
            file->Json = kept->Json;
            file->Digest = kept->Digest;
        }
        else
        {
            // Must come before the next statement, which moves the text away.
            file->Digest = Secrets::Digest(*text);
            file->Text = std::make_shared<const std::string>(std::move(*text));
            try
            {
                file->Json = std::make_shared<const Engine::JsonValue>(Engine::JsonValue::Parse(*file->Text));
            }
            catch (const Engine::FormatError& error)
            {
                Engine::Log::Warning("[Server] {} is not valid JSON ({}); it is ignored.", path.filename().string(),
                                     error.what());
            }
        }
        // Locked only to store the result, so a slow read does not hold up other threads. Two
        // threads may read the same file at once; each returns its own File and the later store
        // stays.
        std::lock_guard lock(_mutex);
        _files[path] = file;
        return file;
    }

    // The names of the folder's entries, none when it is not there.
    std::vector<std::string> Names(const std::filesystem::path& folder)
    {
        struct stat status{};
        if (::stat(folder.c_str(), &status) != 0)
        {
            if (errno == ENOENT || errno == ENOTDIR)
                return ForgetListing(folder);
            return LastListing(folder, errno);
        }
        if (!S_ISDIR(status.st_mode))
            return ForgetListing(folder);
        // A folder's times move when entries are added, removed or renamed, not when a file in it
        // is edited in place; such edits are noticed by Get.
        const FileStamp stamp = StampOf(status);
        {
            std::lock_guard lock(_mutex);
            auto kept = _listings.find(folder);
            if (kept != _listings.end() && kept->second.Stamp == stamp &&
                !MayHaveChangedUnseen(kept->second.Stamp, kept->second.ReadAt))
                return kept->second.Names;
        }
        const std::int64_t readAt = NowNanoseconds();
        DIR* directory = ::opendir(folder.c_str());
        if (!directory)
            return LastListing(folder, errno);
        std::vector<std::string> names;
        // Everything is taken, "." and ".." included; BalanceTables does the filtering.
        while (const dirent* entry = ::readdir(directory))
            names.emplace_back(entry->d_name);
        ::closedir(directory);
        std::lock_guard lock(_mutex);
        _listings[folder] = {stamp, readAt, names};
        return names;
    }

private:
    struct Listing
    {
        FileStamp Stamp;
        std::int64_t ReadAt = 0;
        std::vector<std::string> Names;
    };

    static constexpr std::int64_t ChangeSettlesNanoseconds()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(ChangeSettles).count();
    }

    // Goes by the later of the two times. Changed at 10.4 s and read at 10.9 s, the copy is 0.5 s
    // from the change and is read again; read at 11.5 s, it is 1.1 s away and is kept. A time in
    // the future gives a negative difference and also means reading again.
    static bool MayHaveChangedUnseen(const FileStamp& stamp, std::int64_t readAt)
    {
        return readAt - std::max(stamp.Modified, stamp.Changed) < ChangeSettlesNanoseconds();
    }

    // The error comes in as an argument because locking or logging may overwrite errno. The old
    // stamp stays in place, so the next call tries the folder again.
    std::vector<std::string> LastListing(const std::filesystem::path& folder, int error)
    {
        std::lock_guard lock(_mutex);
        auto kept = _listings.find(folder);
        if (kept == _listings.end())
            throw ContentUnavailableError(
                fmt::format("The folder {} cannot be read: {}", folder.filename().string(), std::strerror(error)));
        Engine::Log::Warning("[Server] The folder {} cannot be read ({}); its last listing is used.",
                             folder.filename().string(), std::strerror(error));
        return kept->second.Names;
    }

    std::shared_ptr<const File> Kept(const std::filesystem::path& path)
    {
        std::lock_guard lock(_mutex);
        auto kept = _files.find(path);
        return kept == _files.end() ? nullptr : kept->second;
    }

    std::shared_ptr<const File> Forget(const std::filesystem::path& path)
    {
        std::lock_guard lock(_mutex);
        _files.erase(path);
        return nullptr;
    }

    std::vector<std::string> ForgetListing(const std::filesystem::path& folder)
    {
        std::lock_guard lock(_mutex);
        _listings.erase(folder);
        return {};
    }

    // Calls Kept, which takes the mutex, so it must not be called with the mutex held.
    std::shared_ptr<const File> LastGood(const std::filesystem::path& path, int error)
    {
        std::shared_ptr<const File> kept = Kept(path);
        if (!kept)
            throw ContentUnavailableError(
                fmt::format("{} cannot be read: {}", path.filename().string(), std::strerror(error)));
        Engine::Log::Warning("[Server] {} cannot be read ({}); its last good copy is used.", path.filename().string(),
                             std::strerror(error));
        return kept;
    }

    // Guards both maps and is not recursive.
    std::mutex _mutex;
    std::map<std::filesystem::path, std::shared_ptr<const File>> _files;
    std::map<std::filesystem::path, Listing> _listings;
};

namespace {

template <typename T>
T ReadRecord(const std::shared_ptr<const Engine::JsonValue>& json, std::string_view fileName)
{
    T record{};
    if (!json)
        return record;
    try
    {
        Engine::FromJson(*json, record);
    }
    catch (const Engine::FormatError& error)
    {
        Engine::Log::Warning("[Server] {} does not hold what it should ({}); it is ignored.", fileName, error.what());
        // A fresh record, because decoding may have filled part of the other one before it threw.
        return T{};
    }
    return record;
}

} // namespace

ServerContent::ServerContent(std::filesystem::path folder, std::filesystem::path configFolder)
    : _folder(std::move(folder))
    , _configFolder(std::move(configFolder))
    , _files(std::make_unique<Files>())
{}

// Defined here, where Files is complete, as the unique_ptr needs to delete it.
ServerContent::~ServerContent() = default;

void ServerContent::Preload(std::initializer_list<std::string_view> configTables) const
{
    // Wraps each read on its own, so that one unreadable file does not keep the next ones from
    // being read. The results are dropped; the cache in Files is what remains.
    const auto tryRead = [](const auto& read) {
        try
        {
            read();
        }
        catch (const ContentUnavailableError& error)
        {
            Engine::Log::Warning("[Server] {}; it is read again when a call needs it.", error.what());
        }
    };
    for (std::string_view name : {NoticesFile, BansFile, VersionFile, RemoteSettingsFile, CouponsFile, MailFile})
        tryRead([&] { ReadJson(_folder / name); });
    tryRead([&] { BalanceTables(); });
    for (std::string_view table : configTables)
        tryRead([&] { ConfigRows(table); });
}

std::shared_ptr<const Engine::JsonValue> ServerContent::ReadJson(const std::filesystem::path& file) const
{
    std::shared_ptr<const Files::File> read = _files->Get(file);
    if (!read || !read->Json)
        return nullptr;
    // Points at the parsed value but shares ownership of the whole File, so the value outlives its
    // replacement in the cache.
    return {read, read->Json.get()};
}

std::vector<Quellmark::Server::NoticeData> ServerContent::Notices() const
{
    return ReadRecord<NoticesFileRecord>(ReadJson(_folder / NoticesFile), NoticesFile).Notices;
}

std::optional<std::int32_t> ServerContent::BanCode(std::string_view gamerId) const
{
    // The first entry with the id decides when there are several.
    for (const BanEntry& ban : ReadRecord<BansFileRecord>(ReadJson(_folder / BansFile), BansFile).Bans)
        if (ban.GamerId == gamerId)
            return ban.Code == 601 ? 601 : 101;
    return std::nullopt;
}

std::vector<std::string> ServerContent::NicknameWords() const
{
    return ReadRecord<BansFileRecord>(ReadJson(_folder / BansFile), BansFile).NicknameWords;
}

VersionRule ServerContent::Versions() const
{
    auto record = ReadRecord<VersionFileRecord>(ReadJson(_folder / VersionFile), VersionFile);
    return {record.MinimumVersion, record.LatestVersion};
}

Engine::JsonObject ServerContent::RemoteSettings() const
{
    std::shared_ptr<const Engine::JsonValue> json = ReadJson(_folder / RemoteSettingsFile);
    if (!json)
        return {};
    if (!json->IsObject())
    {
        Engine::Log::Warning("[Server] {} is not a JSON object; it is ignored.", RemoteSettingsFile);
        return {};
    }
    return json->AsObject();
}

std::vector<BalanceTable> ServerContent::BalanceTables() const
{
    std::vector<BalanceTable> tables;
    const std::filesystem::path folder = _folder / BalanceFolder;
    for (const std::string& entry : _files->Names(folder))
    {
        const std::filesystem::path file = folder / entry;
        std::string name = file.stem().string();
        // "units.json" passes as "units"; "units.json.bak" fails by its extension and
        // "my-units.json" by its hyphen.
        if (file.extension() != ".json" || !IsTableName(name))
            continue;
        std::shared_ptr<const Files::File> read = _files->Get(file);
        // An entry may be deleted after the listing, be a folder named like a table, or be too
        // large.
        if (!read)
            continue;
        if (!read->Json)
        {
            Engine::Log::Warning("[Server] The balance table {} is not valid JSON; it is not offered.", name);
            continue;
        }
        // Digest and text come from one File, so the hash belongs to exactly these bytes even if
        // the file is edited meanwhile.
        tables.push_back({name, read->Digest, *read->Text});
    }
    // readdir gives the entries in no particular order.
    std::sort(tables.begin(), tables.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
    return tables;
}

std::vector<MailDefinition> ServerContent::Mails() const
{
    return ReadRecord<MailFileRecord>(ReadJson(_folder / MailFile), MailFile).Mails;
}

std::optional<CouponDefinition> ServerContent::Coupon(std::string_view code) const
{
    // The record is decoded afresh for this call, so moving a coupon out of it leaves the cache
    // untouched.
    for (CouponDefinition& coupon : ReadRecord<CouponsFileRecord>(ReadJson(_folder / CouponsFile), CouponsFile).Coupons)
        if (coupon.Code == code)
            return std::move(coupon);
    return std::nullopt;
}

ConfigTableRows ServerContent::ConfigRows(std::string_view table) const
{
    const std::string file = std::string(table) + ".json";
    std::shared_ptr<const Engine::JsonValue> json = ReadJson(_folder / BalanceFolder / file);
    // The built-in table is consulted only when the balance table is missing or not valid JSON.
    // The check for an empty folder matters because joining it with the name would give a path
    // relative to the working directory.
    if (!json && !_configFolder.empty())
        json = ReadJson(_configFolder / file);
    const Engine::JsonValue* rows = json && json->IsObject() ? json->Find("_configs") : nullptr;
    if (!rows || !rows->IsArray())
        return {};
    // The array lies inside the parsed document, so the pointer to it shares the document's
    // ownership and keeps it alive while the rows are in use.
    return ConfigTableRows(std::shared_ptr<const Engine::JsonArray>(json, &rows->AsArray()));
}

} // namespace Backend
