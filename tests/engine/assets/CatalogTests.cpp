/*
 * Checks the asset catalog from gathering files into addresses, through loading and holding
 * assets, to reading tables ahead. A test writes its files, calls Gather() and then starts loads,
 * whose first read takes place in a later frame. Every load that keeps its result is one hold on
 * the asset, and the asset is unloaded when the last hold goes. ReadCount() tells apart a fresh
 * read and a share in one already made.
 */
#include "AssetTestSupport.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "support/LogGuard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using Engine::AssetKind;
using Engine::JsonValue;
using Engine::LogLevel;
using testing::HasSubstr;

class CatalogTest : public Testing::ContentTest
{
protected:
    // Both files are there before a test's own body runs, so each Gather() finds them beside what
    // the test adds.
    CatalogTest()
    {
        Source("configs/StageConfigs.json", R"({"Rows": [1, 2, 3]})");
        Source("texts/common.json", R"({"common.confirm": {"ko": "확인"}})");
    }
};

TEST_F(CatalogTest, GathersEveryKindOfContentByAddress)
{
    Source("templates/popups/Reward.xml", "<Box/>");
    Source("templates/theme.xml", "<Theme/>");
    // Not a playable sound, and the sprites' image files are never written at all: gathering goes
    // by names and by the sprite list, and does not open the content.
    Testing::WriteFile(Baked() / "audio/ui/click.wav", "RIFF");
    Testing::WriteFile(Baked() / "art/sprites.json", R"({
        "panel": {"file": "art/ui/panel.png", "size": [200, 100], "scale": 2.0, "pivot": [0.25, 0.75],
                  "slice": {"left": 10, "top": 20, "right": 30, "bottom": 40}},
        "icon": {"file": "art/icons/icon.png", "size": [64, 64], "scale": 1.0, "pivot": [0.5, 0.5]}})");

    auto catalog = Gather();

    std::vector<std::pair<std::string, AssetKind>> found;
    for (const auto* entry : catalog->Entries())
        found.emplace_back(entry->Address, entry->Kind);
    // The address depends on the kind: a sprite's key in the list, a sound's bare file name, a
    // template's path below its folder, and a prefix with the file name for tables and texts. The
    // theme gets no entry.
    EXPECT_THAT(found,
                testing::UnorderedElementsAre(std::pair{std::string("panel"), AssetKind::Sprite},
                                              std::pair{std::string("icon"), AssetKind::Sprite},
                                              std::pair{std::string("click"), AssetKind::AudioClip},
                                              std::pair{std::string("popups/Reward"), AssetKind::Template},
                                              std::pair{std::string("Configs/StageConfigs"), AssetKind::ConfigTable},
                                              std::pair{std::string("Texts/common"), AssetKind::Texts}));

    const auto* panel = catalog->Find("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->File, Baked() / "art/ui/panel.png");
    EXPECT_EQ(panel->Group, "art/ui");
    EXPECT_EQ(panel->PixelsPerUnit, 2.0f);
    EXPECT_EQ(panel->Pivot, (Engine::Vector2{0.25f, 0.75f}));
    EXPECT_EQ(panel->Border.Left, 10);
    EXPECT_EQ(panel->Border.Top, 20);
    EXPECT_EQ(panel->Border.Right, 30);
    EXPECT_EQ(panel->Border.Bottom, 40);
    EXPECT_TRUE(catalog->Find("icon")->Border.IsEmpty());
    EXPECT_EQ(catalog->Find("theme"), nullptr);
}

TEST_F(CatalogTest, GatherFailsOnAClaimedAddressAndOnADamagedSpriteList)
{
    // A template and a sprite clash although their kinds differ, since all kinds share one set of
    // addresses. The message must name both files, so that either can be renamed.
    Source("templates/panel.xml", "<Box/>");
    Testing::WriteFile(Baked() / "art/sprites.json",
                       R"({"panel": {"file": "art/ui/panel.png", "size": [2, 2], "scale": 1, "pivot": [0.5, 0.5]}})");
    EXPECT_THAT([&] { Gather(); }, testing::ThrowsMessage<Engine::AssetLoadError>(
                                       AllOf(HasSubstr("'panel'"), HasSubstr("panel.png"), HasSubstr("panel.xml"))));

    // Clears the clash first, so that the second failure can come just from the entry without
    // size, scale and pivot.
    std::filesystem::remove(Sources() / "templates/panel.xml");
    Testing::WriteFile(Baked() / "art/sprites.json", R"({"panel": {"file": "art/ui/panel.png"}})");
    EXPECT_THAT([&] { Gather(); },
                testing::ThrowsMessage<Engine::AssetLoadError>(AllOf(HasSubstr("sprites.json"), HasSubstr("panel"))));
}

