#include "engine/device/AppOptions.h"
#include "engine/device/DataFolder.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace {

constexpr const char* Program = "quellmark-server";

} // namespace

// Takes the server's data folder and the address to listen on. It listens on the loopback
// interface unless --host says otherwise.
int main(int argc, char** argv)
{
    CLI::App app("The Quellmark game server.", Program);
    std::uint16_t port = 7740;
    std::string host = "127.0.0.1";
    std::optional<std::filesystem::path> dataDir;
    app.add_option("--port", port, "Port to listen on")
        ->check(CLI::Range(1, 65535))
        ->type_name("N")
        ->capture_default_str();
    app.add_option("--host", host, "Address to listen on")->type_name("ADDRESS")->capture_default_str();
    app.add_option("--data-dir", dataDir, "Folder for the server's data")->type_name("DIR");
    if (auto exitCode = Engine::ParseCommandLine(app, argc, argv, QUELLMARK_VERSION))
        return *exitCode;
    try
    {
        Engine::DataFolder folder(dataDir ? *dataDir : Engine::DataFolder::DefaultPath(Program));
        return Engine::ExitSuccess;
    }
    catch (const Engine::Error& error)
    {
        Engine::ReportFailure(Program, error.what());
        return Engine::ExitFailure;
    }
}
