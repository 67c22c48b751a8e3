/*
 * Stores server versions of tables as enciphered files, with a hash for each in the preferences.
 * Save, TryLoadJson and Delete get their file path from GetFilePath, which refuses names that are
 * not plain. File and hash are separate stores that can get out of step, so the order of writes in
 * Save matters.
 */
#include "game/data/configs/loading/ChartingCache.h"

#include "engine/device/DataFolder.h"
#include "engine/device/Preferences.h"

#include <exception>
#include <filesystem>
#include <system_error>

namespace Quellmark {

namespace {

// Table names come from the server: only a plain name may reach the file system.
bool IsPlainFileName(std::string_view name)
{
    // The two dot names contain no separator but still name folders, so the character check below
    // would let them through.
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0')
            return false;
    return true;
}

std::string HashKey(std::string_view tableName)
{
    return std::string(ChartingCache::HashPrefsPrefix) + std::string(tableName);
}

} // namespace

ChartingCache::ChartingCache(Engine::DataFolder& folder, Engine::IPreferences& preferences, Cipher cipher)
    : _folder(folder)
    , _preferences(preferences)
    , _cipher(std::move(cipher))
{}

std::filesystem::path ChartingCache::DirectoryPath() const
{
    return _folder.Path() / DirectoryName;
}

std::optional<std::string> ChartingCache::GetFilePath(std::string_view tableName) const
{
    if (!IsPlainFileName(tableName))
        return std::nullopt;
    // Relative to the data folder, as _folder expects: "UnitConfig" gives "Charting/UnitConfig".
    // DirectoryPath, in contrast, includes the data folder's own path.
    return std::string(DirectoryName) + "/" + std::string(tableName);
}

std::optional<std::string> ChartingCache::TryLoadJson(std::string_view tableName) const
{
    auto path = GetFilePath(tableName);
    if (!path)
        return std::nullopt;
    try
    {
        auto cipherText = _folder.Read(*path);
        if (!cipherText)
            return std::nullopt;
        std::string json = _cipher.Decrypt(*cipherText);
        // Empty text is how the cipher reports a file it cannot decipher, so it counts as no copy.
        if (json.empty())
            return std::nullopt;
        return json;
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

void ChartingCache::Save(std::string_view tableName, std::string_view json, std::optional<std::string_view> hash)
{
    auto path = GetFilePath(tableName);
    if (!path)
        return;
    try
    {
        // The file goes first: if enciphering or writing throws, the new hash is not recorded and
        // cannot vouch for the old rows.
        _folder.WriteAtomically(*path, _cipher.Encrypt(json));
        // A missing hash is stored as empty text, because the previous one belongs to the content
        // just replaced.
        _preferences.SetString(HashKey(tableName), hash.value_or(std::string_view()));
        _preferences.Save();
    }
    catch (const std::exception&)
    {
        // A lost copy is downloaded again on a later start.
    }
}

std::string ChartingCache::GetHash(std::string_view tableName) const
{
    return _preferences.GetString(HashKey(tableName));
}

void ChartingCache::Delete(std::string_view tableName)
{
    if (auto path = GetFilePath(tableName))
    {
        try
        {
            if (_folder.Exists(*path))
                _folder.Remove(*path);
        }
        catch (const std::exception&)
        {
            // The hash goes regardless, so the copy is never taken for current again.
        }
    }
    // A try of its own, so this step also runs after a failed file removal and for a name that has
    // no path.
    try
    {
        _preferences.DeleteKey(HashKey(tableName));
        _preferences.Save();
    }
    catch (const std::exception&)
    {}
}

std::vector<std::string> ChartingCache::GetCachedTableNames() const
{
    std::vector<std::string> names;
    std::error_code error;
    // With the error code a missing folder, normal before the first save, gives an empty list
    // instead of an exception.
    std::filesystem::directory_iterator files(DirectoryPath(), error);
    if (error)
        return names;
    for (const auto& file : files)
    {
        if (file.is_regular_file(error))
            names.push_back(file.path().filename().string());
    }
    return names;
}

} // namespace Quellmark
