/*
 * Runs the reminder services against a fixed clock and a recording scheduler, and checks which
 * notifications are scheduled, when they are due and which were dismissed. Calls pass from the
 * service through the gateway to the scheduler; app notices enter through the loop and a lifecycle
 * handler. The stamina and return reminders follow the notification setting, while the season
 * reminders share the gateway but not the setting. Due times are offsets from the fixture's start
 * time, so a test moves the clock only when the present moment matters.
 */
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/notifications/LocalPushNotificationService.h"

#include "FakeLocalization.h"
#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/device/NotificationScheduler.h"
#include "engine/device/Preferences.h"
#include "game/contracts/IStaminaService.h"
#include "game/data/support/FixedClock.h"
#include "game/platform/notifications/EventReminders.h"
#include "game/platform/notifications/LocalNotificationGateway.h"
#include "game/platform/notifications/NotificationService.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace Quellmark;
using Engine::DateTime;

constexpr std::int32_t StaminaFull = LocalPushNotificationService::StaminaFullNotificationId;
constexpr std::int32_t ReturnReminder = LocalPushNotificationService::ReturnReminderNotificationId;

class FakeStamina final : public IStaminaService
{
public:
    // Time at which stamina will be full; empty means there is nothing to wait for.
    std::optional<DateTime> FullAt;
    std::optional<DateTime> GetFullRecoveryTimeUtc() const override { return FullAt; }
    bool TrySpendForBattle() override { return false; }
    bool TryAdRecharge() override { return false; }
    bool TryDiamondRecharge() override { return false; }
    Engine::Task<bool> TryPurchaseStaminaPackageAsync() override { co_return false; }
    std::string GetStaminaPackageLocalizedPrice() const override { return {}; }
};

class LocalPushNotificationTest : public ::testing::Test
{
protected:
    LocalPushNotificationTest()
    {
        _texts.Texts = {{LocalizationKeys::PushStaminaFullTitle, "Stamina is full"},
                        {LocalizationKeys::PushStaminaFullBody, "Come and fight"},
                        {LocalizationKeys::PushReturnReminderTitle, "We miss you"},
                        {LocalizationKeys::PushReturnReminderBody, "The bunker waits"}};
    }

    // Returns a copy, or nothing if the id isn't scheduled, so a test can check both presence and
    // content.
    std::optional<Engine::ScheduledNotification> Find(std::int32_t id) const
    {
        for (const auto& notification : _scheduler.Scheduled())
            if (notification.Id == id)
                return notification;
        return std::nullopt;
    }

    // Counts removals of notifications already shown, which the scheduler records apart from the
    // scheduled list.
    int DismissalsOf(std::int32_t id) const
    {
        const auto& dismissed = _scheduler.Dismissed();
        return static_cast<int>(std::count(dismissed.begin(), dismissed.end(), id));
    }

    // The members below are built in this order and destroyed in reverse. The gateway refers to
    // the notifications and the scheduler, and the service to the gateway, so each must come after
    // what it uses.
    const DateTime _start = DateTime::FromParts(2026, 12, 28, 10, 0, 0, 0, Engine::DateTimeKind::Utc);
    Testing::FixedClock _clock{_start};
    Testing::FakeLocalization _texts;
    FakeStamina _stamina;
    Tavrik::DataExtensions::ObservableField<bool> _enabled{true};
    Engine::RecordingNotificationScheduler _scheduler;
    Engine::Loop _loop{std::make_unique<Engine::VirtualClock>()};
    Engine::MemoryPreferences _preferences;
    // The reminders are expected to carry this channel's id.
    const GameNotificationChannel _channels[1] = {{"tessik_reminders", "Reminders", "Stamina and returns"}};
    MobileNotificationService _notifications{_loop, _preferences,
                                             std::make_unique<DesktopNotificationsPlatform>(_scheduler), _channels};
    TavrikLocalNotificationGateway _gateway{_notifications, _scheduler,
                                            std::string(LocalPushNotificationService::ChannelId)};
    LocalPushNotificationService _service{_gateway, _stamina, _clock, _texts, _enabled};
};

// Starting the session twice and asking for permission again still gives one request and one
// scheduled reminder.
TEST_F(LocalPushNotificationTest, ASessionAsksOnceAndSchedulesTheReturnReminderADayAhead)
{
    _service.StartSession();
    _service.StartSession();
    _service.RequestPermissionIfNeeded();

    EXPECT_EQ(_scheduler.AuthorizationRequests(), 1);
    const auto reminder = Find(ReturnReminder);
    ASSERT_TRUE(reminder);
    EXPECT_EQ(reminder->Title, "We miss you");
    EXPECT_EQ(reminder->Body, "The bunker waits");
    EXPECT_EQ(reminder->Channel, "tessik_reminders");
    EXPECT_EQ(reminder->DeliveryTimeUtc, _start.AddHours(24));
    EXPECT_EQ(_scheduler.Scheduled().size(), 1u);
}

