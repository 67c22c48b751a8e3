#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <memory>

namespace Quellmark {

class TraitEffectService;

// What the traits' installer is given by the composition root.
struct TraitsInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    const Tavrik::DataExtensions::IConfigsProvider& Configs;
    Tavrik::Services::IDataService& Data;
    Tavrik::Services::IMessageBrokerService& MessageBroker;
    const IUnitCollectionService& Units;
    // The rerolls' own generator, so that they do not shift the battle's seeded draws.
    std::shared_ptr<Tavrik::Services::IRngService> Rng;
};

// Binds the trait service and keeps the trait effects, which a change of the slots invalidates. The
// effects are handed back unbound: the composition binds them under the Ark mode's wrapper.
class TraitsInstaller final
{
public:
    static std::shared_ptr<TraitEffectService> Install(const TraitsInstallerDependencies& context);
};

} // namespace Quellmark
