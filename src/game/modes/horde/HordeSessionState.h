#pragma once

#include "game/contracts/modes/IHordeSessionState.h"

namespace Quellmark::Modes {

// The Horde run in progress: its theme, difficulty and stage row, its counters, the finished run until
// the game-over flow takes it, and whether the way back leads to the Horde lobby. Never saved.
class HordeSessionState final : public Contracts::IHordeSessionState
{
public:
    bool IsActive() const override { return _isActive; }
    std::int32_t ThemeId() const override { return _themeId; }
    std::int32_t Difficulty() const override { return _difficulty; }
    std::int32_t StageConfigId() const override { return _stageConfigId; }
    Contracts::HordeRunCounters& Counters() override { return _counters; }
    void Begin(std::int32_t themeId, std::int32_t difficulty, std::int32_t stageConfigId) override;
    void End(bool isCleared) override;
    std::optional<Contracts::HordeRunSnapshot> TryConsumeEndedRun() override;
    void MarkReturnToHordeLobby() override { _returnToHordeLobby = true; }
    bool TryConsumeReturnToHordeLobby() override;

private:
    bool _isActive = false;
    std::int32_t _themeId = 0;
    std::int32_t _difficulty = 0;
    std::int32_t _stageConfigId = 0;
    Contracts::HordeRunCounters _counters;
    std::optional<Contracts::HordeRunSnapshot> _endedRun;
    bool _returnToHordeLobby = false;
};

} // namespace Quellmark::Modes
