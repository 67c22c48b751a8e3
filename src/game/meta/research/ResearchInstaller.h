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
class ISkillResearchService;
class ServiceBinder;
} // namespace Quellmark::Contracts

namespace Quellmark {

// What the skill research's installer is given by the composition root.
struct ResearchInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    const Tavrik::DataExtensions::IConfigsProvider& Configs;
    Tavrik::Services::IDataService& Data;
    Tavrik::Services::IMessageBrokerService& MessageBroker;
};

// Binds the skill research over the skill collection as it is bound, so it comes after the collection.
class ResearchInstaller final
{
public:
    // Returns the research itself, which the research screens read and the battle reads through the Ark
    // mode's wrapper.
    static std::shared_ptr<Contracts::ISkillResearchService> Install(const ResearchInstallerDependencies& context);
};

} // namespace Quellmark
