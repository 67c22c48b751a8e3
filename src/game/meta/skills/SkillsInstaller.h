#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <memory>

namespace Quellmark {

// What the skills' installer is given by the composition root.
struct SkillsInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    const Tavrik::DataExtensions::IConfigsProvider& Configs;
    Tavrik::Services::IDataService& Data;
    Tavrik::Services::IMessageBrokerService& MessageBroker;
    // The gacha's own generator, so that its pulls do not shift the battle's seeded draws.
    std::shared_ptr<Tavrik::Services::IRngService> GachaRng;
};

// Makes the skills in two steps around the Ark's wrapper of the collection: the collection itself, bound
// and handed back for the composition to wrap for the unit stats, then the gacha over the bound one.
class SkillsInstaller final
{
public:
    static std::shared_ptr<ISkillCollectionService> InstallCollection(const SkillsInstallerDependencies& context);
    static void InstallGacha(const SkillsInstallerDependencies& context);
};

} // namespace Quellmark
