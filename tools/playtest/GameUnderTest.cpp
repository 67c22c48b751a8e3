#include "GameUnderTest.h"

#include "ScriptClock.h"

#include "backend/Server.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/JsonValue.h"
#include "engine/device/DataFolder.h"
#include "engine/render/CanvasFrame.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextRenderer.h"
#include "framework/services/BuiltInResources.h"
#include "framework/services/VersionServices.h"
#include "game/core/GameBootstrapper.h"
#include "game/core/GameScreens.h"
#include "game/platform/audio/AudioService.h"

#include <chrono>
#include <thread>

namespace Playtest {

namespace {

std::unique_ptr<Engine::Clock> MakeClock(Engine::VirtualClock*& clock)
{
    auto made = std::make_unique<Engine::VirtualClock>();
    clock = made.get();
    return made;
}

} // namespace

GameUnderTest::GameUnderTest(Machine& machine)
    : _machine(machine)
    , _loop(MakeClock(_clock))
    , _windowEvents(_loop, *machine.Window)
    , _sceneRenderer(_loop, _scenes, *machine.Window, *machine.Renderer)
    , _ui(machine.Text)
    , _preferences(*machine.Folder)
    , _device(*machine.Folder, QUELLMARK_VERSION)
    , _remoteSettings(*machine.Folder)
    , _notifications(*machine.Folder)
    , _kitSink(*machine.Folder, "kits.jsonl")
{
    Quellmark::BuildGameMixerLayout(_mixer);
    _ui.Install(_loop, *machine.Window, *machine.Renderer, *machine.TextRenderer);
    _network.SetDown(machine.NetworkDown);
    // Before the frame is shown, while the back buffer still holds it.
    _loop.AddHook(Engine::FramePhase::Draw, Engine::Callback<void()>(this, &GameUnderTest::ReadDrawnFrame),
                  Engine::SceneRenderer::PresentOrder - 1);

    auto options = Backend::InProcessServerOptions(machine.Folder->Path(), machine.Passphrase);
    options.Clock = std::shared_ptr<const Backend::IClock>(machine.Clock, [](const Backend::IClock*) {});
    _server = std::make_unique<Backend::Server>(std::move(options));
    if (!machine.AccountTables.empty())
    {
        _server->PreloadGuestTables(_device.UniqueId(), machine.AccountTables);
        machine.AccountTables.clear();
    }
    _server->Start();

    // The build's version record is read once at launch, before the first scene loads.
    Tavrik::Services::VersionServices::Bootstrap(
        QUELLMARK_VERSION, std::make_shared<Tavrik::Services::FolderResources>(QUELLMARK_BAKED_DIR));
    Quellmark::Core::GameScreens::Register();
    Quellmark::RegisterAudioElements();
    _templateMixer.emplace(_mixer);
    auto catalog = Engine::AssetCatalog::Gather(
        {.Sources = QUELLMARK_CONTENT_DIR,
         .Baked = QUELLMARK_BAKED_DIR,
         .ScreenScale = Engine::CanvasFrame::ForDrawable(machine.Window->DrawableSize()).Scale()});
    // On virtual time a load that waited in frames for a read ahead would arrive in a frame that the
    // machine's speed chose; waiting within the frame keeps every run of a script the same.
    catalog->SetReadAheadWait(Engine::ReadAheadWait::WithinFrame);
    Quellmark::Core::GameBootstrapper::Create({
        .Loop = &_loop,
        .Catalog = std::move(catalog),
        .Mixer = &_mixer,
        .Folder = machine.Folder,
        .Preferences = &_preferences,
        .Http = &_network,
        .Device = &_device,
        .Vibration = &_vibration,
        .RemoteSettings = &_remoteSettings,
        .Notifications = &_notifications,
        .AnalyticsKit = &_analyticsKit,
        .CrashKit = &_crashKit,
        .AttributionKit = &_attributionKit,
        .SystemLanguage = machine.SystemLanguage,
        .Passphrase = machine.Passphrase,
        .Links = &_links,
        .SupportMail = machine.SupportMail,
        .TermsUrl = {},
        .PrivacyUrl = {},
        .StoreUrl = {},
        .ServerBaseUrl = _server->BaseUrl(),
        .Diagnostics = machine.Diagnostics,
        .RandomSeed = static_cast<std::int32_t>(machine.Seed % 2147483647u),
    });
}

GameUnderTest::~GameUnderTest()
{
    _machine.NetworkDown = _network.IsDown();
    // As the program quits: the pause notice, the frames that bring the last changes to the server,
    // then the game's services, while the loop and the scenes still stand.
    _loop.NotifyPause(true);
    Quellmark::Core::GameBootstrapper::ShutDownAfterQuit(_scenes, [this] { RunFrame(); });
    _server->Stop();
}

void GameUnderTest::ReplaceServerSession()
{
    _server->ReplaceGuestSession(_device.UniqueId());
}

std::string GameUnderTest::ServerLanguage()
{
    return _server->GuestLanguage(_device.UniqueId());
}

void GameUnderTest::BanAccount(std::int32_t code)
{
    constexpr std::string_view BansFile = "server/bans.json";
    Engine::JsonValue bans = Engine::JsonValue::MakeObject();
    if (std::optional<std::string> text = _machine.Folder->Read(BansFile))
        bans = Engine::JsonValue::Parse(*text);
    if (!bans["bans"].IsArray())
        bans["bans"] = Engine::JsonValue::MakeArray();
    Engine::JsonValue ban = Engine::JsonValue::MakeObject();
    ban["gamerId"] = Engine::JsonValue(_server->GuestGamerId(_device.UniqueId()));
    ban["code"] = Engine::JsonValue(code);
    bans["bans"].AsArray().push_back(std::move(ban));
    _machine.Folder->WriteAtomically(BansFile, bans.ToText());
}

void GameUnderTest::RunFrame()
{
    // The server answers in real time: while a request is out, game time moves no faster, so that the
    // game's own time limits on requests mean what they mean on a phone, however busy this machine is.
    if (_http.RunningCount() + _http.QueuedCount() > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(Engine::Loop::FixedStep));
    _clock->Advance(Engine::Loop::FixedStep);
    _machine.Clock->Advance(Engine::Loop::FixedStep);
    _machine.Renderer->SetDiscarding(!_capturing && !_machine.DrawsEveryFrame);
    _loop.RunFrame();
}

Engine::Image GameUnderTest::CaptureFrame()
{
    _capturing = true;
    RunFrame();
    _capturing = false;
    Engine::Image image = _captured ? std::move(*_captured) : Engine::Image(0, 0);
    _captured.reset();
    return image;
}

void GameUnderTest::ReadDrawnFrame()
{
    if (!_capturing)
        return;
    const auto size = _machine.Window->DrawableSize();
    _captured = Engine::ReadPixels(nullptr, size.Width, size.Height);
}

} // namespace Playtest
