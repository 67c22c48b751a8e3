/*
 * Checks settings that change in two steps: a fetch brings in remote values, and activation lays
 * them over the defaults. The local form fetches from remote-settings.json in the data folder. The
 * scripted form takes its values from the test, which also decides whether a fetch fails or waits.
 * Reads give the activated value if there is one and the default otherwise.
 */
#include "engine/async/Cancellation.h"
#include "engine/core/Error.h"
#include "engine/device/DataFolder.h"
#include "engine/device/RemoteSettings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using Engine::ScriptedRemoteSettings;

// Values are held as text, even the yes-or-no ones; GetBool interprets "false" when it is read.
const Engine::RemoteValues Defaults = {
    {"live_server_url", "https://play.quellmark.example"},
    {"is_maintenance", "false"},
    {"maintenance_message", "서버 점검 중입니다."},
};

TEST(RemoteSettings, FetchedValuesTakeEffectOnlyWhenActivated)
{
    Testing::TempFolder temp;
    Engine::DataFolder folder(temp.Path());
    Engine::LocalRemoteSettings settings(folder);
    settings.SetDefaults(Defaults);
    EXPECT_FALSE(settings.GetBool("is_maintenance"));

    // A JSON true and the number 1 must both read as true through GetBool.
    folder.WriteAtomically("remote-settings.json", R"({"is_maintenance": true, "ark_force_close": 1})");
    EXPECT_TRUE(settings.FetchAsync().IsSucceeded());
    EXPECT_FALSE(settings.GetBool("is_maintenance"));
    EXPECT_TRUE(settings.Activate());
    EXPECT_TRUE(settings.GetBool("is_maintenance"));
    EXPECT_TRUE(settings.GetBool("ark_force_close"));
    // Keys the remote values lack keep their defaults; unknown keys are empty.
    EXPECT_EQ(settings.GetString("live_server_url"), "https://play.quellmark.example");
    EXPECT_EQ(settings.GetString("unknown"), "");
    // Nothing was fetched since the last activation, so there is nothing new to put in force.
    EXPECT_FALSE(settings.Activate());

    // Without the file a fetch brings nothing, so the defaults are back.
    folder.Remove("remote-settings.json");
    // A missing file counts as a successful fetch of an empty set. Activating that set replaces
    // the earlier values as a whole, so is_maintenance falls back to "false".
    EXPECT_TRUE(settings.FetchAsync().IsSucceeded());
    settings.Activate();
    EXPECT_FALSE(settings.GetBool("is_maintenance"));
}

TEST(RemoteSettings, ADamagedLocalFileFailsTheFetchAndIsSetAside)
{
    Testing::TempFolder temp;
    Engine::DataFolder folder(temp.Path());
    Engine::LocalRemoteSettings settings(folder);
    // The JSON itself is valid, but a setting cannot hold a list.
    folder.WriteAtomically("remote-settings.json", R"({"is_maintenance": [true]})");
    auto fetch = settings.FetchAsync();
    EXPECT_TRUE(fetch.IsFailed());
    // The failure is kept in the task and thrown when the result is asked for, not by FetchAsync.
    EXPECT_THROW(fetch.Result(), Engine::FormatError);
    EXPECT_FALSE(folder.Exists("remote-settings.json"));
    EXPECT_FALSE(settings.Activate());
}

TEST(RemoteSettings, TheScriptDecidesHowEachFetchEnds)
{
    ScriptedRemoteSettings settings;
    settings.SetDefaults(Defaults);
    settings.SetRemoteValues({{"is_maintenance", "true"}});

    settings.SetFetchBehaviour(ScriptedRemoteSettings::FetchBehaviour::Fail);
    EXPECT_NE(settings.FetchAsync().Failure(), nullptr);

    // In this mode a fetch stays open until CompleteFetches is called or its own token is
    // cancelled.
    settings.SetFetchBehaviour(ScriptedRemoteSettings::FetchBehaviour::Wait);
    auto late = settings.FetchAsync();
    Engine::CancellationSource cancellation;
    auto abandoned = settings.FetchAsync(cancellation.Token());
    // The token belongs to the second fetch alone, so the first must still be waiting.
    cancellation.Cancel();
    EXPECT_TRUE(abandoned.IsCancelled());
    EXPECT_FALSE(late.IsCompleted());
    settings.CompleteFetches();
    EXPECT_TRUE(late.IsSucceeded());
    settings.Activate();
    EXPECT_TRUE(settings.GetBool("is_maintenance"));
    // The failed, the late and the abandoned fetch all count, however they ended.
    EXPECT_EQ(settings.FetchCount(), 3);
}

} // namespace
