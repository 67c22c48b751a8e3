#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class DataFolder;
class IPreferences;
} // namespace Engine

namespace Quellmark {

// The device's copy of every table that the server replaced: one enciphered file per table in the
// "Charting" folder of the data folder, named by the table, and the server's hash of that version in
// the preferences under "charting.hash." and the table name. Nothing here fails outward: a copy that
// cannot be read counts as absent, and a storage failure at worst costs a download on a later start.
class ChartingCache final
{
public:
    static constexpr std::string_view DirectoryName = "Charting";
    static constexpr std::string_view HashPrefsPrefix = "charting.hash.";

    // The game's payload cipher: text to its enciphered form and back, the way back answering empty
    // text for anything that does not decipher.
    struct Cipher
    {
        std::function<std::string(std::string_view)> Encrypt;
        std::function<std::string(std::string_view)> Decrypt;
    };

    ChartingCache(Engine::DataFolder& folder, Engine::IPreferences& preferences, Cipher cipher);

    // The cache folder.
    std::filesystem::path DirectoryPath() const;
    // The table's file inside the data folder; none for a name that is not a plain file name, which
    // never becomes a path.
    std::optional<std::string> GetFilePath(std::string_view tableName) const;
    // The deciphered table JSON, when the file exists, deciphers and is not empty.
    std::optional<std::string> TryLoadJson(std::string_view tableName) const;
    // Writes the enciphered JSON over the table's file, then records the hash (empty text for none)
    // and flushes the preferences.
    void Save(std::string_view tableName, std::string_view json, std::optional<std::string_view> hash);
    // The recorded hash, or empty text.
    std::string GetHash(std::string_view tableName) const;
    // Deletes the file, then forgets the hash.
    void Delete(std::string_view tableName);
    // The names of the files in the folder; empty when it is missing or cannot be read.
    std::vector<std::string> GetCachedTableNames() const;

private:
    Engine::DataFolder& _folder;
    Engine::IPreferences& _preferences;
    Cipher _cipher;
};

} // namespace Quellmark
