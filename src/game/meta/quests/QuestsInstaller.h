#pragma once

#include "game/contracts/FeatureInstallerDependencies.h"

namespace Quellmark {

// What its installer is given by the composition root.
using QuestsInstallerDependencies = Contracts::FeatureInstallerDependencies;

// Binds the daily quests and starts them at once.
class QuestsInstaller final
{
public:
    static void Install(const QuestsInstallerDependencies& context);
};

} // namespace Quellmark
