/*
 * Schedules, cancels and reloads notifications and compares the list that is left. The desktop
 * scheduler keeps its list in notifications.json in the data folder, where a second scheduler
 * picks it up. The recording scheduler needs no folder and also notes dismissals and authorization
 * requests.
 */
#include "engine/device/DataFolder.h"
#include "engine/device/NotificationScheduler.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using Engine::ScheduledNotification;

TEST(NotificationScheduler, KeepsOneNotificationPerIdAcrossRestarts)
{
    Testing::TempFolder temp;
    // All seven parts of the time differ, so one lost or swapped on its way through the file would
    // show in the comparison.
    const ScheduledNotification stamina{730001, "Stamina", "Full again", "tessik_reminders",
                                        Engine::DateTime::FromParts(2027, 1, 2, 3, 4, 5, 6, Engine::DateTimeKind::Utc)};
    const ScheduledNotification comeBack{
        730002, "Come back", "Play", "tessik_reminders",
        Engine::DateTime::FromParts(2027, 1, 3, 3, 4, 5, 0, Engine::DateTimeKind::Utc)};
    {
        // The block ends the first scheduler and its folder, so the second pair knows only what
        // was stored on disk.
        Engine::DataFolder folder(temp.Path());
        Engine::DesktopNotificationScheduler scheduler(folder);
        scheduler.Schedule(stamina);
        // Shares its id with comeBack, which is scheduled next and must replace it, texts and time
        // alike.
        scheduler.Schedule({730002, "old", "old", "tessik_reminders", Engine::DateTime(1)});
        scheduler.Schedule(comeBack);
        scheduler.Schedule({730005, "Tickets", "Expire", "tessik_reminders", Engine::DateTime(2)});
        scheduler.Cancel(730005);
        scheduler.Cancel(123); // not scheduled: nothing happens
    }
    Engine::DataFolder folder(temp.Path());
    Engine::DesktopNotificationScheduler scheduler(folder);
    EXPECT_EQ(scheduler.Scheduled(), (std::vector{stamina, comeBack}));
}

TEST(NotificationScheduler, ADamagedScheduleIsSetAside)
{
    Testing::TempFolder temp;
    Engine::DataFolder folder(temp.Path());
    // Valid JSON, but the id is a text and the other fields are absent, so it is the form that
    // gets refused.
    folder.WriteAtomically("notifications.json", R"([{"id": "730001"}])");
    Engine::DesktopNotificationScheduler scheduler(folder);
    EXPECT_TRUE(scheduler.Scheduled().empty());
    EXPECT_FALSE(folder.Exists("notifications.json"));
}

TEST(NotificationScheduler, TheRecordingFormRecordsWhatTheDesktopCannotShow)
{
    Engine::RecordingNotificationScheduler scheduler;
    scheduler.RequestAuthorization();
    scheduler.Schedule({730001, "a", "b", "c", Engine::DateTime(5)});
    scheduler.Dismiss(730001);
    scheduler.Cancel(730001);
    EXPECT_EQ(scheduler.AuthorizationRequests(), 1);
    // Dismiss and Cancel got the same id, yet it is listed once: cancelling does not count as
    // dismissing.
    EXPECT_EQ(scheduler.Dismissed(), std::vector<std::int32_t>{730001});
    EXPECT_TRUE(scheduler.Scheduled().empty());
}

} // namespace
