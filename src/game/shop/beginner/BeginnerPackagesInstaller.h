#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/shop/IIapCatalog.h"

namespace Quellmark::Shop {

// What the beginner packages' installer is given by the composition root.
struct BeginnerPackagesInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    const Tavrik::DataExtensions::IConfigsProvider& Configs;
    Tavrik::Services::IDataService& Data;
    Contracts::IIapService& Store;
    Contracts::IapRewardHandlerMap& IapHandlers;
    IUserProfileModel* Profile = nullptr;
};

// Binds the beginner packages, which sell through the store, and registers their purchase handler,
// which records each purchase, from which its days open.
class BeginnerPackagesInstaller final
{
public:
    static void Install(const BeginnerPackagesInstallerDependencies& context);
};

} // namespace Quellmark::Shop