TEST_F(CatalogTest, AnUnknownAddressOrTypeGivesNoneWithTheLogLineTheCallerChose)
{
    auto catalog = Gather();
    std::vector<std::pair<LogLevel, std::string>> lines;
    Engine::ScopedLogSink sink([&](LogLevel level, std::string_view line) { lines.emplace_back(level, line); });

    // All three loads end within the call, without a frame or a read. They succeed with an empty
    // result, so a caller must test the result and not just the task.
    auto unknown = catalog->LoadAsync<JsonValue>("Configs/Missing");
    auto quiet = catalog->LoadAsync<JsonValue>("Configs/Missing", std::nullopt);
    auto wrongType = catalog->LoadAsync<Engine::Sprite>("Configs/StageConfigs", LogLevel::Info);

    for (const auto* task : {&unknown, &quiet})
    {
        ASSERT_TRUE(task->IsSucceeded());
        EXPECT_FALSE(task->Result());
    }
    ASSERT_TRUE(wrongType.IsSucceeded());
    EXPECT_FALSE(wrongType.Result());
    // Three loads give two lines: a warning by default, none for nullopt, and the level passed for
    // the wrong type.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, LogLevel::Warning);
    EXPECT_THAT(lines[0].second, HasSubstr("'Configs/Missing'"));
    EXPECT_EQ(lines[1].first, LogLevel::Info);
    EXPECT_THAT(lines[1].second, HasSubstr("ConfigTable"));
    EXPECT_TRUE(catalog->IsRegistered<JsonValue>("Texts/common"));
    EXPECT_FALSE(catalog->IsRegistered<Engine::Sprite>("Texts/common"));
    EXPECT_FALSE(catalog->IsRegistered<JsonValue>(""));
    EXPECT_EQ(catalog->ReadCount(), 0);
}

TEST_F(CatalogTest, LoadsAreCountedAndImmediateWhileHeld)
{
    auto catalog = Gather();
    auto first = catalog->LoadAsync<JsonValue>("Configs/StageConfigs");
    EXPECT_FALSE(first.IsCompleted()) << "a first load reads in the next update";
    Frames(1);
    ASSERT_TRUE(first.IsSucceeded());
    auto table = first.Result();
    EXPECT_EQ(table->Find("Rows")->Size(), 3u);

    auto second = catalog->LoadAsync<JsonValue>("Configs/StageConfigs");
    ASSERT_TRUE(second.IsSucceeded()) << "a held asset loads at once";
    EXPECT_EQ(second.Result().Get(), table.Get());
    // Two loads, two holds: `table` came from the first load's result and shares its hold instead
    // of adding one.
    EXPECT_EQ(catalog->HoldCount("Configs/StageConfigs"), 2);
    EXPECT_EQ(catalog->ReadCount(), 1);

    // The first load's hold ends when both the copy and the task are gone. The second keeps the
    // asset loaded until it goes too, and the third load then has to read the file again.
    table.Release();
    first = {};
    EXPECT_TRUE(catalog->IsLoaded("Configs/StageConfigs"));
    second = {};
    EXPECT_EQ(catalog->HoldCount("Configs/StageConfigs"), 0);
    EXPECT_FALSE(catalog->IsLoaded("Configs/StageConfigs"));

    auto third = catalog->LoadAsync<JsonValue>("Configs/StageConfigs");
    FinishWithin(third);
    EXPECT_TRUE(third.Result());
    EXPECT_EQ(catalog->ReadCount(), 2);
}

