#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <memory>

namespace Quellmark::Contracts {
class IPassService;
} // namespace Quellmark::Contracts

namespace Quellmark {

// What the passes' installer is given by the composition root.
struct PassesInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> Configs;
    Tavrik::Services::IDataService& Data;
    Contracts::IStageService& Stages;
};

// Binds the progress providers' pass service, initialised at once, and then the binders that feed it.
class PassesInstaller final
{
public:
    // Returns the pass service. Throws ArgumentNullError "redDotService" where no red-dot tree is bound.
    static std::shared_ptr<Contracts::IPassService> Install(const PassesInstallerDependencies& context);
};

} // namespace Quellmark
