#pragma once

#include "game/contracts/modes/IArkSessionState.h"

namespace Quellmark::Contracts {
class IHordeSessionState;
}

namespace Quellmark::Modes {

// The Ark session as the growth blockers see it: active in an Ark run and in a Horde run, so that the
// relics and the skill research give nothing in either. Everything else is the Ark session's.
class HordeGrowthBlockGate final : public Contracts::IArkSessionState
{
public:
    HordeGrowthBlockGate(Contracts::IArkSessionState* ark, const Contracts::IHordeSessionState* horde);

    bool IsActive() const override;
    std::int32_t CurrentStage() const override { return _ark.CurrentStage(); }
    void Begin(std::int32_t stageId) override { _ark.Begin(stageId); }
    void End() override { _ark.End(); }
    std::optional<std::int32_t> TryConsumeEndedStage() override { return _ark.TryConsumeEndedStage(); }
    const Contracts::ArkRunDiagnostics& RunDiagnostics() const override { return _ark.RunDiagnostics(); }
    void SetRunDiagnostics(Contracts::ArkRunDiagnostics diagnostics) override;
    bool TryConsumeReturnToArkLobby() override { return _ark.TryConsumeReturnToArkLobby(); }

private:
    Contracts::IArkSessionState& _ark;
    const Contracts::IHordeSessionState& _horde;
};

} // namespace Quellmark::Modes
