#pragma once

#include "engine/core/Error.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace Engine {

// The data folder cannot be used: it cannot be created or written, or another game holds it.
class DataFolderError : public Error
{
public:
    using Error::Error;
};

// The folder that holds everything the game keeps on this machine. Opening it creates it for the
// owner alone and takes an exclusive lock, so that a second game on the same folder is refused
// instead of interleaving its writes with ours. Files are owner-only and replaced atomically: a
// process killed while writing leaves the old content or the new, never a mix. Names are relative
// paths inside the folder; one that would leave it is refused.
class DataFolder final
{
public:
    // $XDG_DATA_HOME/<application>, else ~/.local/share/<application>.
    static std::filesystem::path DefaultPath(std::string_view application);

    // Throws DataFolderError with a message fit to show as it stands.
    explicit DataFolder(std::filesystem::path path);
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    // Throws ArgumentError for a name that is empty, absolute or climbs out with "..".
    std::filesystem::path Resolve(std::string_view name) const;

    bool Exists(std::string_view name) const;

    // The whole content, or nothing when the file does not exist. Throws DataFolderError when it
    // exists but cannot be read.
    std::optional<std::string> Read(std::string_view name) const;

    // Writes a temporary file beside the target, flushes it to the disk, renames it over the
    // target and flushes the folder, so that the rename itself survives a power cut. Content equal to
    // what this process last wrote to the file writes nothing.
    void WriteAtomically(std::string_view name, std::string_view content);

    // Appends to the file, creating it owner-only; for logs that only grow.
    void Append(std::string_view name, std::string_view content);

    // Moves a file whose content cannot be used out of the way, under a new name with the reason
    // and a time, and logs a warning. The next write then starts afresh without destroying what
    // someone may still want to look at. Returns the new path.
    std::filesystem::path SetAside(std::string_view name, std::string_view reason);

    void Remove(std::string_view name);

private:
    std::filesystem::path _path;
    int _lockDescriptor = -1;
    // The size and SHA-256 of what this process last wrote to each file, by its path.
    std::unordered_map<std::string, std::pair<std::size_t, std::array<std::uint8_t, 32>>> _written;
};

} // namespace Engine
