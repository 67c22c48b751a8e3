#pragma once

#include "game/platform/notifications/ILocalNotificationGateway.h"

#include <string>

namespace Engine {
class INotificationScheduler;
}

namespace Quellmark {

// Hands the game's notifications to the device's scheduler on the game's channel. A device that
// refuses the permission prompt does not stop the scheduling.
class TavrikLocalNotificationGateway final : public ILocalNotificationGateway
{
public:
    TavrikLocalNotificationGateway(Engine::INotificationScheduler& scheduler, std::string channelId);

    void RequestAuthorizationIfNeeded() override;
    void Schedule(std::int32_t notificationId, std::string_view title, std::string_view body,
                  Engine::DateTime deliveryTimeUtc) override;
    void Cancel(std::int32_t notificationId) override;
    void Dismiss(std::int32_t notificationId) override;

private:
    Engine::INotificationScheduler& _scheduler;
    std::string _channelId;
    bool _authorizationRequested = false;
};

} // namespace Quellmark
