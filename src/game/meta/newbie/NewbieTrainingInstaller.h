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

// What the newbie training's installer is given by the composition root.
struct NewbieTrainingInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    const Tavrik::DataExtensions::IConfigsProvider& Configs;
    Tavrik::Services::IDataService& Data;
    Tavrik::Services::IMessageBrokerService& MessageBroker;
    const Contracts::IStageService* Stages = nullptr;
};

// Binds the newbie training and starts it at once, where the passes, the red-dot tree and the stages are.
class NewbieTrainingInstaller final
{
public:
    static void Install(const NewbieTrainingInstallerDependencies& context);
};

} // namespace Quellmark
