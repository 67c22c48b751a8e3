#pragma once

#include "NetworkSwitch.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Kits.h"
#include "engine/device/LinkOpener.h"
#include "engine/device/NotificationScheduler.h"
#include "engine/device/Preferences.h"
#include "engine/device/RemoteSettings.h"
#include "engine/device/Vibration.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Image.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/WindowEvents.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "game/platform/audio/AudioElements.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Backend {
class Server;
}

namespace Engine {
class DataFolder;
class Renderer;
class TextRenderer;
class TextSystem;
class Window;
} // namespace Engine

namespace Playtest {

class ScriptClock;

// What outlives a relaunch: the window with its drawing and text, the data folder, the date, the
// network switch's state and the game's settings.
struct Machine
{
    Engine::Window* Window = nullptr;
    Engine::Renderer* Renderer = nullptr;
    Engine::TextSystem* Text = nullptr;
    Engine::TextRenderer* TextRenderer = nullptr;
    Engine::DataFolder* Folder = nullptr;
    ScriptClock* Clock = nullptr;
    std::string Passphrase;
    // The device's language as the system would name it ("de_DE.UTF-8").
    std::string SystemLanguage;
    std::string SupportMail;
    // The seed of every random choice of the run.
    std::uint32_t Seed = 1;
    // Every frame is drawn, not only those that are captured: set for a real window, or when asked.
    bool DrawsEveryFrame = false;
    bool NetworkDown = false;
    // The developer aids: the battle's hit-area overlay and the record of the server calls.
    bool Diagnostics = false;
    // The save tables (key, record as JSON text) that the player's account starts with; handed to the
    // server at the first start, before the game asks for them.
    std::vector<std::pair<std::string, std::string>> AccountTables;
};

// One start of the game as the program makes it, on virtual time and with its own server in the
// process: the frame loop with the scenes, the UI, the sound mixer (silent), the machine's services
// and the start-up object. Destroying it quits the game: the game's services go first, while the loop
// and the scenes still stand.
class GameUnderTest final
{
public:
    explicit GameUnderTest(Machine& machine);
    ~GameUnderTest();
    GameUnderTest(const GameUnderTest&) = delete;
    GameUnderTest& operator=(const GameUnderTest&) = delete;

    // Runs one frame of 1/60 s of virtual time; while the game waits on its server, of real time too.
    // Unless the machine draws every frame, the frame goes through every step of drawing but gives
    // the rasteriser nothing: the game reads nothing back from a drawn frame.
    void RunFrame();
    // Runs a frame and returns what it drew on the window, world and UI.
    Engine::Image CaptureFrame();

    Engine::Loop& Loop() { return _loop; }
    Engine::Ui::UiSystem& Ui() { return _ui; }
    NetworkSwitch& Network() { return _network; }
    const Engine::AudioMixer& Mixer() const { return _mixer; }
    // The server logs the player's account in somewhere else, so the game's token is replaced.
    void ReplaceServerSession();
    // The language code that the server holds for the player's account.
    std::string ServerLanguage();
    // The server's bans file gains the player's account, with code 101 or 601.
    void BanAccount(std::int32_t code);
    const Engine::RecordingLinkOpener& Links() const { return _links; }
    const Engine::INotificationScheduler& Notifications() const { return _notifications; }
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void ReadDrawnFrame();

    Machine& _machine;
    Engine::AudioMixer _mixer;
    Engine::NullAudioDevice _audioDevice;
    Engine::VirtualClock* _clock;
    Engine::Loop _loop;
    Engine::SceneManager _scenes{_loop};
    Engine::AnimationSystem _animation{_loop};
    Engine::WindowEvents _windowEvents;
    Engine::SceneRenderer _sceneRenderer;
    Engine::Ui::UiSystem _ui;
    Engine::FilePreferences _preferences;
    Engine::DesktopDeviceInfo _device;
    Engine::HttpClient _http{_loop};
    NetworkSwitch _network{_http};
    Engine::RecordingVibration _vibration;
    Engine::LocalRemoteSettings _remoteSettings;
    Engine::RecordingLinkOpener _links;
    Engine::DesktopNotificationScheduler _notifications;
    Engine::JsonLinesKitSink _kitSink;
    Engine::AnalyticsKit _analyticsKit{_kitSink, "playtest"};
    Engine::CrashKit _crashKit{_kitSink, "playtest"};
    Engine::AttributionKit _attributionKit{_kitSink, "playtest"};
    std::unique_ptr<Backend::Server> _server;
    std::optional<Quellmark::AudioTemplateMixer> _templateMixer;
    bool _capturing = false;
    std::optional<Engine::Image> _captured;
    Engine::LifetimeToken _lifetime;
};

} // namespace Playtest
