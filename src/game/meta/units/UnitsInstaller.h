#pragma once

#include "game/contracts/FeatureInstallerDependencies.h"
#include "game/contracts/GameForward.h"

#include <memory>

namespace Quellmark {

// What its installer is given by the composition root.
using UnitsInstallerDependencies = Contracts::FeatureInstallerDependencies;

// Makes the unit collection and hands it back unbound: the composition binds it under the Ark mode's
// wrapper.
class UnitsInstaller final
{
public:
    static std::shared_ptr<IUnitCollectionService> Install(const UnitsInstallerDependencies& context);
};

} // namespace Quellmark
