/*
 * Turns a fixed id, a text and a UTC time into a notification object and passes it to the
 * notification service. Cancelling and dismissing go to that same service by id, while the
 * permission prompt goes straight to the device. Scheduling does not look at whether permission
 * was asked for.
 */
#include "game/platform/notifications/LocalNotificationGateway.h"

#include "engine/device/NotificationScheduler.h"
#include "game/platform/notifications/NotificationService.h"

namespace Quellmark {

TavrikLocalNotificationGateway::TavrikLocalNotificationGateway(INotificationService& notifications,
                                                               Engine::INotificationScheduler& device,
                                                               std::string channelId)
    : _notifications(notifications)
    , _device(device)
    , _channelId(std::move(channelId))
{}

void TavrikLocalNotificationGateway::RequestAuthorizationIfNeeded()
{
    if (_authorizationRequested)
        return;
    // Set before the call, so a prompt that throws is not tried again by this object.
    _authorizationRequested = true;
    // The prompt is the device's; whatever goes wrong with it, the reminders are scheduled all the same.
    try
    {
        _device.RequestAuthorization();
    }
    catch (...)
    {}
}

void TavrikLocalNotificationGateway::Schedule(std::int32_t notificationId, std::string_view title,
                                              std::string_view body, Engine::DateTime deliveryTimeUtc)
{
    auto notification = _notifications.CreateNotification();
    // Without a notification object the request is dropped silently, and the caller gets no sign
    // of it.
    if (!notification)
        return;
    // The caller's id is kept as it is, since Cancel and Dismiss find the notification by it.
    notification->Id = notificationId;
    notification->Title = std::string(title);
    notification->Body = std::string(body);
    notification->Channel = _channelId;
    notification->ShouldAutoCancel = true;
    notification->SmallIcon = SmallIconId;
    notification->LargeIcon = LargeIconId;
    notification->DeliveryTime = deliveryTimeUtc;
    _notifications.ScheduleNotification(std::move(notification));
}

void TavrikLocalNotificationGateway::Cancel(std::int32_t notificationId)
{
    _notifications.CancelNotification(notificationId);
}

void TavrikLocalNotificationGateway::Dismiss(std::int32_t notificationId)
{
    _notifications.DismissNotification(notificationId);
}

} // namespace Quellmark
