#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/shop/IIapCatalog.h"

#include <memory>

namespace Quellmark::Shop {

// What the special shop's installer is given by the composition root.
struct SpecialShopInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    const Tavrik::DataExtensions::IConfigsProvider& Configs;
    Tavrik::Services::IDataService& Data;
    Contracts::IIapService& Store;
    Contracts::IapRewardHandlerMap& IapHandlers;
    const Contracts::IStageService* Stages = nullptr;
    // The shop's own generator, so that its draws leave the battle's seeded ones as they were.
    std::shared_ptr<Tavrik::Services::IRngService> Rng;
};

// Binds the special shop, which sells through the store, and registers its two purchase handlers (the
// packages and the periodic offers), which report each purchase back to it.
class SpecialShopInstaller final
{
public:
    static void Install(const SpecialShopInstallerDependencies& context);
};

} // namespace Quellmark::Shop
