#pragma once

#include "game/contracts/modes/IHordeSessionState.h"

namespace Testing {

// A Horde run that is on or off as the test says, with nothing else to it.
class SwitchedHorde final : public Quellmark::Contracts::IHordeSessionState
{
public:
    bool Active = false;
    bool IsActive() const override { return Active; }
    std::int32_t ThemeId() const override { return 0; }
    std::int32_t Difficulty() const override { return 0; }
    std::int32_t StageConfigId() const override { return 0; }
    Quellmark::Contracts::HordeRunCounters& Counters() override { return _counters; }
    void Begin(std::int32_t, std::int32_t, std::int32_t) override {}
    void End(bool) override {}
    std::optional<Quellmark::Contracts::HordeRunSnapshot> TryConsumeEndedRun() override { return std::nullopt; }
    void MarkReturnToHordeLobby() override {}
    bool TryConsumeReturnToHordeLobby() override { return false; }

private:
    Quellmark::Contracts::HordeRunCounters _counters;
};

} // namespace Testing
