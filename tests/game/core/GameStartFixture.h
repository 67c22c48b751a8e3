/*
 * Builds the engine parts that a start needs as fixture members, passes pointers to them to the
 * bootstrapper in Start, and drives the loop by hand in RunUntil. Game time comes from a virtual
 * clock, while the waiting is bounded by real time. The window is shared by a suite; the other
 * members are built anew for each test. A test calls Start, then RunUntil with a condition such as
 * one on Phase. The destructor takes the bootstrapper's object down while the members it was given
 * still exist.
 */
#pragma once

// The whole game on a fresh data folder, started against the game's own server inside the test: the
// fixture of the tests that drive the real start-up and the composition it builds.

#include "game/core/GameBootstrapper.h"
#include "game/core/GameScreens.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/audio/AudioMixer.h"
#include "engine/device/DataFolder.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Kits.h"
#include "engine/device/LinkOpener.h"
#include "engine/device/NotificationScheduler.h"
#include "engine/device/Preferences.h"
#include "engine/device/RemoteSettings.h"
#include "engine/device/Vibration.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/UiSystem.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/boot/IBootProgress.h"
#include "game/platform/audio/AudioService.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace Testing {

// The baked folder is found from the running program, through Linux's /proc: a test program at
// /out/bin/tests gives /out/content. The source folder falls back to the working directory when
// the variable is not set.
inline Engine::ContentFolders GameContent()
{
    const char* sourceRoot = std::getenv("QUELLMARK_SOURCE_DIR");
    return {.Sources = std::filesystem::path(sourceRoot ? sourceRoot : ".") / "content",
            .Baked = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "content"};
}

class GameStartFixture : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The final 0 keeps a driver that the environment already names. This has to come before
        // the window opens, since SDL picks its video driver when video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = Engine::Window::Open({.Title = "start-up tests", .Width = 64, .Height = 64, .VSync = false});
        Quellmark::Core::GameScreens::Register();
    }
    static void TearDownTestSuite() { window.reset(); }

    GameStartFixture() { Quellmark::BuildGameMixerLayout(mixer); }
    ~GameStartFixture() override
    {
        // The handle is empty when a test never called Start. This body runs before the members
        // are destroyed, so the objects taken down here can still reach the loop, the mixer and
        // the kits.
        if (bootstrapper)
            bootstrapper->Owner().Destroy();
        scenes.DestroyDoomed();
        scenes.DestroyDoomed();
    }

    // Call it once in a test: the destructor destroys just the bootstrapper that the handle holds
    // at the end. A null `remote` means the fixture's own local settings; a given one has to
    // outlive the fixture's use of it.
    void Start(std::string serverUrl, Engine::IRemoteSettings* remote = nullptr)
    {
        bootstrapper = Quellmark::Core::GameBootstrapper::Create({
            .Loop = &loop,
            .Catalog = Engine::AssetCatalog::Gather(GameContent()),
            .Mixer = &mixer,
            .Folder = &folder,
            .Preferences = &preferences,
            .Http = &http,
            .Device = &device,
            .Vibration = &vibration,
            .RemoteSettings = remote ? remote : &remoteSettings,
            .Notifications = &notifications,
            .AnalyticsKit = &analyticsKit,
            .CrashKit = &crashKit,
            .AttributionKit = &attributionKit,
            .SystemLanguage = "de_DE.UTF-8",
            .Passphrase = "testPassphrase16",
            .Links = &links,
            .SupportMail = "support@quellmark.example",
            .TermsUrl = "https://quellmark.example/terms",
            .PrivacyUrl = "https://quellmark.example/privacy",
            .StoreUrl = "https://store.quellmark.example/app",
            .ServerBaseUrl = std::move(serverUrl),
        });
    }

    // Runs frames until `done` holds, for at most `seconds` of real time (the server answers in real time).
    template <typename F>
    bool RunUntil(F done, double seconds = 60)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is checked before the first frame, so one that already holds runs no frame
        // at all.
        while (!done() && std::chrono::steady_clock::now() < end)
        {
            // Game time moves a frame at a time, so that fades and waits play out.
            clock->Advance(1.0 / 60.0);
            loop.RunFrame();
            // The pause leaves the server real time to answer. At 2 ms or more a frame there are
            // at most about 500 frames a second, so game time runs at most about 8 times as fast
            // as real time.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked once more, so that a condition met by the last frame before the deadline still
        // counts. `done` may therefore be called again after it has returned true and should have
        // no side effects.
        return done();
    }

    // LoggingIn is also the answer while no boot progress is bound, so seeing it does not prove
    // that the start-up has begun.
    Quellmark::Contracts::BootPhase Phase() const
    {
        auto progress = Tavrik::Services::MainInstaller::TryResolve<Quellmark::Contracts::IBootProgress>();
        return progress && *progress ? (*progress)->Phase().Value() : Quellmark::Contracts::BootPhase::LoggingIn;
    }

    static inline std::unique_ptr<Engine::Window> window;

    Testing::TempFolder temp;
    Engine::DataFolder folder{temp / "game"};
    // The raw pointer is taken before the loop takes the clock over, so these three members must
    // keep their order. Afterwards `ownedClock` is null, and `clock` is valid for as long as the
    // loop keeps its clock.
    std::unique_ptr<Engine::VirtualClock> ownedClock = std::make_unique<Engine::VirtualClock>();
    Engine::VirtualClock* clock = ownedClock.get();
    Engine::Loop loop{std::move(ownedClock)};
    Engine::SceneManager scenes{loop};
    Engine::AnimationSystem animation{loop};
    Engine::TextSystem text;
    Engine::Ui::UiSystem ui{&text};
    Engine::AudioMixer mixer;
    Engine::FilePreferences preferences{folder};
    Engine::DesktopDeviceInfo device{folder, "1.0.0"};
    Engine::HttpClient http{loop};
    Engine::DesktopVibration vibration;
    Engine::LocalRemoteSettings remoteSettings{folder};
    Engine::RecordingLinkOpener links;
    Engine::RecordingNotificationScheduler notifications;
    Engine::MemoryKitSink kits;
    Engine::AnalyticsKit analyticsKit{kits, "analytics"};
    Engine::CrashKit crashKit{kits, "crash"};
    Engine::AttributionKit attributionKit{kits, "attribution"};
    Engine::Handle<Quellmark::Core::GameBootstrapper> bootstrapper;
};

} // namespace Testing
