#pragma once

#include "game/contracts/FeatureInstallerDependencies.h"
#include "game/contracts/GameForward.h"

#include <memory>

namespace Quellmark {

// What its installer is given by the composition root.
using RelicsInstallerDependencies = Contracts::FeatureInstallerDependencies;

// Makes the relic service and hands it back unbound: the composition binds it under the Ark mode's
// wrapper, which gives nothing in an Ark or a Horde run.
class RelicsInstaller final
{
public:
    static std::shared_ptr<Contracts::IRelicService> Install(const RelicsInstallerDependencies& context);
};

} // namespace Quellmark
