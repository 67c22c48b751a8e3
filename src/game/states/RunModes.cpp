/*
 * Builds the registry of run modes and binds it as a service: Install resolves the two tutorial
 * services, either of which may be null, and CreateRunModes hands them to the tutorial mode alone.
 */
#include "game/states/RunModes.h"

#include "framework/services/MainInstaller.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/modes/RunModeRegistry.h"
#include "game/contracts/tutorial/ITutorialDirectorService.h"
#include "game/contracts/tutorial/ITutorialProgressService.h"
#include "game/modes/ark/ArkRunMode.h"
#include "game/modes/horde/HordeRunMode.h"
#include "game/modes/normal/NormalRunMode.h"
#include "game/modes/tutorial/TutorialRunMode.h"

namespace Quellmark::States {

std::shared_ptr<Contracts::RunModeRegistry> CreateRunModes(const RunModeServices& services)
{
    auto modes = std::make_shared<Contracts::RunModeRegistry>();
    modes->Register(std::make_shared<Modes::ArkRunMode>());
    modes->Register(std::make_shared<Modes::HordeRunMode>());
    modes->Register(std::make_shared<Modes::TutorialRunMode>(services.TutorialProgress, services.TutorialDirector));
    // Stays last, since it takes the runs that the modes above leave.
    modes->Register(std::make_shared<Modes::NormalRunMode>());
    return modes;
}

void RunModeInstaller::Install(Contracts::ServiceBinder& binder)
{
    using Tavrik::Services::MainInstaller;
    // The tutorial services are resolved once, here, so one that is bound after Install does not
    // reach the tutorial mode.
    binder.BindService<Contracts::IRunModes>(CreateRunModes({
        .TutorialProgress = MainInstaller::ResolveOrNull<Contracts::ITutorialProgressService>(),
        .TutorialDirector = MainInstaller::ResolveOrNull<Contracts::ITutorialDirectorService>(),
    }));
}

} // namespace Quellmark::States
