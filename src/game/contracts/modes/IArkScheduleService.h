#pragma once

#include "engine/core/DateTime.h"
#include "framework/services/TypeKey.h"

#include <optional>

namespace Quellmark::Server {
struct ArkSeasonData;
}

namespace Quellmark::Contracts {

// The Ark season's start and end as the server gave them, whether it runs now and how long until it
// starts or ends. Without the server's dates it counts on the weekly window, Friday to Sunday in UTC.
class IArkScheduleService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkScheduleService> Declared{"Quellmark.Contracts",
                                                                                     "IArkScheduleService"};

    virtual ~IArkScheduleService() = default;

    // Both the start and the end are known.
    virtual bool HasSchedule() const = 0;
    // The season runs now, both ends included.
    virtual bool IsActive() const = 0;
    // Kept for the developer tools only; the rules never read them.
    virtual std::optional<bool> DevActiveOverride() const = 0;
    virtual void SetDevActiveOverride(std::optional<bool> value) = 0;
    virtual std::optional<Engine::DateTime> SeasonStartUtc() const = 0;
    virtual std::optional<Engine::DateTime> SeasonEndUtc() const = 0;
    virtual std::optional<Engine::DateTime> DevSeasonStartOverrideUtc() const = 0;
    virtual void SetDevSeasonStartOverrideUtc(std::optional<Engine::DateTime> value) = 0;
    virtual Engine::TimeSpan GetTimeUntilStart() const = 0;
    virtual Engine::TimeSpan GetTimeRemaining() const = 0;
    // Whether the season that started then is over: by the server's end when it is the server's
    // season, else three days after its start.
    virtual bool HasSeasonEnded(Engine::DateTime seasonStartUtc) const = 0;
    // Today is a Friday, Saturday or Sunday in UTC.
    virtual bool IsWithinWeeklyWindow() const = 0;
    // No season data forgets both dates.
    virtual void SetSchedule(const Server::ArkSeasonData* seasonData) = 0;
    virtual void ClearSchedule() = 0;
};

} // namespace Quellmark::Contracts
