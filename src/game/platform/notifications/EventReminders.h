#pragma once

#include "engine/core/DateTime.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <cstdint>

namespace Quellmark {

class ILocalNotificationGateway;

// The ranking season's two deadline reminders, a week and a day before the season ends. They do not
// follow the player's notification setting, and go out in the language current when they are set.
class RankingSeasonReminders final
{
public:
    static constexpr std::int32_t SeasonDeadline7dNotificationId = 730003;
    static constexpr std::int32_t SeasonDeadline1dNotificationId = 730004;

    RankingSeasonReminders(ILocalNotificationGateway& gateway, const ILocalizationService& localization,
                           const Tavrik::Services::ITimeService& time);

    // Replaces both reminders for a season that ends at `seasonEndUtc`; one whose time has passed is
    // not set again.
    void Schedule(Engine::DateTime seasonEndUtc);

private:
    ILocalNotificationGateway& _gateway;
    const ILocalizationService& _localization;
    const Tavrik::Services::ITimeService& _time;
};

// The Lucky Minion reminder that the event's tickets are about to go: a day before the event ends,
// while the event runs and the player holds a ticket.
class LuckyMinionTicketReminder final
{
public:
    static constexpr std::int32_t TicketExpireNotificationId = 730005;
    static constexpr int TicketExpireNoticeHours = 24;

    LuckyMinionTicketReminder(ILocalNotificationGateway& gateway, const ILocalizationService& localization,
                              const Tavrik::Services::ITimeService& time);

    // Replaces the reminder; called at the event's start, after a spin and when tickets are added.
    void Schedule(bool eventActive, std::int32_t tickets, Engine::DateTime eventEndUtc);

private:
    ILocalNotificationGateway& _gateway;
    const ILocalizationService& _localization;
    const Tavrik::Services::ITimeService& _time;
};

} // namespace Quellmark
