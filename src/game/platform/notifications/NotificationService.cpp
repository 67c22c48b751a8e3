/*
 * Tracks the notifications handed to the device and keeps that list across runs of the app. The
 * host passes requests to a platform object, which talks to the device's scheduler, and holds a
 * pending entry for what it scheduled. Losing focus writes the list to the preferences as JSON;
 * gaining focus, like initialization, rebuilds it from there without scheduling anything again.
 * The service at the end sets up the host and connects it to the loop's focus notices.
 */
#include "game/platform/notifications/NotificationService.h"

#include "engine/async/Loop.h"
#include "engine/core/Error.h"
#include "engine/core/Record.h"
#include "engine/device/NotificationScheduler.h"
#include "engine/device/Preferences.h"

#include <algorithm>

namespace Quellmark {

PendingNotification::PendingNotification(std::shared_ptr<GameNotification> notification)
    : _notification(std::move(notification))
{
    // Refusing null here lets the other code read the pending entry's notification without a
    // check.
    if (!_notification)
        throw Engine::ArgumentError("notification must not be null");
}

DesktopNotificationsPlatform::DesktopNotificationsPlatform(Engine::INotificationScheduler& scheduler)
    : _scheduler(scheduler)
{}

void DesktopNotificationsPlatform::RegisterChannel(const GameNotificationChannel& channel)
{
    _channels.push_back(channel);
}

std::shared_ptr<GameNotification> DesktopNotificationsPlatform::CreateNotification()
{
    auto notification = std::make_shared<GameNotification>();
    // The channel registered first is the default, so the order of registration matters. With no
    // channel registered the field stays empty.
    if (!_channels.empty())
        notification->Channel = _channels.front().Id;
    return notification;
}

void DesktopNotificationsPlatform::ScheduleNotification(GameNotification& notification)
{
    if (!notification.DeliveryTime)
        throw Engine::ArgumentError("A notification needs a delivery time");
    if (!notification.Id)
    {
        // Picks one more than the highest id on the scheduler, starting from 1: with 3 and 7
        // scheduled the new id is 8, and with none it is 1.
        std::int32_t next = 1;
        for (const auto& scheduled : _scheduler.Scheduled())
            next = std::max(next, scheduled.Id + 1);
        // Written back into the caller's object, so the host can later find the pending entry by
        // this id.
        notification.Id = next;
    }
    _scheduler.Schedule({.Id = *notification.Id,
                         .Title = notification.Title,
                         .Body = notification.Body,
                         .Channel = notification.Channel,
                         .DeliveryTimeUtc = *notification.DeliveryTime});
    // Set after the scheduler has accepted the notification. If that call throws, the flag stays
    // false, and EnterBackground stores no entry without it.
    notification.Scheduled = true;
}

void DesktopNotificationsPlatform::CancelNotification(std::int32_t id)
{
    _scheduler.Cancel(id);
}

void DesktopNotificationsPlatform::DismissNotification(std::int32_t id)
{
    _scheduler.Dismiss(id);
}

void DesktopNotificationsPlatform::CancelAllScheduledNotifications()
{
    for (const auto& scheduled : _scheduler.Scheduled())
        _scheduler.Cancel(scheduled.Id);
}

void DesktopNotificationsPlatform::DismissAllDisplayedNotifications()
{
    // The desktop shows no notification, so none is on display.
}

namespace SerializableNotificationConverter {

// Copies the fields that are stored. The icons, the auto-cancel flag and the Scheduled flag are
// left out, so a restored notification has the platform's values for them.
SerializableNotification AsSerializableNotification(const PendingNotification& pending)
{
    const GameNotification& notification = *pending.Notification();
    return {.Id = notification.Id,
            .Title = notification.Title,
            .Body = notification.Body,
            .Subtitle = notification.Subtitle,
            .Channel = notification.Channel,
            .BadgeNumber = notification.BadgeNumber,
            .DeliveryTime = notification.DeliveryTime};
}

std::shared_ptr<GameNotification> AsGameNotification(const SerializableNotification& serializable,
                                                     IGameNotificationsPlatform& platform)
{
    // The platform makes the object, so fields that are not stored start with its own defaults.
    // The stored channel then replaces the default one.
    auto notification = platform.CreateNotification();
    notification->Id = serializable.Id;
    notification->Title = serializable.Title;
    notification->Body = serializable.Body;
    notification->Subtitle = serializable.Subtitle;
    notification->Channel = serializable.Channel;
    notification->BadgeNumber = serializable.BadgeNumber;
    notification->DeliveryTime = serializable.DeliveryTime;
    return notification;
}

} // namespace SerializableNotificationConverter

GameNotificationsHost::GameNotificationsHost(Engine::IPreferences& preferences)
    : _preferences(preferences)
{}

GameNotificationsHost::~GameNotificationsHost()
{
    // The platform is absent if Initialize was never called. Otherwise the handler must go before
    // this object does, as it points back here.
    if (_platform)
        _platform->NotificationReceived().RemoveOwner(this);
    _inForeground = false;
}

void GameNotificationsHost::Initialize(std::unique_ptr<IGameNotificationsPlatform> platform,
                                       std::span<const GameNotificationChannel> channels)
{
    if (_initialized)
        throw Engine::InvalidOperationError("NotificationsManager already initialized.");
    _initialized = true;
    _platform = std::move(platform);
    // Channels are registered before the list is restored, because restoring creates notifications
    // through the platform, which may take their default channel from these.
    for (const auto& channel : channels)
        _platform->RegisterChannel(channel);
    _platform->NotificationReceived().Add({this, &GameNotificationsHost::OnNotificationReceived});
    // Picks up the list that an earlier run stored, so its notifications can be cancelled and
    // recognized on arrival in this run too.
    EnterForeground();
}

void GameNotificationsHost::RequireInitialized() const
{
    if (!_initialized)
        throw Engine::InvalidOperationError("Must call Initialize() first.");
}

std::shared_ptr<GameNotification> GameNotificationsHost::CreateNotification()
{
    RequireInitialized();
    return _platform->CreateNotification();
}

std::shared_ptr<PendingNotification>
GameNotificationsHost::ScheduleNotification(std::shared_ptr<GameNotification> notification)
{
    RequireInitialized();
    if (!notification)
        return nullptr;
    // The platform goes first: if it throws, for example for a missing delivery time, nothing is
    // added to the pending list.
    _platform->ScheduleNotification(*notification);
    auto pending = std::make_shared<PendingNotification>(std::move(notification));
    // The list shares the object with the caller. An entry with the same id is not replaced, so a
    // caller that reuses an id cancels it first to keep a single entry.
    _pending.push_back(pending);
    return pending;
}

void GameNotificationsHost::CancelNotification(std::int32_t id)
{
    RequireInitialized();
    // The device is told even if the id is not tracked, since the tracking can be lost while the
    // device still holds the notification.
    _platform->CancelNotification(id);
    auto found = std::find_if(_pending.begin(), _pending.end(),
                              [id](const auto& pending) { return pending->Notification()->Id == id; });
    if (found != _pending.end())
        _pending.erase(found);
}

void GameNotificationsHost::CancelAllNotifications()
{
    RequireInitialized();
    _platform->CancelAllScheduledNotifications();
    _pending.clear();
}

void GameNotificationsHost::DismissNotification(std::int32_t id)
{
    RequireInitialized();
    // Acts on what is on display and leaves the pending list as it is.
    _platform->DismissNotification(id);
}

void GameNotificationsHost::DismissAllNotifications()
{
    RequireInitialized();
    _platform->DismissAllDisplayedNotifications();
}

void GameNotificationsHost::OnNotificationReceived(std::shared_ptr<GameNotification> notification)
{
    // Arrivals in the background raise no event. Their entries drop out when the list is next
    // rebuilt, because their delivery time has passed.
    if (!_inForeground || !notification)
        return;
    auto found = std::find_if(_pending.begin(), _pending.end(),
                              [&](const auto& pending) { return pending->Notification()->Id == notification->Id; });
    if (found == _pending.end())
        return;
    // The pointer is copied because erasing ends the iterator. The entry is gone before the
    // handlers run, so they may schedule or cancel without disturbing this method.
    auto delivered = *found;
    _pending.erase(found);
    _delivered.Invoke(delivered);
}

void GameNotificationsHost::OnFocusChanged(bool focused)
{
    if (!_initialized || !_platform)
        return;
    if (focused)
    {
        _inForeground = true;
        EnterForeground();
    }
    else
        EnterBackground();
}

void GameNotificationsHost::EnterBackground()
{
    // Cleared before the platform is told, so a notification reported during that call already
    // counts as arriving in the background.
    _inForeground = false;
    _platform->OnBackground();

    // The stored list is replaced as a whole, and with nothing pending an empty array overwrites
    // the old one, so cancelled entries do not return.
    Engine::JsonValue stored = Engine::JsonValue::MakeArray();
    for (const auto& pending : _pending)
    {
        if (pending->Notification()->Scheduled)
            stored.Add(Engine::ToJson(SerializableNotificationConverter::AsSerializableNotification(*pending)));
    }
    _preferences.SetString(PreferenceKey, stored.ToText());
    // Saved at once, since the system may end a backgrounded app without further notice.
    _preferences.Save();
}

void GameNotificationsHost::EnterForeground()
{
    // Within one run the entries are still in memory on return. Clearing them first keeps the
    // stored copies from doubling them.
    _pending.clear();
    _platform->OnForeground();

    const std::string text = _preferences.GetString(PreferenceKey);
    if (text.empty())
        return;
    Engine::JsonValue stored;
    try
    {
        stored = Engine::JsonValue::Parse(text);
    }
    catch (const Engine::Error&)
    {
        // A damaged list only loses the tracking; the device still holds the notifications.
        return;
    }
    if (!stored.IsArray())
        return;
    const auto now = Engine::DateTime::UtcNow();
    for (const auto& entry : stored.AsArray())
    {
        SerializableNotification record;
        try
        {
            // An entry that cannot be read is skipped by itself, and the rest of the list is still
            // restored.
            Engine::FromJson(entry, record);
        }
        catch (const Engine::Error&)
        {
            continue;
        }
        // An entry due now or earlier is taken as delivered: back at 12:00, one set for 11:30 is
        // dropped and one for 12:30 is kept. An entry without a time cannot be judged and is
        // dropped too.
        if (!record.DeliveryTime || *record.DeliveryTime <= now)
            continue;
        // Tracked again as it stands on the device, not scheduled a second time.
        auto notification = SerializableNotificationConverter::AsGameNotification(record, *_platform);
        notification->Scheduled = true;
        _pending.push_back(std::make_shared<PendingNotification>(std::move(notification)));
    }
}

MobileNotificationService::MobileNotificationService(Engine::Loop& loop, Engine::IPreferences& preferences,
                                                     std::unique_ptr<IGameNotificationsPlatform> platform,
                                                     std::span<const GameNotificationChannel> channels)
    : _loop(loop)
    , _host(preferences)
{
    // Runs before the focus handler is added, so the first restore comes from Initialize and later
    // ones from focus notices.
    _host.Initialize(std::move(platform), channels);
    _loop.FocusChanged().Add({&_host, &GameNotificationsHost::OnFocusChanged});
}

MobileNotificationService::~MobileNotificationService()
{
    // The handler was added with the host as its owner, so it is removed by the host's address and
    // not by this object's. This body runs before the host member is destroyed, so no notice can
    // reach a dead host.
    _loop.FocusChanged().RemoveOwner(&_host);
}

} // namespace Quellmark
