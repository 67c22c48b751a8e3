#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

namespace Quellmark::Contracts {

// What a feature's installer is given by the composition root when the feature needs no more than the
// binder, the configs, the player's data and the message broker.
struct FeatureInstallerDependencies
{
    ServiceBinder& Binder;
    const Tavrik::DataExtensions::IConfigsProvider& Configs;
    Tavrik::Services::IDataService& Data;
    Tavrik::Services::IMessageBrokerService& MessageBroker;
};

// The same for a feature that also reads the stages; a game without stages gives none.
struct StageFeatureInstallerDependencies
{
    ServiceBinder& Binder;
    const Tavrik::DataExtensions::IConfigsProvider& Configs;
    Tavrik::Services::IDataService& Data;
    Tavrik::Services::IMessageBrokerService& MessageBroker;
    const IStageService* Stages = nullptr;
};

} // namespace Quellmark::Contracts
