#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

namespace Quellmark::Shop {

// What the first-purchase reward's installer is given by the composition root.
struct FirstPurchaseInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    const Tavrik::DataExtensions::IConfigsProvider& Configs;
    Tavrik::Services::IDataService& Data;
};

// Binds the first-purchase reward, which every completed purchase unlocks: it hears them on the broker
// and sells nothing itself, so it has no purchase handler.
class FirstPurchaseInstaller final
{
public:
    static void Install(const FirstPurchaseInstallerDependencies& context);
};

} // namespace Quellmark::Shop
