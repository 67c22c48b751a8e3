/*
 * Sends calls through the attribution, analytics and crash kits and compares what their sinks
 * receive. A kit turns a method call into a record of kit, call name and arguments, and
 * constructing a kit already sends an "open" record. The file sink writes records as lines of JSON
 * in the data folder, while the memory sink holds them for direct comparison.
 */
#include "engine/device/DataFolder.h"
#include "engine/device/Kits.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using Engine::KitCall;
using Engine::KitFields;
using Engine::KitList;

// Parses line by line, so a record cut in half or an empty line throws and fails the test. A file
// that does not open gives an empty vector.
std::vector<nlohmann::json> Lines(const std::filesystem::path& path)
{
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(Kits, WriteEachCallAsAJsonLineOfTheLocalFile)
{
    Testing::TempFolder temp;
    Engine::DataFolder folder(temp.Path());
    Engine::JsonLinesKitSink sink(folder, "attribution.jsonl");
    Engine::AttributionKit kit(sink, "local-id");
    kit.Start();
    kit.TrackEvent("ad_impression",
                   {{"value", 0.25}, {"adPartners", KitFields{{"network", KitFields{{"revenue", 0.25}}}}}},
                   {{"ark_units", "3,1,2"}, {"products", KitList{KitFields{{"query", "1"}, {"position", {}}}}}});
    kit.SetUserAttribute("highest_wave", std::nullopt);

    auto lines = Lines(temp / "attribution.jsonl");
    // The constructor's open, then start, event and attribute make four. The assertion stops the
    // test here, because the indexing below needs all four lines.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0],
              nlohmann::json::parse(R"({"kit":"attribution","call":"open","arguments":{"kitId":"local-id"}})"));
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"kit":"attribution","call":"start"})"));
    EXPECT_EQ(lines[2]["arguments"]["semanticAttributes"]["adPartners"]["network"]["revenue"], 0.25);
    EXPECT_EQ(lines[2]["arguments"]["customAttributes"]["products"][0]["position"], nullptr);
    EXPECT_EQ(lines[3]["arguments"]["value"], nullptr);
}

TEST(Kits, KeepTwoFilesAtMostWhenTheLogGrows)
{
    Testing::TempFolder temp;
    Engine::DataFolder folder(temp.Path());
    // One of these events takes about a hundred bytes, so fifty of them pass a limit of 200 many
    // times over.
    Engine::JsonLinesKitSink sink(folder, "analytics.jsonl", 200);
    Engine::AnalyticsKit kit(sink, "local");
    for (int i = 0; i < 50; ++i)
        kit.LogEvent("ingame_start", {{"stage", i}});
    EXPECT_LE(std::filesystem::file_size(temp / "analytics.jsonl"), 300u);
    EXPECT_TRUE(std::filesystem::exists(temp / "analytics.jsonl.1"));
    EXPECT_FALSE(std::filesystem::exists(temp / "analytics.jsonl.2"));
    // The newest event has to be in the current file, not in the one moved to ".1"; the loop ends
    // with stage 49.
    EXPECT_EQ(Lines(temp / "analytics.jsonl").back()["arguments"]["parameters"]["stage"], 49);
}

TEST(Kits, TheMemorySinkKeepsTheCallsInOrder)
{
    Engine::MemoryKitSink sink;
    Engine::AnalyticsKit analytics(sink, "a");
    Engine::CrashKit crash(sink, "c");
    analytics.LogEvent("new_user_init", {});
    crash.Enable();
    crash.SetUserId("gamer-1");
    // Both kits are constructed before the first event, so their two open records lead, in the
    // order of construction.
    const std::vector<KitCall> expected = {
        {"analytics", "open", {{"kitId", "a"}}},
        {"crash", "open", {{"kitId", "c"}}},
        {"analytics", "logEvent", {{"name", "new_user_init"}}},
        {"crash", "enable", {}},
        {"crash", "setUserId", {{"userId", "gamer-1"}}},
    };
    EXPECT_EQ(sink.Calls(), expected);
}

} // namespace
