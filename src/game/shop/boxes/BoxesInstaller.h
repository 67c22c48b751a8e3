#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

namespace Quellmark {

// What the random boxes' installer is given by the composition root.
struct BoxesInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    const Tavrik::DataExtensions::IConfigsProvider& Configs;
};

// Binds the random boxes, which open through the reward granter and the skin shards where they are bound.
class BoxesInstaller final
{
public:
    static void Install(const BoxesInstallerDependencies& context);
};

} // namespace Quellmark
