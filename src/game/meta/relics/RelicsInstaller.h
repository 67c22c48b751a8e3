#pragma once

#include <memory>

namespace Tavrik::DataExtensions {
class IConfigsProvider;
}

namespace Tavrik::Services {
class IDataService;
class IMessageBrokerService;
} // namespace Tavrik::Services

namespace Quellmark::Contracts {
class IRelicService;
class ServiceBinder;
} // namespace Quellmark::Contracts

namespace Quellmark {

// What the relics' installer is given by the composition root.
struct RelicsInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    const Tavrik::DataExtensions::IConfigsProvider& Configs;
    Tavrik::Services::IDataService& Data;
    Tavrik::Services::IMessageBrokerService& MessageBroker;
};

// Makes the relic service and hands it back unbound: the composition binds it under the Ark mode's
// wrapper, which gives nothing in an Ark or a Horde run.
class RelicsInstaller final
{
public:
    static std::shared_ptr<Contracts::IRelicService> Install(const RelicsInstallerDependencies& context);
};

} // namespace Quellmark
