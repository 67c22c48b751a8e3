#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace Backend {

// The settings of a server that runs alone, from "server.json" in its folder. The file is optional;
// every key in it is too. The passphrase lives here rather than on the command line, where other
// users of the machine could read it.
struct ServerSettings
{
    static constexpr const char* FileName = "server.json";

    std::string Passphrase;
    bool AllowLoginByGamerId = false;
    std::size_t MaxBodyBytes = 4 * 1024 * 1024;

    // Throws ServerError for a file that cannot be read, is not a JSON object, holds a key that is not
    // a setting or a value of the wrong type. The message names the file and the key, never a value.
    static ServerSettings Read(const std::filesystem::path& folder);
};

} // namespace Backend
