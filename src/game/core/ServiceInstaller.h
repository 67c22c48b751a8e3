#pragma once

#include <memory>

namespace Engine {
class Loop;
}

namespace Tavrik::DataExtensions {
class IConfigsProvider;
}

namespace Quellmark {
class GameSessionModel;
}

namespace Quellmark::Server {
class DataAndServerStack;
}

namespace Quellmark::Core {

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
        std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> Configs;
        // Kept alive by every binding that reaches into it.
        std::shared_ptr<Server::DataAndServerStack> DataAndServer;
    };

    // Returns the battle-session model. Any failure leaves at once, with the bindings made before it.
    static std::shared_ptr<GameSessionModel> Install(const Context& context);

private:
    static void InstallFramework(const Context& context);
    static void InstallData(const Context& context);
    static std::shared_ptr<GameSessionModel> InstallModels(const Context& context);
};

} // namespace Quellmark::Core
