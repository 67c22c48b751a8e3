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
class ServiceBinder;
}

namespace Quellmark {

class IUnitCollectionService;

// What the unit collection's installer is given by the composition root.
struct UnitsInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    const Tavrik::DataExtensions::IConfigsProvider& Configs;
    Tavrik::Services::IDataService& Data;
    Tavrik::Services::IMessageBrokerService& MessageBroker;
};

// Makes the unit collection and hands it back unbound: the composition binds it under the Ark mode's
// wrapper.
class UnitsInstaller final
{
public:
    static std::shared_ptr<IUnitCollectionService> Install(const UnitsInstallerDependencies& context);
};

} // namespace Quellmark