TEST_F(CatalogTest, OverlappingLoadsShareOneRead)
{
    auto catalog = Gather();
    auto a = catalog->LoadAsync<JsonValue>("Texts/common");
    auto b = catalog->LoadAsync<JsonValue>("Texts/common");
    // Neither load has read yet when this frame starts, so the second joins the first one's read,
    // but each gets a hold of its own.
    Frames(1);
    ASSERT_TRUE(a.IsSucceeded() && b.IsSucceeded());
    EXPECT_EQ(a.Result().Get(), b.Result().Get());
    EXPECT_EQ(catalog->ReadCount(), 1);
    EXPECT_EQ(catalog->HoldCount("Texts/common"), 2);
}

TEST_F(CatalogTest, ALoadNobodyKeepsLeavesNothingHeld)
{
    auto catalog = Gather();
    {
        // Dropped before the frame that reads. The read still takes place, and its result is let
        // go at once because no task is left to hold it.
        auto dropped = catalog->LoadAsync<JsonValue>("Texts/common");
    }
    Frames(1);
    EXPECT_EQ(catalog->ReadCount(), 1);
    EXPECT_EQ(catalog->HoldCount("Texts/common"), 0);
    EXPECT_FALSE(catalog->IsLoaded("Texts/common"));
}

TEST_F(CatalogTest, ADamagedFileFailsTheLoadAndALaterLoadReadsAgain)
{
    Source("configs/Broken.json", "{\"Rows\": [");
    auto catalog = Gather();
    auto broken = catalog->LoadAsync<JsonValue>("Configs/Broken");
    FinishWithin(broken);
    ASSERT_TRUE(broken.IsFailed());
    EXPECT_THAT([&] { broken.Result(); }, testing::ThrowsMessage<Engine::AssetLoadError>(HasSubstr("Broken.json")));
    EXPECT_EQ(catalog->HoldCount("Configs/Broken"), 0);

    Source("configs/Broken.json", "{\"Rows\": []}");
    // A failure is not remembered: the same catalog opens the file again, without a new Gather().
    auto mended = catalog->LoadAsync<JsonValue>("Configs/Broken");
    FinishWithin(mended);
    EXPECT_TRUE(mended.Result());
}

