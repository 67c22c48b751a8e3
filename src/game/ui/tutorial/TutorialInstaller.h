#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <memory>

namespace Quellmark {

class CameraController;
class TutorialGuardService;
class TutorialStepRunner;

// What the tutorial's installer is given by the composition root.
struct TutorialInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> Configs;
    Tavrik::Services::IDataService& Data;
    // The battle camera that the world-follow overlay tracks; none without a battle.
    CameraController* Camera = nullptr;
    TutorialGuardService* Guard = nullptr;
};

// Binds the tutorial's overlays, progress, targets, signals, sequences, step runner and director.
class TutorialInstaller final
{
public:
    // Returns the step runner, whose waves, forced results and unit collection are linked once the
    // battle and the collections are bound.
    static std::shared_ptr<TutorialStepRunner> Install(const TutorialInstallerDependencies& context);
};

} // namespace Quellmark
