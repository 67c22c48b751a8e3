/*
 * Schedules the stamina and return reminders from the app's comings and goings. The lifecycle
 * handler turns the loop's pause and focus notices into single background and foreground calls on
 * the service. The service keeps the session's start, from which the return reminder is counted,
 * and checks the player's setting before it schedules. A change of that setting during a session
 * is observed and takes effect at once.
 */
#include "game/platform/notifications/LocalPushNotificationService.h"

#include "engine/async/Loop.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/IStaminaService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/notifications/ILocalNotificationGateway.h"

namespace Quellmark {

LocalPushNotificationService::LocalPushNotificationService(
    ILocalNotificationGateway& gateway, const IStaminaService& stamina, const Tavrik::Services::ITimeService& time,
    const ILocalizationService& localization, Tavrik::DataExtensions::ObservableField<bool>& notificationEnabled)
    : _gateway(gateway)
    , _stamina(stamina)
    , _time(time)
    , _localization(localization)
    , _notificationEnabled(notificationEnabled)
{
    // The field keeps a callback to this object, so the destructor has to take it out with the
    // same pair of object and method.
    _notificationEnabled.Observe({this, &LocalPushNotificationService::OnNotificationEnabledChanged});
}

LocalPushNotificationService::~LocalPushNotificationService()
{
    _notificationEnabled.StopObserving({this, &LocalPushNotificationService::OnNotificationEnabledChanged});
}

void LocalPushNotificationService::RequestPermissionIfNeeded()
{
    _gateway.RequestAuthorizationIfNeeded();
}

void LocalPushNotificationService::StartSession()
{
    if (!_notificationEnabled.Value())
        return;
    _gateway.RequestAuthorizationIfNeeded();
    // The start must be recorded before the reminder is scheduled, which does nothing without one.
    _sessionStartedUtc = _time.DateTimeUtcNow();
    ScheduleReturnReminder();
}

void LocalPushNotificationService::HandleAppBackgrounded()
{
    // The return reminder stays as the session start scheduled it.
    if (_notificationEnabled.Value())
        ScheduleStaminaFullReminder();
}

void LocalPushNotificationService::HandleAppForegrounded()
{
    // Both go before StartSession looks at the setting, so they are removed even when reminders
    // are switched off.
    Remove(StaminaFullNotificationId);
    Remove(ReturnReminderNotificationId);
    StartSession();
}

// Forgets the session's start but leaves scheduled reminders on the device, where they are meant
// to arrive after the player has gone.
void LocalPushNotificationService::Cleanup()
{
    _sessionStartedUtc.reset();
}

void LocalPushNotificationService::OnNotificationEnabledChanged(const bool&, const bool& enabled)
{
    if (!enabled)
    {
        Remove(StaminaFullNotificationId);
        Remove(ReturnReminderNotificationId);
        return;
    }
    _gateway.RequestAuthorizationIfNeeded();
    // A session that began with the setting off has no start: its reminder waits for the next return.
    ScheduleReturnReminder();
}

void LocalPushNotificationService::ScheduleReturnReminder()
{
    if (!_sessionStartedUtc)
        return;
    _gateway.Cancel(ReturnReminderNotificationId);
    // The wait runs from the session's start, not from this call: with a session begun at 09:00
    // and the setting turned on at 15:00, the reminder is due at 09:00 the next day.
    _gateway.Schedule(ReturnReminderNotificationId, _localization.Get(LocalizationKeys::PushReturnReminderTitle),
                      _localization.Get(LocalizationKeys::PushReturnReminderBody),
                      _sessionStartedUtc->AddHours(ReturnReminderDelayHours));
}

void LocalPushNotificationService::ScheduleStaminaFullReminder()
{
    // The old reminder goes first, because stamina spent or gained since then moves the time of
    // full recovery, or leaves none to announce.
    _gateway.Cancel(StaminaFullNotificationId);
    const auto fullAt = _stamina.GetFullRecoveryTimeUtc();
    if (!fullAt || *fullAt <= _time.DateTimeUtcNow())
        return;
    _gateway.Schedule(StaminaFullNotificationId, _localization.Get(LocalizationKeys::PushStaminaFullTitle),
                      _localization.Get(LocalizationKeys::PushStaminaFullBody), *fullAt);
}

// Cancel reaches a reminder still waiting and Dismiss one already shown. Which of the two applies
// is not tracked here, so both are called.
void LocalPushNotificationService::Remove(std::int32_t notificationId)
{
    _gateway.Cancel(notificationId);
    _gateway.Dismiss(notificationId);
}

LocalPushNotificationLifecycleHandler::LocalPushNotificationLifecycleHandler(Engine::Loop& loop)
    : _loop(loop)
{
    _loop.PauseChanged().Add({this, &LocalPushNotificationLifecycleHandler::OnPauseChanged});
    _loop.FocusChanged().Add({this, &LocalPushNotificationLifecycleHandler::OnFocusChanged});
}

LocalPushNotificationLifecycleHandler::~LocalPushNotificationLifecycleHandler()
{
    _loop.PauseChanged().RemoveOwner(this);
    _loop.FocusChanged().RemoveOwner(this);
    // The service is not owned, yet it is called here, so it must outlive this handler or be
    // detached first with Initialize(nullptr).
    if (_service != nullptr)
        _service->Cleanup();
}

void LocalPushNotificationLifecycleHandler::Initialize(ILocalPushNotificationService* service)
{
    _service = service;
    // The app counts as being in front at this point, so a focus notice that follows does not
    // start the session a second time.
    _isInBackground = false;
    _initialized = service != nullptr;
    if (_initialized)
        _service->StartSession();
}

void LocalPushNotificationLifecycleHandler::OnPauseChanged(bool paused)
{
    if (paused)
        EnterBackground();
    else
        EnterForeground();
}

void LocalPushNotificationLifecycleHandler::OnFocusChanged(bool focused)
{
    if (focused)
        EnterForeground();
    else
        EnterBackground();
}

void LocalPushNotificationLifecycleHandler::EnterBackground()
{
    // Losing focus and being paused often come together. The first notice sets the flag and the
    // second stops here, so the stamina reminder is scheduled once for each trip.
    if (!_initialized || _isInBackground)
        return;
    _isInBackground = true;
    _service->HandleAppBackgrounded();
}

void LocalPushNotificationLifecycleHandler::EnterForeground()
{
    // Mirrors EnterBackground: whichever of the resume and focus notices comes first ends the
    // trip, and the other finds the flag already cleared.
    if (!_initialized || !_isInBackground)
        return;
    _isInBackground = false;
    _service->HandleAppForegrounded();
}

} // namespace Quellmark