TEST_F(LocalPushNotificationTest, LeavingBelowFullStaminaSchedulesTheStaminaReminderAndComingBackCancelsIt)
{
    LocalPushNotificationLifecycleHandler handler(_loop);
    handler.Initialize(&_service);
    _stamina.FullAt = _start.AddMinutes(50);

    // Both notices of one trip away arrive; the reminder is scheduled once.
    _loop.NotifyFocus(false);
    // Lost focus and pause both report the same departure, just as pause end and regained focus
    // below report one return.
    _loop.NotifyPause(true);
    const auto staminaFull = Find(StaminaFull);
    ASSERT_TRUE(staminaFull);
    EXPECT_EQ(staminaFull->Title, "Stamina is full");
    EXPECT_EQ(staminaFull->DeliveryTimeUtc, _start.AddMinutes(50));

    _clock.Advance(Engine::TimeSpan::FromSeconds(40));
    _loop.NotifyPause(false);
    _loop.NotifyFocus(true);
    EXPECT_FALSE(Find(StaminaFull));
    // One dismissal each shows that the second notice of the return did nothing more.
    EXPECT_EQ(DismissalsOf(StaminaFull), 1);
    EXPECT_EQ(DismissalsOf(ReturnReminder), 1);
    const auto reminder = Find(ReturnReminder);
    ASSERT_TRUE(reminder);
    // Coming back restarts the day: the return at 10:00:40 puts the reminder at 10:00:40 on the
    // next day.
    EXPECT_EQ(reminder->DeliveryTimeUtc, _start.AddSeconds(40).AddHours(24));
}

TEST_F(LocalPushNotificationTest, NoStaminaReminderWhenStaminaIsFullOrItsTimeHasPassed)
{
    // Two cases without a reminder: no recovery time at all, and one equal to the clock's present
    // time, which already counts as passed.
    for (const std::optional<DateTime> fullAt : {std::optional<DateTime>(), std::optional<DateTime>(_start)})
    {
        _stamina.FullAt = fullAt;
        _service.HandleAppBackgrounded();
        EXPECT_FALSE(Find(StaminaFull));
    }
}

TEST_F(LocalPushNotificationTest, TheSettingRemovesTheGamesRemindersAndRestoresTheSessionsReminder)
{
    _service.StartSession();
    _stamina.FullAt = _start.AddHours(2);
    _service.HandleAppBackgrounded();
    // Goes through the gateway directly with an id that isn't one of the service's own, so turning
    // the setting off must leave it.
    _gateway.Schedule(730004, "Season", "Ends tomorrow", _start.AddDays(2));

    // Three hours in, a reminder counted from now would be due 27 hours after the start; the check
    // at the end expects 24.
    _clock.Advance(Engine::TimeSpan::FromHours(3));
    _enabled.SetValue(false);
    EXPECT_FALSE(Find(StaminaFull));
    EXPECT_FALSE(Find(ReturnReminder));
    EXPECT_GE(DismissalsOf(ReturnReminder), 1);
    EXPECT_TRUE(Find(730004)) << "the ranking's reminders do not follow the setting";

    _enabled.SetValue(true);
    const auto reminder = Find(ReturnReminder);
    ASSERT_TRUE(reminder);
    EXPECT_EQ(reminder->DeliveryTimeUtc, _start.AddHours(24)) << "from the session start, not from now";
}

// With the setting off, starting a session neither schedules nor asks for permission. Turning it
// on asks for permission, but the return reminder waits until the app next comes to the
// foreground.
TEST_F(LocalPushNotificationTest, ASessionStartedWithTheSettingOffHasNoReminderUntilTheNextReturn)
{
    _enabled.SetValue(false);
    _service.StartSession();
    _stamina.FullAt = _start.AddHours(1);
    _service.HandleAppBackgrounded();
    EXPECT_TRUE(_scheduler.Scheduled().empty());
    EXPECT_EQ(_scheduler.AuthorizationRequests(), 0);

    _enabled.SetValue(true);
    EXPECT_TRUE(_scheduler.Scheduled().empty());
    EXPECT_EQ(_scheduler.AuthorizationRequests(), 1);

    _service.HandleAppForegrounded();
    EXPECT_TRUE(Find(ReturnReminder));
}

