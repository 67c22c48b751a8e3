#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

namespace Quellmark {

class UserProfileModel;

// What the profile's installer is given by the composition root.
struct ProfileInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    const Tavrik::DataExtensions::IConfigsProvider& Configs;
    UserProfileModel& Profile;
    Server::IServerService& Server;
    Server::IServerSaveSyncService* Sync = nullptr;
    Tavrik::Services::IDataService& Data;
    Contracts::IRedDotService* RedDots = nullptr;
};

// Binds the profile, whose nickname changes go through the server, and then its icons and frames.
class ProfileInstaller final
{
public:
    static void Install(const ProfileInstallerDependencies& context);
};

} // namespace Quellmark
