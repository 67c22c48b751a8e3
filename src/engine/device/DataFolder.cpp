/*
 * Keeps the game's files in one locked folder. The constructor creates the folder and holds a lock
 * on it until destruction; the file operations then turn each name into a path through Resolve
 * before they touch the disk. Operations that change a file also maintain _written, the record
 * that lets WriteAtomically skip unchanged content, so a new one must drop or update the entry
 * too. Failing system calls surface as DataFolderError with the text of errno.
 */
#include "engine/device/DataFolder.h"

#include "engine/core/Crypto.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

constexpr mode_t FolderMode = 0700;
constexpr mode_t FileMode = 0600;
constexpr const char* LockFileName = ".lock";

std::string Describe(int error)
{
    return std::strerror(error);
}

// Closes a descriptor when the scope ends, whatever path leaves it.
class Descriptor final
{
public:
    explicit Descriptor(int value)
        : _value(value)
    {}
    ~Descriptor()
    {
        if (_value >= 0)
            ::close(_value);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return _value; }
    // Closes now and reports whether the close succeeded; a failed close can mean lost data.
    bool Close()
    {
        int value = _value;
        // Cleared before closing so that the destructor does not close the same number again, even
        // after a failure; by then it could belong to another file.
        _value = -1;
        return ::close(value) == 0;
    }

private:
    int _value;
};

