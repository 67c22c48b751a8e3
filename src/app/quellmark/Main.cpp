#include "engine/core/Log.h"
#include "engine/device/AppOptions.h"
#include "engine/device/DataFolder.h"
#include "engine/device/DeviceSecrets.h"
#include "engine/device/Settings.h"

#include <CLI/CLI.hpp>

namespace {

constexpr const char* Program = "quellmark";

} // namespace

// Reads the settings and takes the data folder; every failure is one line and an exit code, before
// anything is written. The game itself starts here once it has a window to draw into.
int main(int argc, char** argv)
{
    CLI::App app("Quellmark: a portrait, touch-first random-defense game.", Program);
    Engine::AppOptions options;
    options.Register(app);
    if (auto exitCode = Engine::ParseCommandLine(app, argc, argv, QUELLMARK_VERSION))
        return *exitCode;
    try
    {
        Engine::Settings settings = options.LoadSettings(QUELLMARK_CONTENT_DIR "/settings.json", Program);
        if (settings.GetBool("development.debugLog"))
            Engine::Log::SetMinimumLevel(Engine::LogLevel::Debug);
        Engine::DataFolder folder(options.DataFolderPath(Program));
        Engine::DeviceSecrets::LoadOrCreatePassphrase(folder, settings.GetString("passphrase"));
        return Engine::ExitSuccess;
    }
    catch (const Engine::UsageError& error)
    {
        Engine::ReportFailure(Program, error.what());
        return Engine::ExitUsage;
    }
    catch (const Engine::Error& error)
    {
        Engine::ReportFailure(Program, error.what());
        return Engine::ExitFailure;
    }
}
