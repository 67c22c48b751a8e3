#pragma once

namespace Tavrik::DataExtensions {
class IConfigsProvider;
}

namespace Tavrik::Services {
class IDataService;
class IMessageBrokerService;
} // namespace Tavrik::Services

namespace Quellmark::Contracts {
class ServiceBinder;
}

namespace Quellmark {

// What the lobby shop's installer is given by the composition root.
struct LobbyShopInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    const Tavrik::DataExtensions::IConfigsProvider& Configs;
    Tavrik::Services::IDataService& Data;
    Tavrik::Services::IMessageBrokerService& MessageBroker;
};

// Binds the lobby shop and starts it at once.
class LobbyShopInstaller final
{
public:
    static void Install(const LobbyShopInstallerDependencies& context);
};

} // namespace Quellmark
