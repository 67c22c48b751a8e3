#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

namespace Quellmark {

class StaminaModel;

// What stamina's installer is given by the composition root.
struct StaminaInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    const Tavrik::DataExtensions::IConfigsProvider& Configs;
    // The model itself, which the models' group makes and binds with its commands.
    StaminaModel& Model;
};

// Binds the stamina service over the model, the wallet and the clock; it ticks from here on.
class StaminaInstaller final
{
public:
    static void Install(const StaminaInstallerDependencies& context);
};

} // namespace Quellmark
