#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <memory>

namespace Engine {
class IPreferences;
}

namespace Quellmark::Contracts {
class IIapRewardHandler;
} // namespace Quellmark::Contracts

namespace Quellmark {

// What the Lucky Minion installer is given by the composition root.
struct LuckyMinionInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> Configs;
    Server::IServerService& Server;
    // The device's preferences, where the skip-animation choice is kept.
    Engine::IPreferences* Preferences = nullptr;
    // The save sync that a spin's wins wait for; may be absent.
    Server::IServerSaveSyncService* Sync = nullptr;
};

// Binds the event service, then its quests and ticket shop on it, initialised in that order, and the
// purchase handler of the ticket packages, which it returns. A collaborator that is not bound (the
// red-dot tree, the notifications, the store, the ads, the device's preferences among them) fails the
// install with an ArgumentNullError that names it.
class LuckyMinionInstaller final
{
public:
    static std::shared_ptr<Contracts::IIapRewardHandler> Install(const LuckyMinionInstallerDependencies& context);
};

} // namespace Quellmark
