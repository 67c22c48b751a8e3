#include "game/platform/notifications/LocalNotificationGateway.h"

#include "engine/device/NotificationScheduler.h"

namespace Quellmark {

TavrikLocalNotificationGateway::TavrikLocalNotificationGateway(Engine::INotificationScheduler& scheduler,
                                                               std::string channelId)
    : _scheduler(scheduler)
    , _channelId(std::move(channelId))
{}

void TavrikLocalNotificationGateway::RequestAuthorizationIfNeeded()
{
    if (_authorizationRequested)
        return;
    _authorizationRequested = true;
    // The prompt is the device's; whatever goes wrong with it, the reminders are scheduled all the same.
    try
    {
        _scheduler.RequestAuthorization();
    }
    catch (...)
    {}
}

void TavrikLocalNotificationGateway::Schedule(std::int32_t notificationId, std::string_view title,
                                              std::string_view body, Engine::DateTime deliveryTimeUtc)
{
    _scheduler.Schedule({.Id = notificationId,
                         .Title = std::string(title),
                         .Body = std::string(body),
                         .Channel = _channelId,
                         .DeliveryTimeUtc = deliveryTimeUtc});
}

void TavrikLocalNotificationGateway::Cancel(std::int32_t notificationId)
{
    _scheduler.Cancel(notificationId);
}

void TavrikLocalNotificationGateway::Dismiss(std::int32_t notificationId)
{
    _scheduler.Dismiss(notificationId);
}

} // namespace Quellmark
