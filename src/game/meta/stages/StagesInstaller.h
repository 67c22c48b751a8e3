#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <memory>

namespace Quellmark {

// What the stages' installer is given by the composition root.
struct StagesInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> Configs;
    Tavrik::Services::IDataService& Data;
};

// Binds the stage progress and the stage banners, and later in the order the stages' run rewards and
// their boxes.
class StagesInstaller final
{
public:
    // Returns the stage service, which the lobby's milestones read.
    static std::shared_ptr<Contracts::IStageService> Install(const StagesInstallerDependencies& context);
    // What a finished normal run pays, through the reward granter.
    static void InstallRewards(const StagesInstallerDependencies& context);
    // The boxes that the stages drop.
    static void InstallBoxes(const StagesInstallerDependencies& context);
};

} // namespace Quellmark
