#pragma once

#include "game/contracts/FeatureInstallerDependencies.h"

namespace Quellmark {

// What its installer is given by the composition root.
using LobbyShopInstallerDependencies = Contracts::FeatureInstallerDependencies;

// Binds the lobby shop and starts it at once.
class LobbyShopInstaller final
{
public:
    static void Install(const LobbyShopInstallerDependencies& context);
};

} // namespace Quellmark
