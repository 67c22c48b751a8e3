#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <functional>

namespace Quellmark::Shop {

// What the event shops' installer is given by the composition root.
struct EventShopInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    const Tavrik::DataExtensions::IConfigsProvider& Configs;
    Tavrik::Services::IDataService& Data;
    // Whether the ended Ark season still owes its reward; none counts as no.
    std::function<bool()> HasPendingArkSeasonReward;
};

// Binds the event shops, which sell for game currencies and so have no purchase handler; the Ark's
// counts go to the Ark record, the others to the shop's own. A game built without the wallet or its
// command service has no event shops.
class EventShopInstaller final
{
public:
    static void Install(const EventShopInstallerDependencies& context);
};

} // namespace Quellmark::Shop
