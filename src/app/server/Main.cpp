/*
 * Runs the game server as a program of its own. main reads the options, takes the data folder and
 * its settings, blocks the stop signals, builds and starts the server and then sleeps until one of
 * those signals arrives. The server's threads do the work meanwhile, and the main thread only
 * stops it in an orderly way.
 */
#include "backend/Clock.h"
#include "backend/Server.h"
#include "backend/ServerSettingsFile.h"
#include "engine/device/AppOptions.h"
#include "engine/device/DataFolder.h"
#include "engine/device/DeviceSecrets.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdint>
#include <optional>
#include <string>

namespace {

constexpr const char* Program = "quellmark-server";

// Blocked before any thread starts, so that every thread inherits the mask and only the wait below
// receives them.
sigset_t BlockStopSignals()
{
    // The set goes back to the caller because sigwait needs the same signals that were blocked
    // here; the two must not drift apart.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

} // namespace

// Takes the server's data folder and the address to listen on, and serves until SIGINT or SIGTERM.
// It listens on the loopback interface unless --host says otherwise; --port 0 takes a free port.
int main(int argc, char** argv)
{
    CLI::App app("The Quellmark game server.", Program);
    std::uint16_t port = 7740;
    std::string host = "127.0.0.1";
    // Both stay empty unless given: no folder means the program's default one, and no date leaves
    // the server without a clock of the caller's choosing.
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::string> now;
    // The range check keeps the number within what the 16-bit port can hold.
    app.add_option("--port", port, "Port to listen on; 0 takes a free one")
        ->check(CLI::Range(0, 65535))
        ->type_name("N")
        ->capture_default_str();
    app.add_option("--host", host, "Address to listen on")->type_name("ADDRESS")->capture_default_str();
    app.add_option("--data-dir", dataDir, "Folder for the server's data")->type_name("DIR");
    app.add_option("--now", now, "Sets the server's clock to this ISO 8601 date, from which it runs on")
        ->check([](const std::string& text) {
            // CLI11 takes an empty string as "valid" and any other as the error to show. A text
            // that gets past this check can be parsed again below without failing.
            return Engine::DateTime::TryParseIso(text) ? std::string() : "not an ISO 8601 date: " + text;
        })
        ->type_name("DATE");
    if (auto exitCode = Engine::ParseCommandLine(app, argc, argv, QUELLMARK_VERSION))
        return *exitCode;
    try
    {
        Engine::DataFolder folder(dataDir ? *dataDir : Engine::DataFolder::DefaultPath(Program));
        Backend::ServerSettings settings = Backend::ServerSettings::Read(folder.Path());
        // Has to stay above the server's construction: a thread started earlier would keep the
        // signals unblocked, and SIGTERM could then end the process before Stop is reached.
        sigset_t stopSignals = BlockStopSignals();
        // The passphrase from the settings file is offered to the secrets first. Clock is a null
        // pointer when --now is absent.
        Backend::Server server({
            .Folder = folder.Path(),
            .Passphrase = Engine::DeviceSecrets::LoadOrCreatePassphrase(folder, settings.Passphrase),
            .Host = host,
            .Port = port,
            .AllowLoginByGamerId = settings.AllowLoginByGamerId,
            .MaxBodyBytes = settings.MaxBodyBytes,
            .Clock = now ? std::make_shared<Backend::SetClock>(Engine::DateTime::ParseIso(*now)) : nullptr,
        });
        server.Start();
        int received = 0;
        // Takes the blocked signal as a plain return value. No handler runs and the process is not
        // killed, so Stop and the destructors of the server and then the folder follow in order.
        sigwait(&stopSignals, &received);
        server.Stop();
        return Engine::ExitSuccess;
    }
    catch (const Engine::Error& error)
    {
        Engine::ReportFailure(Program, error.what());
        return Engine::ExitFailure;
    }
}
