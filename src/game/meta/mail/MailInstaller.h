#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

namespace Quellmark {

// What the mailbox's installer is given by the composition root.
struct MailInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    Tavrik::Services::IDataService& Data;
    Server::IServerService& Server;
    Server::IServerSaveSyncService* Sync = nullptr;
};

// Binds the device's mail and then the mailbox over it. A game built without the wallet, the reward
// granter, the red dots or the cosmetics (tests that build a part of it) has no mailbox.
class MailInstaller final
{
public:
    static void Install(const MailInstallerDependencies& context);
};

} // namespace Quellmark