// One write may take only part of the content: if 4 of 10 bytes go out, the loop continues with
// the remaining 6. A signal leads to another try, and a write of zero bytes counts as failure so
// that the loop cannot spin.
bool WriteAll(int descriptor, std::string_view content)
{
    while (!content.empty())
    {
        ssize_t written = ::write(descriptor, content.data(), content.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// mkdir -p, owner-only for every folder it has to create. Returns 0 or the errno of the failure.
int MakeFolders(const std::filesystem::path& path)
{
    std::filesystem::path built;
    for (const auto& part : path)
    {
        built /= part;
        // For "/a/b" this tries "/", "/a" and "/a/b" in turn. Folders that exist already keep
        // their mode.
        if (::mkdir(built.c_str(), FolderMode) == 0 || errno == EEXIST)
            continue;
        return errno;
    }
    // EEXIST is also what mkdir reports for a plain file, so the final path still has to prove to
    // be a folder. A link to a folder passes, as stat follows it.
    struct stat info{};
    if (::stat(path.c_str(), &info) != 0)
        return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

// Flushing a file does not cover its name: a rename or removal is a change to the folder and needs
// its own fsync.
void SyncFolder(const std::filesystem::path& folder)
{
    Descriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.Get() < 0 || ::fsync(descriptor.Get()) != 0)
        throw DataFolderError(fmt::format("Cannot flush the folder {0}: {1}", folder.string(), Describe(errno)));
}

// UTC to the second, without characters that are awkward in file names; time zero would give
// "19700101T000000Z".
std::string TimeStamp()
{
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

} // namespace

std::filesystem::path DataFolder::DefaultPath(std::string_view application)
{
    // Relative values of the XDG variables are ignored, as the base directory rules say.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome == '/')
        return std::filesystem::path(dataHome) / application;
    const char* home = std::getenv("HOME");
    if (!home || *home != '/')
    {
        // With HOME unset or relative, the user database supplies the home folder.
        const passwd* entry = ::getpwuid(::getuid());
        home = entry ? entry->pw_dir : nullptr;
    }
    if (!home || *home != '/')
        throw DataFolderError("Cannot find a data folder: neither XDG_DATA_HOME nor HOME is set; use --data-dir");
    return std::filesystem::path(home) / ".local" / "share" / application;
}

// The path is made absolute at once, so a later change of the working directory does not move the
// folder.
DataFolder::DataFolder(std::filesystem::path path)
    : _path(std::filesystem::absolute(std::move(path)).lexically_normal())
{
    if (int error = MakeFolders(_path))
        throw DataFolderError(fmt::format("Cannot create the data folder {0}: {1}", _path.string(), Describe(error)));
    if (::access(_path.c_str(), W_OK | X_OK) != 0)
        throw DataFolderError(fmt::format("The data folder {0} is not writable: {1}", _path.string(), Describe(errno)));
    std::filesystem::path lockPath = _path / LockFileName;
    // Closing on exec keeps a started program from inheriting the descriptor and holding the lock
    // after this process has gone.
    _lockDescriptor = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, FileMode);
    if (_lockDescriptor < 0)
        throw DataFolderError(fmt::format("The data folder {0} is not writable: {1}", _path.string(), Describe(errno)));
    // The lock hangs on the open descriptor, not on the file's existence, so it ends with the
    // process even after a crash, and a leftover lock file blocks nobody. LOCK_NB makes a second
    // game fail at once instead of waiting.
    if (::flock(_lockDescriptor, LOCK_EX | LOCK_NB) != 0)
    {
        // Saved because close may change errno. The descriptor is closed by hand since the
        // destructor does not run when a constructor throws.
        int error = errno;
        ::close(_lockDescriptor);
        _lockDescriptor = -1;
        if (error == EWOULDBLOCK)
            throw DataFolderError(fmt::format("Another process is already using the data folder {0}", _path.string()));
        throw DataFolderError(fmt::format("Cannot lock the data folder {0}: {1}", _path.string(), Describe(error)));
    }
}

DataFolder::~DataFolder()
{
    if (_lockDescriptor >= 0)
        ::close(_lockDescriptor);
}

std::filesystem::path DataFolder::Resolve(std::string_view name) const
{
    bool valid = !name.empty() && name.front() != '/' && name.find('\0') == std::string_view::npos;
    // Checks each part between slashes. The bound is <= so that a trailing slash yields one last,
    // empty part: "a/" is refused, while "a/b" passes. This looks at the text only, not at links
    // on the disk.
    for (std::size_t start = 0; valid && start <= name.size();)
    {
        std::size_t end = std::min(name.find('/', start), name.size());
        std::string_view part = name.substr(start, end - start);
        valid = !part.empty() && part != "." && part != "..";
        start = end + 1;
    }
    if (!valid)
        throw ArgumentError(fmt::format("'{0}' does not name a file inside the data folder", name));
    return _path / std::filesystem::path(name);
}

bool DataFolder::Exists(std::string_view name) const
{
    struct stat info{};
    // lstat does not follow a link, so even a dangling one counts as existing. Any failure reads
    // as false, not just absence.
    return ::lstat(Resolve(name).c_str(), &info) == 0;
}

std::optional<std::string> DataFolder::Read(std::string_view name) const
{
    std::filesystem::path path = Resolve(name);
    // A link as the last part of the path makes the open fail, which is reported as an error and
    // not as a missing file.
    Descriptor descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (descriptor.Get() < 0)
    {
        if (errno == ENOENT)
            return std::nullopt;
        throw DataFolderError(fmt::format("Cannot read {0}: {1}", path.string(), Describe(errno)));
    }
    std::string content;
    char buffer[16384];
    while (true)
    {
        ssize_t count = ::read(descriptor.Get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw DataFolderError(fmt::format("Cannot read {0}: {1}", path.string(), Describe(errno)));
        if (count == 0)
            return content;
        content.append(buffer, static_cast<std::size_t>(count));
    }
}

void DataFolder::WriteAtomically(std::string_view name, std::string_view content)
{
    std::filesystem::path path = Resolve(name);
    // The folder is ours alone while we hold its lock, so a file that this process wrote last still
    // holds those bytes: writing them again would only wait on the disk.
    const Sha256Digest digest =
        Crypto::Sha256(ByteView(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
    const std::string key = path.string();
    if (auto written = _written.find(key);
        written != _written.end() && written->second.first == content.size() && written->second.second == digest)
        return;
    // Forgotten before the attempt, so that after a failure the same content is written again
    // rather than skipped.
    _written.erase(key);
    std::filesystem::path folder = path.parent_path();
    std::filesystem::path temporary = path;
    // Appended to the full name, "save.json" to "save.json.tmp", which stays in the same folder:
    // rename is atomic only within one file system.
    temporary += ".tmp";
    // The error arrives as an argument, so errno is read before unlink can overwrite it.
    auto fail = [&](int error) {
        ::unlink(temporary.c_str());
        return DataFolderError(fmt::format("Cannot write {0}: {1}", path.string(), Describe(error)));
    };

    if (int error = MakeFolders(folder))
        throw fail(error);
    Descriptor descriptor(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, FileMode));
    if (descriptor.Get() < 0)
        throw fail(errno);
    // A temporary left behind by another umask or an older version keeps its mode; make sure.
    if (::fchmod(descriptor.Get(), FileMode) != 0 || !WriteAll(descriptor.Get(), content) ||
        ::fsync(descriptor.Get()) != 0 || !descriptor.Close())
        throw fail(errno);
    // Must follow the fsync above; otherwise a power cut could leave the final name on content
    // that never reached the disk.
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        throw fail(errno);
    SyncFolder(folder);
    // Recorded only once everything has succeeded, the folder flush included.
    _written[key] = {content.size(), digest};
}

void DataFolder::Append(std::string_view name, std::string_view content)
{
    std::filesystem::path path = Resolve(name);
    // The file is about to differ from the record. If it stayed, writing "A", appending "B" and
    // writing "A" again would skip the last write.
    _written.erase(path.string());
    if (int error = MakeFolders(path.parent_path()))
        throw DataFolderError(fmt::format("Cannot write {0}: {1}", path.string(), Describe(error)));
    Descriptor descriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, FileMode));
    if (descriptor.Get() < 0 || !WriteAll(descriptor.Get(), content) || !descriptor.Close())
        throw DataFolderError(fmt::format("Cannot write {0}: {1}", path.string(), Describe(errno)));
}

std::filesystem::path DataFolder::SetAside(std::string_view name, std::string_view reason)
{
    std::filesystem::path path = Resolve(name);
    _written.erase(path.string());
    std::filesystem::path aside = path;
    aside += ".damaged-" + TimeStamp();
    // Two files set aside within one second would share a name, and rename would silently replace
    // the first. Later tries therefore end in -2, -3 and so on.
    for (int attempt = 2; std::filesystem::exists(aside); ++attempt)
    {
        aside = path;
        aside += fmt::format(".damaged-{0}-{1}", TimeStamp(), attempt);
    }
    if (::rename(path.c_str(), aside.c_str()) != 0)
        throw DataFolderError(fmt::format("Cannot set aside {0}: {1}", path.string(), Describe(errno)));
    SyncFolder(aside.parent_path());
    Log::Warning("Set aside the damaged file {0} as {1}: {2}", path.string(), aside.filename().string(), reason);
    return aside;
}

void DataFolder::Remove(std::string_view name)
{
    std::filesystem::path path = Resolve(name);
    _written.erase(path.string());
    // A file that is already absent counts as removed.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw DataFolderError(fmt::format("Cannot remove {0}: {1}", path.string(), Describe(errno)));
    SyncFolder(path.parent_path());
}

} // namespace Engine
