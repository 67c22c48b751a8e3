#pragma once

#include "game/contracts/GameForward.h"

namespace Engine {
class INotificationScheduler;
class IPreferences;
class Loop;
} // namespace Engine

namespace Quellmark {

// What the reminders' installer is given by the composition root.
struct RemindersInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    Engine::Loop& Loop;
    // The device's notifications and the preferences that track them; without either no reminder is bound.
    Engine::INotificationScheduler* Notifications = nullptr;
    Engine::IPreferences* Preferences = nullptr;
};

// Binds the device's notifications with the game's channel, the gateway over them and the local push
// reminders that stamina's service schedules, so it comes after stamina.
class RemindersInstaller final
{
public:
    static void Install(const RemindersInstallerDependencies& context);
};

} // namespace Quellmark
