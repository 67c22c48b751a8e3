#pragma once

#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/ServiceLifetimes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class AssetCatalog;
class DataFolder;
class ILinkOpener;
class INotificationScheduler;
class IPreferences;
class IVibration;
class Loop;
} // namespace Engine

namespace Quellmark {
class BoardBounds;
class CameraController;
class GameSessionModel;
class ICombatSessionCleanup;
class IGameSettingsModel;
} // namespace Quellmark

namespace Quellmark::Server {
class DataAndServerStack;
}

namespace Quellmark::Core {

namespace Composition {
struct Parts;
}

// The composition root: creates every game service with its collaborators, in one fixed order, and
// binds each under its interface in the locator. There is no other injection; a service made before a
// collaborator gets it through a setter right after the collaborator exists. `Install` calls one
// installer per group of services, in the fixed order; a group binds its services in its own order. A
// group that belongs to one feature is installed beside that feature; a group that links several stays
// here, in a file of its own.
class ServiceInstaller final
{
public:
    struct Context
    {
        Engine::Loop& Loop;
        // Keeps what is made here for its orderly release.
        Contracts::ServiceLifetimes& Lifetimes;
        std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> Configs;
        // Kept alive by every binding that reaches into it.
        std::shared_ptr<Server::DataAndServerStack> DataAndServer;
        std::shared_ptr<Engine::AssetCatalog> Catalog;
        Engine::IVibration* Vibration = nullptr;
        // The device's language, as the system names it ("de_DE.UTF-8").
        std::string SystemLanguage;
        // None: a fresh seed for the game's random numbers.
        std::optional<std::int32_t> RandomSeed = std::nullopt;
        // The arena and the battle camera, made by the start-up; without a board no battle is bound.
        BoardBounds* Board = nullptr;
        std::shared_ptr<CameraController> Camera;
        // Turns the battle's hit-area overlay on, a developer aid.
        bool HitAreaOverlay = false;
        // Where the local sign-in keeps its identities; none keeps them for the run only.
        Engine::DataFolder* Folder = nullptr;
        // The device's notifications and the preferences that track them; without either no reminder is bound.
        Engine::INotificationScheduler* Notifications = nullptr;
        Engine::IPreferences* Preferences = nullptr;
        // The system's browser, for the links that notices carry, and the game's store page, where a rating
        // goes when the store's own review cannot open.
        Engine::ILinkOpener* Links = nullptr;
        std::string StoreUrl;
        // The start-up's own: the game again from the title on the stored session, and the app's end.
        std::function<Engine::Task<>()> RestartToTitleAsync;
        std::function<void()> QuitApp;
    };

    // Returns the battle-session model. Any failure leaves at once, with the bindings made before it.
    static std::shared_ptr<GameSessionModel> Install(const Context& context);

    // The first start picks the language by the server's country, or by the device's until the server
    // names one.
    static void ApplyInitialLanguage(IGameSettingsModel& settings, std::string_view countryCode,
                                     std::string_view systemLanguage);
    // The language the server hears, asked afresh at each login: the player's settled one from the
    // language record, or from the device's settings while that record has not come from the server,
    // else the device's own language.
    static std::string ResolveCurrentLanguageCode(Tavrik::Services::IDataService& dataService,
                                                  std::string_view systemLanguage);

    // Registers a bound service that keeps per-run state for the clean-up at the end of every run.
    static void RegisterForCleanup(std::shared_ptr<ICombatSessionCleanup> target);

private:
    // The registry of per-run clean-ups, ticks, messages, random numbers, pools and routines.
    static void InstallFramework(const Context& context, Composition::Parts& parts);
    // The layered save store.
    static void InstallData(const Context& context, Composition::Parts& parts);
    // The server's client and its save sync, from the data and server stack.
    static void InstallServer(const Context& context, Composition::Parts& parts);
    // After the battle: the unit taps, the damage meter and the waves that the tutorial steers.
    static void LinkBattle(const Context& context, Composition::Parts& parts);
    // Last: the forced results that the tutorial's steps set.
    static void LinkTutorial(const Context& context, Composition::Parts& parts);
};

} // namespace Quellmark::Core
