/*
 * Wires the reminder services from the bottom up: a desktop platform over the engine's scheduler,
 * a notification service over that platform, then the gateway and the push reminders. Each later
 * object is built from a reference to the earlier one, so the order of these steps is fixed.
 */
#include "game/platform/notifications/RemindersInstaller.h"

#include "framework/services/ITimeService.h"
#include "game/contracts/IStaminaService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/models/GameSettingsModel.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/notifications/LocalNotificationGateway.h"
#include "game/platform/notifications/LocalPushNotificationService.h"
#include "game/platform/notifications/NotificationService.h"

namespace Quellmark {

using Contracts::Resolved;

void RemindersInstaller::Install(const RemindersInstallerDependencies& context)
{
    // Leaving before the first Resolved call means a device without notifications needs none of
    // the services looked up below.
    if (context.Notifications == nullptr || context.Preferences == nullptr)
        return;
    auto& bind = context.Binder;
    const auto& localization = *Resolved<ILocalizationService>();
    // The channel's texts are those of the language at start-up, as a phone keeps a channel's name.
    const GameNotificationChannel channels[] = {{std::string(LocalPushNotificationService::ChannelId),
                                                 localization.Get(LocalizationKeys::PushChannelName),
                                                 localization.Get(LocalizationKeys::PushChannelDescription)}};
    auto notifications = bind.Keep(std::make_shared<MobileNotificationService>(
        context.Loop, *context.Preferences, std::make_unique<DesktopNotificationsPlatform>(*context.Notifications),
        channels));
    // The gateway is given the same id constant as the single entry in `channels`; the two must
    // change together.
    auto gateway = bind.BindService<ILocalNotificationGateway>(std::make_shared<TavrikLocalNotificationGateway>(
        *notifications, *context.Notifications, std::string(LocalPushNotificationService::ChannelId)));
    bind.BindService<ILocalPushNotificationService>(std::make_shared<LocalPushNotificationService>(
        *gateway, *Resolved<IStaminaService>(), *Resolved<Tavrik::Services::ITimeService>(), localization,
        Resolved<IGameSettingsModel>()->NotificationEnabled()));
}

} // namespace Quellmark
