#pragma once

#include "game/contracts/GameForward.h"

#include <memory>

namespace Quellmark::Contracts {
class ITutorialDirectorService;
class ITutorialProgressService;
class RunModeRegistry;
} // namespace Quellmark::Contracts

namespace Quellmark::States {

// What the modes need from outside when they are made.
struct RunModeServices
{
    std::shared_ptr<Contracts::ITutorialProgressService> TutorialProgress;
    std::shared_ptr<Contracts::ITutorialDirectorService> TutorialDirector;
};

// Every mode of the game, in the order they are asked to claim a run: the side modes first (a run that
// both claim is an Ark run), then the first tutorial, and a stage run when none claims it. A new mode is
// its folder under game/modes and one line here.
std::shared_ptr<Contracts::RunModeRegistry> CreateRunModes(const RunModeServices& services);

// Binds the game's modes as `Contracts::IRunModes`, once the tutorial's progress and director are bound
// and before the battle, whose wave router asks the modes.
struct RunModeInstaller final
{
    static void Install(Contracts::ServiceBinder& binder);
};

} // namespace Quellmark::States
