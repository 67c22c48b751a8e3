#pragma once

#include "game/contracts/GameForward.h"

namespace Engine {
class ILinkOpener;
class IPreferences;
} // namespace Engine

namespace Quellmark {

// What the notices' installer is given by the composition root.
struct NoticesInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    Server::IServerService& Server;
    // Where the read and silenced marks live; without them there are no notices.
    Engine::IPreferences* Preferences = nullptr;
    // The system's browser, for the links that notices carry.
    Engine::ILinkOpener* Links = nullptr;
};

// Binds the server's notices and the actions of their popup.
class NoticesInstaller final
{
public:
    static void Install(const NoticesInstallerDependencies& context);
};

} // namespace Quellmark
