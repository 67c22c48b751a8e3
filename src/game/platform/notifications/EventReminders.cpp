/*
 * Sets event reminders at fixed ids, counting back from the moment the event ends. Both classes
 * cancel what stood under their ids, work out the new delivery time and hand it to the gateway if
 * it still lies ahead. Titles and bodies are looked up at that moment, so a later change of
 * language needs another call to reach them.
 */
#include "game/platform/notifications/EventReminders.h"

#include "engine/core/Format.h"
#include "framework/services/ITimeService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/notifications/ILocalNotificationGateway.h"

namespace Quellmark {

RankingSeasonReminders::RankingSeasonReminders(ILocalNotificationGateway& gateway,
                                               const ILocalizationService& localization,
                                               const Tavrik::Services::ITimeService& time)
    : _gateway(gateway)
    , _localization(localization)
    , _time(time)
{}

void RankingSeasonReminders::Schedule(Engine::DateTime seasonEndUtc)
{
    // Both ids are cleared before the time checks, so a reminder for an earlier end date does not
    // survive when its replacement is skipped.
    _gateway.Cancel(SeasonDeadline7dNotificationId);
    _gateway.Cancel(SeasonDeadline1dNotificationId);
    const auto now = _time.DateTimeUtcNow();
    // The two times are judged separately: with five days left the week's notice is skipped and
    // the day's is still set.
    const auto weekBefore = seasonEndUtc.AddDays(-7);
    if (weekBefore > now)
        _gateway.Schedule(SeasonDeadline7dNotificationId,
                          _localization.Get(LocalizationKeys::RankingSeasonDeadline7dTitle),
                          _localization.Get(LocalizationKeys::RankingSeasonDeadline7dBody), weekBefore);
    const auto dayBefore = seasonEndUtc.AddDays(-1);
    if (dayBefore > now)
        _gateway.Schedule(SeasonDeadline1dNotificationId,
                          _localization.Get(LocalizationKeys::RankingSeasonDeadline1dTitle),
                          _localization.Get(LocalizationKeys::RankingSeasonDeadline1dBody), dayBefore);
}

LuckyMinionTicketReminder::LuckyMinionTicketReminder(ILocalNotificationGateway& gateway,
                                                     const ILocalizationService& localization,
                                                     const Tavrik::Services::ITimeService& time)
    : _gateway(gateway)
    , _localization(localization)
    , _time(time)
{}

void LuckyMinionTicketReminder::Schedule(bool eventActive, std::int32_t tickets, Engine::DateTime eventEndUtc)
{
    // Cancelling comes before the checks, so spending the last ticket or ending the event also
    // removes the reminder.
    _gateway.Cancel(TicketExpireNotificationId);
    // An event that is not running may have no end at all, a day before which is no date.
    if (!eventActive || tickets < 1)
        return;
    const auto deliverAt = eventEndUtc.AddHours(-TicketExpireNoticeHours);
    // A notice due exactly now counts as too late, so nothing is set in the event's last 24 hours.
    if (deliverAt <= _time.DateTimeUtcNow())
        return;
    const std::string ticketName = _localization.Get(LocalizationKeys::LuckyMinionTicketName);
    const Engine::FormatArg arguments[] = {ticketName};
    _gateway.Schedule(TicketExpireNotificationId,
                      _localization.Get(LocalizationKeys::PushLuckyMinionTicketExpireTitle, arguments),
                      _localization.Get(LocalizationKeys::PushLuckyMinionTicketExpireBody, arguments), deliverAt);
}

} // namespace Quellmark
