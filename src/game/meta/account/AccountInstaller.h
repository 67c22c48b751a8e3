#pragma once

#include "engine/async/Task.h"
#include "game/contracts/GameForward.h"

#include <functional>
#include <memory>

namespace Engine {
class DataFolder;
}

namespace Quellmark::Server {
class DataAndServerStack;
}

namespace Quellmark {

// What the account's installer is given by the composition root.
struct AccountInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    std::shared_ptr<Server::DataAndServerStack> DataAndServer;
    // Where the local sign-in keeps its identities; none keeps them for the run only.
    Engine::DataFolder* Folder = nullptr;
    // The start-up's own: the game again from the title on the stored session, and the app's end.
    std::function<Engine::Task<>()> RestartToTitleAsync;
    std::function<void()> QuitApp;
};

// Binds the sign-in and the account, after the server's language sync, which lives unbound.
class AccountInstaller final
{
public:
    static void Install(const AccountInstallerDependencies& context);
};

} // namespace Quellmark
