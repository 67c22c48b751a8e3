#pragma once

#include "game/platform/notifications/ILocalNotificationGateway.h"

#include <string>

namespace Engine {
class INotificationScheduler;
}

namespace Quellmark {

class INotificationService;

// Hands the game's notifications to the notification service on the game's channel, with the app's
// icons. The permission prompt is the device's; a refusal does not stop the scheduling.
class TavrikLocalNotificationGateway final : public ILocalNotificationGateway
{
public:
    static constexpr const char* SmallIconId = "icon_0";
    static constexpr const char* LargeIconId = "icon_1";

    TavrikLocalNotificationGateway(INotificationService& notifications, Engine::INotificationScheduler& device,
                                   std::string channelId);

    void RequestAuthorizationIfNeeded() override;
    void Schedule(std::int32_t notificationId, std::string_view title, std::string_view body,
                  Engine::DateTime deliveryTimeUtc) override;
    void Cancel(std::int32_t notificationId) override;
    void Dismiss(std::int32_t notificationId) override;

private:
    INotificationService& _notifications;
    Engine::INotificationScheduler& _device;
    std::string _channelId;
    bool _authorizationRequested = false;
};

} // namespace Quellmark
