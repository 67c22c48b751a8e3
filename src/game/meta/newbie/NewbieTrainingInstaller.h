#pragma once

#include "game/contracts/FeatureInstallerDependencies.h"

namespace Quellmark {

// What its installer is given by the composition root.
using NewbieTrainingInstallerDependencies = Contracts::StageFeatureInstallerDependencies;

// Binds the newbie training and starts it at once, where the passes, the red-dot tree and the stages are.
class NewbieTrainingInstaller final
{
public:
    static void Install(const NewbieTrainingInstallerDependencies& context);
};

} // namespace Quellmark
