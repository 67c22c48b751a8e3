#pragma once

#include "ScriptRunner.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Playtest {

// How one run of a script is set up: the device the game starts on and what its account holds.
struct PlayOptions
{
    std::uint32_t Seed = 1;
    // The device's language on the first start: ko, en, ja, zh-TW or de.
    std::string Language = "ko";
    // The window in pixels, WIDTHxHEIGHT.
    std::string Size = "540x960";
    // The date the run starts at, ISO 8601; empty for now.
    std::string Utc;
    // The game's data folder; empty for a fresh temporary one, removed after the run.
    std::filesystem::path DataDir;
    // The save tables (key, record as JSON text) that the player's account starts with.
    std::vector<std::pair<std::string, std::string>> AccountTables;
    // A folder of the server's own files, copied into its folder before it starts; empty for none.
    std::filesystem::path ServerFiles;
    // Every frame is drawn, not only those that a shot or a failure captures.
    bool Draw = false;
    // The developer aids of the setting "development.diagnostics" are on.
    bool Diagnostics = false;
    // Where the picture of a failure goes.
    std::filesystem::path FailureShot;
};

// The save tables of an account file: one JSON object from table key to record.
std::vector<std::pair<std::string, std::string>> ReadAccount(const std::filesystem::path& file);

// Plays a script on a machine of its own, made as the options say: the window, the data folder, the
// date and the account. 0 when every command did what it says, 1 otherwise; options that make no sense
// throw Engine::UsageError.
int PlayScript(PlayOptions options, const std::vector<ScriptLine>& script);

} // namespace Playtest
