#pragma once

#include <memory>

#include <string>

namespace Engine {
class AssetCatalog;
class IVibration;
class Loop;
} // namespace Engine

namespace Tavrik::DataExtensions {
class IConfigsProvider;
}

namespace Quellmark {
class GameSessionModel;
class IGameSettingsModel;
} // namespace Quellmark

namespace Quellmark::Server {
class DataAndServerStack;
}

namespace Quellmark::Core {

class ServiceLifetimes;

// The composition root: creates every game service with its collaborators, in one fixed order, and
// binds each under its interface in the locator. There is no other injection; a service made before a
// collaborator gets it through a setter right after the collaborator exists. One short function per
// group of services, called in the order below.
class ServiceInstaller final
{
public:
    struct Context
    {
        Engine::Loop& Loop;
        // Keeps what is made here for its orderly release.
        ServiceLifetimes& Lifetimes;
        std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> Configs;
        // Kept alive by every binding that reaches into it.
        std::shared_ptr<Server::DataAndServerStack> DataAndServer;
        std::shared_ptr<Engine::AssetCatalog> Catalog;
        Engine::IVibration* Vibration = nullptr;
        // The device's language, as the system names it ("de_DE.UTF-8").
        std::string SystemLanguage;
    };

    // Returns the battle-session model. Any failure leaves at once, with the bindings made before it.
    static std::shared_ptr<GameSessionModel> Install(const Context& context);

    // The first start picks the language by the server's country, or by the device's until the server
    // names one.
    static void ApplyInitialLanguage(IGameSettingsModel& settings, std::string_view countryCode,
                                     std::string_view systemLanguage);

private:
    static void InstallFramework(const Context& context);
    static void InstallData(const Context& context);
    static std::shared_ptr<GameSessionModel> InstallModels(const Context& context);
    static void InstallAnalytics(const Context& context);
    static void InstallPlatform(const Context& context);
};

} // namespace Quellmark::Core
