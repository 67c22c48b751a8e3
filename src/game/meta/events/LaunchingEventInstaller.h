#pragma once

namespace Tavrik::DataExtensions {
class IConfigsProvider;
}

namespace Tavrik::Services {
class IDataService;
class IMessageBrokerService;
} // namespace Tavrik::Services

namespace Quellmark::Contracts {
class IStageService;
class ServiceBinder;
} // namespace Quellmark::Contracts

namespace Quellmark {

// What the launching event's installer is given by the composition root.
struct LaunchingEventInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    const Tavrik::DataExtensions::IConfigsProvider& Configs;
    Tavrik::Services::IDataService& Data;
    Tavrik::Services::IMessageBrokerService& MessageBroker;
    const Contracts::IStageService* Stages = nullptr;
};

// Binds the launching event, whose rewards follow the stages; a game without stages has none.
class LaunchingEventInstaller final
{
public:
    static void Install(const LaunchingEventInstallerDependencies& context);
};

} // namespace Quellmark