TEST_F(LocalPushNotificationTest, AHandlerWithoutAServiceIgnoresTheNoticesAndCleanupForgetsTheSession)
{
    {
        LocalPushNotificationLifecycleHandler idle(_loop);
        idle.Initialize(nullptr);
        // With a service attached, this trip away and back would schedule a return reminder, so
        // the empty list shows that nothing was reached.
        _loop.NotifyPause(true);
        _loop.NotifyPause(false);
    }
    EXPECT_TRUE(_scheduler.Scheduled().empty());

    {
        LocalPushNotificationLifecycleHandler handler(_loop);
        handler.Initialize(&_service);
    }
    // The handler is gone: the session is forgotten, so enabling schedules nothing.
    _scheduler.Cancel(ReturnReminder);
    _enabled.SetValue(true);
    EXPECT_FALSE(Find(ReturnReminder));
}

TEST_F(LocalPushNotificationTest, ASeasonEndingInThreeDaysGetsOnlyItsLastDayReminderWhichTheSettingLeaves)
{
    // Adds to the fixture's texts; assigning a list would clear them first.
    _texts.Texts.insert({{LocalizationKeys::RankingSeasonDeadline7dTitle, "A week left"},
                         {LocalizationKeys::RankingSeasonDeadline7dBody, "Climb"},
                         {LocalizationKeys::RankingSeasonDeadline1dTitle, "Last day"},
                         {LocalizationKeys::RankingSeasonDeadline1dBody, "Hurry"}});
    RankingSeasonReminders reminders(_gateway, _texts, _clock);
    constexpr std::int32_t WeekLeft = RankingSeasonReminders::SeasonDeadline7dNotificationId;
    constexpr std::int32_t DayLeft = RankingSeasonReminders::SeasonDeadline1dNotificationId;

    // The season ends in ten days, so the week mark is three days ahead and the last-day mark
    // nine.
    reminders.Schedule(_start.AddDays(10));
    ASSERT_TRUE(Find(WeekLeft));
    EXPECT_EQ(Find(WeekLeft)->DeliveryTimeUtc, _start.AddDays(3));
    EXPECT_EQ(Find(DayLeft)->Title, "Last day");

    // The next season load replaces both; only the time still ahead is set.
    reminders.Schedule(_start.AddDays(3));
    // With three days to go, the week mark lies four days in the past. It isn't set again, and the
    // one from the earlier load is gone too.
    EXPECT_FALSE(Find(WeekLeft));
    ASSERT_TRUE(Find(DayLeft));
    EXPECT_EQ(Find(DayLeft)->DeliveryTimeUtc, _start.AddDays(2));

    _enabled.SetValue(false);
    EXPECT_TRUE(Find(DayLeft)) << "the game's own setting reaches only its own reminders";
    // With twelve hours left, the last-day mark has passed as well, so scheduling only removes the
    // old reminder.
    reminders.Schedule(_start.AddHours(12));
    EXPECT_FALSE(Find(DayLeft));
}

TEST_F(LocalPushNotificationTest, TheTicketReminderNeedsARunningEventATicketAndADayLeft)
{
    _texts.Texts.insert({{LocalizationKeys::LuckyMinionTicketName, "Lucky Ticket"},
                         {LocalizationKeys::PushLuckyMinionTicketExpireTitle, "{0} expiring soon!"},
                         {LocalizationKeys::PushLuckyMinionTicketExpireBody, "Spend every {0}"}});
    LuckyMinionTicketReminder reminder(_gateway, _texts, _clock);
    constexpr std::int32_t Tickets = LuckyMinionTicketReminder::TicketExpireNotificationId;

    // An event ending in three days gives a reminder two days ahead, one day before the end. The
    // ticket's name fills {0} in both title and body.
    reminder.Schedule(true, 2, _start.AddDays(3));
    ASSERT_TRUE(Find(Tickets));
    EXPECT_EQ(Find(Tickets)->Title, "Lucky Ticket expiring soon!");
    EXPECT_EQ(Find(Tickets)->Body, "Spend every Lucky Ticket");
    EXPECT_EQ(Find(Tickets)->DeliveryTimeUtc, _start.AddDays(2));

    struct Case
    {
        bool Active;
        std::int32_t Tickets;
        DateTime EventEnd;
    };
    // Each case breaks one condition: the event isn't running, no ticket is left, or the end is 20
    // hours away, which puts the reminder four hours in the past.
    for (const Case c :
         {Case{false, 2, _start.AddDays(3)}, Case{true, 0, _start.AddDays(3)}, Case{true, 2, _start.AddHours(20)}})
    {
        // Sets a valid reminder first, so the check proves that the next call removes it and
        // doesn't merely fail to add one.
        reminder.Schedule(true, 1, _start.AddDays(3));
        reminder.Schedule(c.Active, c.Tickets, c.EventEnd);
        EXPECT_FALSE(Find(Tickets)) << c.Active << " " << c.Tickets;
    }
}

} // namespace
