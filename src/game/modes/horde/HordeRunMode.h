#pragma once

#include "game/contracts/modes/RunMode.h"

namespace Quellmark::Modes {

// A run of a Horde stage, claimed while the Horde session is on: every unlocked unit but the copying
// one takes the field at the start, the battle skills stay still and only the passive ancient weapons
// fight, on the Horde ground and without stage boxes. The run starts with the stage's minerals, no gas
// and none of the last run's upgrades. The result is the Horde run's, and the way back
// may lead to the Horde lobby.
class HordeRunMode final : public Contracts::RunMode
{
public:
    HordeRunMode();

    static Contracts::RunRules HordeRules();
    // Whether a Horde session is bound and on.
    static bool IsHordeSessionActive();
    // The minerals a Horde run starts with.
    static std::int32_t ResolveStartMineral();

    bool ClaimsRun() const override;
    void ResetSession(Contracts::IRunSession& session) override;
    void Start(Contracts::IRunSession& session) override;
    void End(Contracts::IRunSession& session) override;
    void ShowResult(Contracts::IRunResults& results, bool isCleared) override;
    Engine::Task<> ReturnToLobbyAsync() override;

private:
    static Engine::Task<> TryReturnToHordeLobbyAsync();
};

} // namespace Quellmark::Modes
