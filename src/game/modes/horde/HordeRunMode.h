#pragma once

#include "game/contracts/modes/IHordeSessionState.h"
#include "game/contracts/modes/SessionRunMode.h"

namespace Quellmark::Modes {

// A run of a Horde stage, claimed while the Horde session is on: every unlocked unit but the copying
// one takes the field at the start, the battle skills stay still and only the passive ancient weapons
// fight, on the Horde ground and without stage boxes. The run starts with the stage's minerals, no gas
// and none of the last run's upgrades, under the Horde HUD. The result is the Horde run's, and the way
// back may lead to the Horde lobby.
class HordeRunMode final : public Contracts::SessionRunMode<Contracts::IHordeSessionState>
{
public:
    HordeRunMode();

    static Contracts::RunRules HordeRules();
    // The minerals a Horde run starts with.
    static std::int32_t ResolveStartMineral();

    void ResetSession(Contracts::IRunSession& session) override;
    // The Horde's upgrades start over on every run, whatever mode plays it.
    void ResetCarriedOver(Contracts::IRunSession& session) override;
    void Start(Contracts::IRunSession& session) override;
    void End(Contracts::IRunSession& session) override;
    // The score in the title line of a Horde result.
    std::shared_ptr<Contracts::IResultScreenSteps>
    ResultScreenSteps(const Contracts::GameOverData& result) const override;
    // A season claim that a killed game left pending is paid at the next start, without the Horde lobby.
    Engine::Task<> FinishPendingAsync() override;

protected:
    // The Horde result is cleared by its own record, not by how the battle ended.
    Engine::Task<std::optional<Contracts::GameOverData>>
    SettleSessionRunAsync(std::shared_ptr<Contracts::IHordeSessionState> horde,
                          Contracts::RunSettlementServices services, bool isCleared) override;
    bool TakeReturnToLobby(Contracts::IHordeSessionState& horde) override;
    // The way back's step that reopens the Horde lobby.
    Engine::Task<bool> OpenLobbyAsync() override { return TryReturnToHordeLobbyAsync(); }

private:
    static Engine::Task<bool> TryReturnToHordeLobbyAsync();
};

} // namespace Quellmark::Modes
