/*
 * Checks a store of strings, 32-bit integers and floats in its memory and file forms. A value can
 * be read only under the type it was set with. The file form holds changes in memory until Save
 * writes them to preferences.json, so the tests open a second object on the same folder to see
 * what was stored. Damaged files are planted to see them moved aside.
 */
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/device/DataFolder.h"
#include "engine/device/Preferences.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

namespace {

using Engine::DataFolder;
using Engine::FilePreferences;
using Engine::MemoryPreferences;

TEST(Preferences, ReadsEachValueUnderItsOwnTypeOnly)
{
    MemoryPreferences preferences;
    preferences.SetString("GameSettingsData", "cipher text");
    preferences.SetInt("LuckyMinion_SkipAnimation", 1);
    preferences.SetFloat("volume", 0.25f);

    EXPECT_EQ(preferences.GetString("GameSettingsData"), "cipher text");
    EXPECT_EQ(preferences.GetInt("LuckyMinion_SkipAnimation"), 1);
    EXPECT_EQ(preferences.GetFloat("volume"), 0.25f);
    // Another type, or no value, gives the fallback.
    EXPECT_EQ(preferences.GetInt("GameSettingsData", 7), 7);
    EXPECT_EQ(preferences.GetString("volume", "none"), "none");
    EXPECT_EQ(preferences.GetFloat("missing", 2.5f), 2.5f);

    preferences.DeleteKey("volume");
    EXPECT_FALSE(preferences.HasKey("volume"));
    preferences.DeleteAll();
    EXPECT_FALSE(preferences.HasKey("GameSettingsData"));
    // JSON has no number for NaN or infinity, so the setter refuses them at once, even in the
    // memory form, and a later save cannot meet one.
    EXPECT_THROW(preferences.SetFloat("volume", std::nanf("")), Engine::ArgumentError);
    EXPECT_THROW(preferences.SetFloat("volume", std::numeric_limits<float>::infinity()), Engine::ArgumentError);
}

TEST(Preferences, FileFormSurvivesARestartExactly)
{
    Testing::TempFolder temp;
    {
        DataFolder folder(temp.Path());
        FilePreferences preferences(folder);
        // The quotes and the line break must be escaped in JSON, and the Korean text must come
        // back byte for byte.
        preferences.SetString("ServerSessionData", "세션 \"token\"\n");
        preferences.SetInt("min", std::numeric_limits<std::int32_t>::min());
        // One third has no exact binary or decimal form; the file needs up to nine significant
        // digits for the same float to come back.
        preferences.SetFloat("third", 1.0f / 3.0f);
        // Written as a bare 2, this would look like an integer on loading. The GetInt below
        // expects its fallback of -1, which shows that the float type was kept.
        preferences.SetFloat("whole", 2.0f);
        preferences.Save();
        // Unsaved changes are not durable.
        preferences.SetInt("unsaved", 1);
    }
    DataFolder folder(temp.Path());
    FilePreferences preferences(folder);
    EXPECT_EQ(preferences.GetString("ServerSessionData"), "세션 \"token\"\n");
    EXPECT_EQ(preferences.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(preferences.GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(preferences.GetFloat("whole"), 2.0f);
    EXPECT_EQ(preferences.GetInt("whole", -1), -1);
    EXPECT_FALSE(preferences.HasKey("unsaved"));
}

TEST(Preferences, ADamagedFileIsSetAsideNotOverwritten)
{
    // Each content fails in its own way. The number 4294967296 is 2 to the power 32 and would turn
    // into 0 if it were simply cut to 32 bits.
    const std::string damaged[] = {
        "{\"a\": \"b\"",       // cut short
        "[]",                  // not an object
        "{\"a\": true}",       // a type that preferences do not hold
        "{\"a\": 4294967296}", // past 32 bits
        "{\"a\": {\"b\": 1}}", // nested
    };
    for (const auto& content : damaged)
    {
        // A new folder for each case keeps the count of files set aside at one.
        Testing::TempFolder temp;
        DataFolder folder(temp.Path());
        folder.WriteAtomically("preferences.json", content);
        int warnings = 0;
        {
            // The comparison adds 1 for a warning that names the file and 0 for other lines, so
            // the total is the number of such warnings.
            Engine::ScopedLogSink sink([&](Engine::LogLevel level, std::string_view line) {
                warnings += level == Engine::LogLevel::Warning && line.find("preferences.json") != line.npos;
            });
            FilePreferences preferences(folder);
            EXPECT_FALSE(preferences.HasKey("a")) << content;
            preferences.SetInt("fresh", 1);
            // This writes a new preferences.json, so the damaged one must have its other name by
            // now or its content would be lost.
            preferences.Save();
        }
        EXPECT_EQ(warnings, 1) << content;
        int asideCount = 0;
        for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
            if (entry.path().filename().string().starts_with("preferences.json.damaged-"))
            {
                ++asideCount;
                EXPECT_EQ(folder.Read(entry.path().filename().string()), content);
            }
        EXPECT_EQ(asideCount, 1) << content;
        // A new object reads the file back, which shows that the store works normally after the
        // damage.
        EXPECT_EQ(FilePreferences(folder).GetInt("fresh"), 1);
    }
}

TEST(Preferences, SaveWritesOnlyWhenSomethingChanged)
{
    Testing::TempFolder temp;
    DataFolder folder(temp.Path());
    FilePreferences preferences(folder);
    preferences.Save();
    EXPECT_FALSE(folder.Exists("preferences.json"));
    preferences.SetInt("a", 1);
    preferences.Save();
    EXPECT_TRUE(folder.Exists("preferences.json"));

    // A value set to what it already holds, under the same type, changes nothing.
    preferences.SetInt("a", 1);
    EXPECT_FALSE(preferences.HasUnsavedChanges());
    // Equal as a number, but the type changes from integer to float. Were this not counted as a
    // change, Save would skip it and the file would keep the integer.
    preferences.SetFloat("a", 1.0f);
    EXPECT_TRUE(preferences.HasUnsavedChanges());
    preferences.Save();
    EXPECT_EQ(preferences.GetFloat("a"), 1.0f);
}

} // namespace
