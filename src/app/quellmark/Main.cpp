/*
 * Starts the desktop game and owns everything it runs on. main turns the command line and the
 * settings into a data folder and passes both to RunGame, which builds the machine's services as
 * local objects, gives the bootstrapper pointers to them and then hands control to the frame loop.
 * The objects share that one loop, window and folder, and their order of declaration is also their
 * order of lifetime: each is built after what it refers to and destroyed before it. Errors thrown
 * on the way end up in main, which turns them into an exit code.
 */
#include "backend/Server.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/async/Loop.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Memory.h"
#include "engine/device/AppOptions.h"
#include "engine/device/DataFolder.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/DeviceSecrets.h"
#include "engine/device/Kits.h"
#include "engine/device/LinkOpener.h"
#include "engine/device/NotificationScheduler.h"
#include "engine/device/Preferences.h"
#include "engine/device/RemoteSettings.h"
#include "engine/device/Settings.h"
#include "engine/device/Vibration.h"
#include "engine/net/HttpClient.h"
#include "engine/render/CanvasFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"
#include "engine/render/WindowEvents.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/UiSystem.h"
#include "framework/services/BuiltInResources.h"
#include "framework/services/VersionServices.h"
#include "game/core/GameBootstrapper.h"
#include "game/core/GameSceneService.h"
#include "game/core/GameScreens.h"
#include "game/platform/audio/AudioElements.h"
#include "game/platform/audio/AudioService.h"
#include "game/platform/localization/LanguageCode.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace {

// Besides naming the program in messages, this goes into the lookup of the settings and of the
// data folder, so it is more than a label.
constexpr const char* Program = "quellmark";

