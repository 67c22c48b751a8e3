/*
 * Drives the notification service on a loop with a virtual clock, with a recording scheduler and
 * in-memory preferences in place of the device. The fixture's helper builds dated notifications,
 * the service passes them through the desktop platform to the scheduler, and the tests compare its
 * own pending list with what the scheduler holds. Focus changes sent through the loop make the
 * service store that list and later read it back. The last test uses the host directly, where
 * Initialize has to come first.
 */
#include "game/platform/notifications/NotificationService.h"

#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/core/Error.h"
#include "engine/device/NotificationScheduler.h"
#include "engine/device/Preferences.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;
using Engine::DateTime;

class NotificationServiceTest : public ::testing::Test
{
protected:
    // A null id leaves the choice of id to the service; negative hours give a delivery time
    // already in the past.
    std::shared_ptr<GameNotification> Notification(std::optional<std::int32_t> id, double hoursAhead)
    {
        auto notification = _service.CreateNotification();
        notification->Id = id;
        notification->Title = "Title";
        notification->DeliveryTime = DateTime::UtcNow().AddHours(hoursAhead);
        return notification;
    }

    // These members come before the service because it is built from them, and members are
    // constructed in declaration order and destroyed in reverse.
    Engine::RecordingNotificationScheduler _scheduler;
    Engine::Loop _loop{std::make_unique<Engine::VirtualClock>()};
    Engine::MemoryPreferences _preferences;
    const GameNotificationChannel _channels[2] = {{"tessik_reminders", "Reminders", "Stamina"}, {"other", "", ""}};
    MobileNotificationService _service{_loop, _preferences, std::make_unique<DesktopNotificationsPlatform>(_scheduler),
                                       _channels};
};

TEST_F(NotificationServiceTest, ScheduledNotificationsGoToTheDeviceAtOnceAndAreTracked)
{
    auto created = _service.CreateNotification();
    EXPECT_EQ(created->Channel, "tessik_reminders") << "the first channel is the default";
    EXPECT_EQ(created->Id, std::nullopt);

    _service.ScheduleNotification(Notification(730001, 2));
    auto pending = _service.ScheduleNotification(Notification(std::nullopt, 3));
    EXPECT_EQ(_service.ScheduleNotification(nullptr), nullptr);

    ASSERT_EQ(_scheduler.Scheduled().size(), 2u);
    EXPECT_TRUE(pending->Notification()->Scheduled);
    // The highest id in use is 730001, so the next one is 730002.
    EXPECT_EQ(pending->Notification()->Id, 730002) << "a notification without an id gets the next free one";
    EXPECT_EQ(_service.PendingNotifications().size(), 2u);

    _service.CancelNotification(730001);
    EXPECT_EQ(_service.PendingNotifications().size(), 1u);
    EXPECT_EQ(_scheduler.Scheduled().size(), 1u);
    _service.CancelAllScheduledNotifications();
    EXPECT_TRUE(_service.PendingNotifications().empty());
    EXPECT_TRUE(_scheduler.Scheduled().empty());

    // Nothing sets a delivery time here, and scheduling refuses a notification that has none.
    auto undated = _service.CreateNotification();
    EXPECT_THROW(_service.ScheduleNotification(undated), Engine::ArgumentError);
    EXPECT_THROW(PendingNotification(nullptr), Engine::ArgumentError);
}

TEST_F(NotificationServiceTest, LosingFocusStoresTheScheduledOnesAndRegainingItTracksThoseStillAhead)
{
    _service.ScheduleNotification(Notification(1, 5));
    // An hour overdue, yet still accepted by the scheduler; only the return of focus drops it from
    // the pending list.
    _service.ScheduleNotification(Notification(2, -1));
    _loop.NotifyFocus(false);
    EXPECT_NE(_preferences.GetString("notifications").find("\"Id\":1"), std::string::npos);

    _loop.NotifyFocus(true);
    ASSERT_EQ(_service.PendingNotifications().size(), 1u);
    EXPECT_EQ(_service.PendingNotifications()[0]->Notification()->Id, 1);
    EXPECT_EQ(_scheduler.Scheduled().size(), 2u) << "tracked again, not scheduled a second time";
}

TEST(GameNotificationsHostTest, RefusesUseBeforeInitializeAndASecondInitialize)
{
    Engine::MemoryPreferences preferences;
    Engine::RecordingNotificationScheduler scheduler;
    GameNotificationsHost host(preferences);
    EXPECT_THROW(host.CreateNotification(), Engine::InvalidOperationError);
    EXPECT_THROW(host.CancelNotification(1), Engine::InvalidOperationError);

    // Unreadable stored text must leave Initialize with an empty list, not make it throw.
    preferences.SetString("notifications", "not json");
    host.Initialize(std::make_unique<DesktopNotificationsPlatform>(scheduler), {});
    EXPECT_TRUE(host.PendingNotifications().empty());
    EXPECT_THROW(host.Initialize(std::make_unique<DesktopNotificationsPlatform>(scheduler), {}),
                 Engine::InvalidOperationError);
}

} // namespace
