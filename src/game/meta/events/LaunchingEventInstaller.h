#pragma once

#include "game/contracts/FeatureInstallerDependencies.h"

namespace Quellmark {

// What its installer is given by the composition root.
using LaunchingEventInstallerDependencies = Contracts::StageFeatureInstallerDependencies;

// Binds the launching event, whose rewards follow the stages; a game without stages has none.
class LaunchingEventInstaller final
{
public:
    static void Install(const LaunchingEventInstallerDependencies& context);
};

} // namespace Quellmark
