#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

namespace Quellmark::Ui {

// What the game-over screen's installer is given by the composition root.
struct GameOverInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    Tavrik::Services::IDataService& Data;
};

// Binds the daily limit of the game-over's ad reward.
class GameOverInstaller final
{
public:
    static void Install(const GameOverInstallerDependencies& context);
};

} // namespace Quellmark::Ui