TEST_F(CatalogTest, AReadAheadIsWhatTheNextReadTakesAndAFailedOneFailsIt)
{
    Source("configs/Broken.json", "{\"Rows\": [");
    auto catalog = Gather();
    // Waits in real time, up to about 5 s, and runs no frames: a read ahead goes on beside the
    // loop. A failed one also counts as ready and keeps its error for the load. The ASSERT leaves
    // just the lambda, so the test goes on after it.
    const auto readAhead = [&](const char* address) {
        catalog->ReadAhead(address);
        for (int i = 0; i < 5000 && !catalog->HasReadAhead(address); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(catalog->HasReadAhead(address)) << address;
    };
    readAhead("Configs/StageConfigs");
    readAhead("Configs/Broken");
    readAhead("Texts/common");

    // Read ahead, the tables' files are not read again: they can change or go before the load.
    Source("configs/StageConfigs.json", R"({"Rows": []})");
    std::filesystem::remove(Sources() / "texts/common.json");
    auto stages = catalog->LoadAsync<JsonValue>("Configs/StageConfigs");
    auto texts = catalog->LoadAsync<JsonValue>("Texts/common");
    auto broken = catalog->LoadAsync<JsonValue>("Configs/Broken");
    FinishWithin(stages);
    FinishWithin(texts);
    FinishWithin(broken);
    ASSERT_TRUE(stages.Result() && texts.Result());
    EXPECT_EQ(stages.Result()->Find("Rows")->Size(), 3u);
    EXPECT_EQ(texts.Result()->Find("common.confirm")->Find("ko")->AsString(), "확인");
    EXPECT_THAT([&] { broken.Result(); }, testing::ThrowsMessage<Engine::AssetLoadError>(HasSubstr("Broken.json")));
    // Each read ahead that a load took counts as one read, the failed one included.
    EXPECT_EQ(catalog->ReadCount(), 3);
    EXPECT_FALSE(catalog->HasReadAhead("Configs/StageConfigs")) << "a read ahead is taken once";

    // The next read after it reads the file as it is now.
    stages = {};
    auto again = catalog->LoadAsync<JsonValue>("Configs/StageConfigs");
    FinishWithin(again);
    EXPECT_EQ(again.Result()->Find("Rows")->Size(), 0u);
    catalog->ReadAhead("Configs/StageConfigs");
    EXPECT_FALSE(catalog->HasReadAhead("Configs/StageConfigs")) << "a loaded asset is not read ahead";
}

TEST_F(CatalogTest, ALoadOfATableStillReadAheadWaitsInFramesOrWithinItsFrameAsTold)
{
    // A table long enough that its read ahead is still in flight when the load that takes it starts:
    // frames on virtual time take microseconds, and the table takes a good part of a second to parse.
    std::string rows = R"({"Rows": [0)";
    // Starts at 1 because the opening text already holds the first 0, which makes 400000 rows.
    for (int i = 1; i < 400000; ++i)
        rows += ",0";
    rows += "]}";
    Source("configs/Long.json", rows);

    using Engine::ReadAheadWait;
    for (const auto wait : {ReadAheadWait::InFrames, ReadAheadWait::WithinFrame})
    {
        SCOPED_TRACE(EnumToString(wait));
        // A new catalog for each mode, so that the read count starts from 0 and the table is not
        // already held.
        auto catalog = Gather();
        catalog->SetReadAheadWait(wait);
        catalog->ReadAhead("Configs/Long");
        auto load = catalog->LoadAsync<JsonValue>("Configs/Long");
        EXPECT_FALSE(catalog->HasReadAhead("Configs/Long")) << "the read ahead is still in flight";
        if (wait == ReadAheadWait::InFrames)
        {
            Frames(2);
            EXPECT_FALSE(load.IsCompleted()) << "the frames go on while the table is read";
            // The sleep gives the read real time to finish; without it the virtual frames could
            // run out first. With it the limit comes to at least 20 s.
            for (int i = 0; i < 20000 && !load.IsCompleted(); ++i)
            {
                Frames(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        else
        {
            // One frame has to be enough here, however long the parse takes, because this mode
            // blocks inside it.
            Frames(1);
            EXPECT_TRUE(load.IsCompleted()) << "the frame that reads the table waits for it";
        }
        ASSERT_TRUE(load.IsCompleted() && load.Result());
        EXPECT_EQ(load.Result()->Find("Rows")->Size(), 400000u);
        EXPECT_EQ(catalog->ReadCount(), 1);
    }
}

TEST_F(CatalogTest, DroppedTasksDoNotStrandTheNextLoad)
{
    auto catalog = Gather();
    auto abandoned = catalog->LoadAsync<JsonValue>("Texts/common");
    // Drops the loop's tasks while the read is still pending and the test still has its own task.
    // The next load must start a read of its own; waiting on the dropped one would never end.
    Loop().Tasks().DropAll();
    EXPECT_EQ(catalog->HoldCount("Texts/common"), 0);

    auto next = catalog->LoadAsync<JsonValue>("Texts/common");
    FinishWithin(next);
    EXPECT_TRUE(next.Result());
}

TEST_F(CatalogTest, SoundsLoadAsClips)
{
    {
        // The writer works inside this block so that its destructor has run, and the file is
        // closed, before anything reads it. The folder is made first, as nothing else has created
        // it.
        std::filesystem::create_directories(Baked() / "audio/ui");
        Engine::WavWriter wav(Baked() / "audio/ui/click.wav", 1, 8000);
        const std::vector<float> samples(800, 0.25f);
        wav.Write(samples);
    }
    auto catalog = Gather();
    auto clip = catalog->LoadAsync<Engine::AudioClip>("click");
    FinishWithin(clip);
    ASSERT_TRUE(clip.Result());
    // One channel makes each sample a frame, so 800 samples at 8000 a second are a clip of 0.1 s.
    EXPECT_EQ(clip.Result()->Frames(), 800);
    EXPECT_EQ(clip.Result()->SampleRate(), 8000);
}

} // namespace