// Opens the window and the machine's services, builds the frame loop with the scenes, the renderer,
// the text and the UI, starts the game and runs it until the player quits.
int RunGame(const Engine::Settings& settings, Engine::DataFolder& folder)
{
    // One value for both ends: the in-process server and the game get the same passphrase, without
    // which they could not read each other's calls.
    const std::string passphrase =
        Engine::DeviceSecrets::LoadOrCreatePassphrase(folder, settings.GetString("passphrase"));
    auto window = Engine::Window::Open({.Title = "Quellmark", .VSync = false});
    Engine::Renderer renderer;
    // The text system comes before the text renderer and the UI, which both refer to it. Locals
    // are destroyed in reverse order, so moving it below them would leave them with a dangling
    // reference on the way out.
    Engine::TextSystem text;
    Engine::TextRenderer textRenderer(text);
    Engine::AudioMixer mixer;
    Quellmark::BuildGameMixerLayout(mixer);
    auto audioDevice = Engine::OpenSystemAudioDevice(mixer);

    // The scenes, the animation, the window events and the scene renderer are all built on this
    // loop, so it has to stand before them and outlast them.
    Engine::Loop loop;
    Engine::Loop::HandleQuitSignals();
    Engine::SceneManager scenes(loop);
    Quellmark::Core::GameSceneService::RegisterScenes(scenes);
    Engine::AnimationSystem animation(loop);
    Engine::WindowEvents windowEvents(loop, *window);
    Engine::SceneRenderer sceneRenderer(loop, scenes, *window, renderer);
    Engine::Ui::UiSystem ui(&text);
    ui.Install(loop, *window, renderer, textRenderer);

    Engine::FilePreferences preferences(folder);
    Engine::DesktopDeviceInfo device(folder, QUELLMARK_VERSION);
    Engine::HttpClient http(loop);
    Engine::DesktopVibration vibration;
    Engine::LocalRemoteSettings remoteSettings(folder);
    Engine::DesktopLinkOpener links;
    Engine::DesktopNotificationScheduler notifications(folder);
    // What the game reports stays in the data folder, one call a line.
    Engine::JsonLinesKitSink kitSink(folder, "kits.jsonl");
    Engine::AnalyticsKit analyticsKit(kitSink, settings.GetString("kits.analytics"));
    Engine::CrashKit crashKit(kitSink, settings.GetString("kits.crash"));
    Engine::AttributionKit attributionKit(kitSink, settings.GetString("kits.attribution"));
    // Without a server of its own the game plays against one inside this process.
    std::optional<Backend::Server> server;
    // A configured address wins; only an empty setting starts the server in this process. Either
    // way the game talks to a base URL over HTTP and needs no second code path.
    std::string serverUrl = settings.GetString("server");
    if (serverUrl.empty())
    {
        // The optional is declared outside this block so that the server lives on until RunGame
        // returns, through the frames that send the last changes. The address is asked for only
        // after Start.
        server.emplace(Backend::InProcessServerOptions(folder.Path(), passphrase));
        server->Start();
        serverUrl = server->BaseUrl();
    }

    // The build's version record is read once at launch, before the first scene loads.
    Tavrik::Services::VersionServices::Bootstrap(
        QUELLMARK_VERSION, std::make_shared<Tavrik::Services::FolderResources>(QUELLMARK_BAKED_DIR));
    Quellmark::Core::GameScreens::Register();
    Quellmark::RegisterAudioElements();
    const Quellmark::AudioTemplateMixer templateMixer(mixer);
    // The raw pointers lead to locals of this function, so nothing that received them may use them
    // after RunGame returns. The catalog's screen scale is worked out once, from the drawable size
    // the window has at this moment.
    auto bootstrapper = Quellmark::Core::GameBootstrapper::Create({
        .Loop = &loop,
        .Catalog = Engine::AssetCatalog::Gather(
            {.Sources = QUELLMARK_CONTENT_DIR,
             .Baked = QUELLMARK_BAKED_DIR,
             .ScreenScale = Engine::CanvasFrame::ForDrawable(window->DrawableSize()).Scale()}),
        .Mixer = &mixer,
        .Folder = &folder,
        .Preferences = &preferences,
        .Http = &http,
        .Device = &device,
        .Vibration = &vibration,
        .RemoteSettings = &remoteSettings,
        .Notifications = &notifications,
        .AnalyticsKit = &analyticsKit,
        .CrashKit = &crashKit,
        .AttributionKit = &attributionKit,
        .SystemLanguage = Quellmark::LanguageCode::DeviceLanguageTag(),
        .Passphrase = passphrase,
        .Links = &links,
        .SupportMail = settings.GetString("support.mail"),
        .TermsUrl = settings.GetString("links.terms"),
        .PrivacyUrl = settings.GetString("links.privacy"),
        .StoreUrl = settings.GetString("store.url"),
        .ServerBaseUrl = serverUrl,
        .Diagnostics = settings.GetBool("development.diagnostics"),
    });
    // Blocks for the whole session; what follows runs only after the player has quit.
    loop.Run();

    // The game's services go before the machine's, while the loop and the scenes still stand; the last
    // changes first get a few more frames to reach the server.
    Quellmark::Core::GameBootstrapper::ShutDownAfterQuit(scenes, [&loop] {
        // Run has returned, so nothing else drives the loop any more: each call of this function
        // waits one fixed step and runs one frame by hand, which gives requests still under way
        // time to finish.
        std::this_thread::sleep_for(std::chrono::duration<double>(Engine::Loop::FixedStep));
        loop.RunFrame();
    });
    return Engine::ExitSuccess;
}

} // namespace

// Reads the settings and takes the data folder, then runs the game; every failure is one line and an
// exit code.
int main(int argc, char** argv)
{
    Engine::ReturnLargeBlocksToTheSystem();
    CLI::App app("Quellmark: a portrait, touch-first random-defense game.", Program);
    Engine::AppOptions options;
    options.Register(app);
    // A value means that the program is to end here with that code; without one the start goes on.
    if (auto exitCode = Engine::ParseCommandLine(app, argc, argv, QUELLMARK_VERSION))
        return *exitCode;
    try
    {
        Engine::Settings settings = options.LoadSettings(QUELLMARK_CONTENT_DIR "/settings.json", Program);
        if (settings.GetBool("development.debugLog"))
            Engine::Log::SetMinimumLevel(Engine::LogLevel::Debug);
        // Declared outside RunGame, so the folder is still there while RunGame's locals, many of
        // which refer to it, are destroyed.
        Engine::DataFolder folder(options.DataFolderPath(Program));
        return RunGame(settings, folder);
    }
    catch (const Engine::UsageError& error)
    {
        // C++ takes the first handler that matches. This one has to stay above the general one, or
        // a usage error that derives from Engine::Error would lose its own exit code.
        Engine::ReportFailure(Program, error.what());
        return Engine::ExitUsage;
    }
    catch (const Engine::Error& error)
    {
        Engine::ReportFailure(Program, error.what());
        return Engine::ExitFailure;
    }
}
