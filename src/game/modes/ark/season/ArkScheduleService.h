#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/modes/IArkScheduleService.h"

#include <string_view>

namespace Quellmark::Modes {

// The Ark season's dates as the last entry answered them. Without them the mode counts on its weekly
// window, Friday to Sunday in UTC, and a season on its three days from the start.
class ArkScheduleService final : public Contracts::IArkScheduleService
{
public:
    static constexpr double DefaultSeasonLengthDays = 3;

    explicit ArkScheduleService(const Tavrik::Services::ITimeService* timeService);

    // An ISO 8601 text as a UTC time: with "Z" or an offset its instant, without either the device's
    // local time; none for an empty or unreadable text.
    static std::optional<Engine::DateTime> ParseIsoUtc(std::string_view text);

    bool HasSchedule() const override;
    bool IsActive() const override;
    std::optional<bool> DevActiveOverride() const override { return _devActiveOverride; }
    void SetDevActiveOverride(std::optional<bool> value) override { _devActiveOverride = value; }
    std::optional<Engine::DateTime> SeasonStartUtc() const override { return _start; }
    std::optional<Engine::DateTime> SeasonEndUtc() const override { return _end; }
    std::optional<Engine::DateTime> DevSeasonStartOverrideUtc() const override { return _devStartOverride; }
    void SetDevSeasonStartOverrideUtc(std::optional<Engine::DateTime> value) override { _devStartOverride = value; }
    Engine::TimeSpan GetTimeUntilStart() const override;
    Engine::TimeSpan GetTimeRemaining() const override;
    bool HasSeasonEnded(Engine::DateTime seasonStartUtc) const override;
    bool IsWithinWeeklyWindow() const override;
    void SetSchedule(const Server::ArkSeasonData* seasonData) override;
    void ClearSchedule() override;

private:
    Engine::DateTime Now() const;

    const Tavrik::Services::ITimeService& _time;
    std::optional<Engine::DateTime> _start;
    std::optional<Engine::DateTime> _end;
    std::optional<bool> _devActiveOverride;
    std::optional<Engine::DateTime> _devStartOverride;
};

} // namespace Quellmark::Modes
