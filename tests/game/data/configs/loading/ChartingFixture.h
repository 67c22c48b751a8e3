#pragma once

#include "game/data/configs/loading/ChartingCache.h"

#include "engine/device/DataFolder.h"
#include "engine/device/Preferences.h"
#include "support/TempFolder.h"

#include <string>
#include <string_view>

namespace Testing {

// A cache in a fresh data folder, over memory preferences and a stand-in cipher that marks its text,
// so that a file written by anything else does not decipher.
struct ChartingFixture
{
    static std::string Encrypt(std::string_view text) { return "sealed:" + std::string(text); }
    static std::string Decrypt(std::string_view text)
    {
        constexpr std::string_view mark = "sealed:";
        if (text.substr(0, mark.size()) != mark)
            return {};
        return std::string(text.substr(mark.size()));
    }

    TempFolder Temp;
    Engine::DataFolder Folder{Temp.Path() / "data"};
    Engine::MemoryPreferences Preferences;
    Quellmark::ChartingCache Cache{Folder, Preferences, {&Encrypt, &Decrypt}};

    bool HasFile(std::string_view tableName) const
    {
        return Folder.Exists(std::string(Quellmark::ChartingCache::DirectoryName) + "/" + std::string(tableName));
    }
    void WriteRaw(std::string_view tableName, std::string_view content)
    {
        Folder.WriteAtomically(std::string(Quellmark::ChartingCache::DirectoryName) + "/" + std::string(tableName),
                               content);
    }
};

} // namespace Testing
