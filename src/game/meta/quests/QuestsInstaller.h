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

// What the daily quests' installer is given by the composition root.
struct QuestsInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    const Tavrik::DataExtensions::IConfigsProvider& Configs;
    Tavrik::Services::IDataService& Data;
    Tavrik::Services::IMessageBrokerService& MessageBroker;
};

// Binds the daily quests and starts them at once.
class QuestsInstaller final
{
public:
    static void Install(const QuestsInstallerDependencies& context);
};

} // namespace Quellmark
