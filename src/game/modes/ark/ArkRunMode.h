#pragma once

#include "game/contracts/modes/IArkSessionState.h"
#include "game/contracts/modes/SessionRunMode.h"

namespace Quellmark::Modes {

// A run of an Ark stage, claimed while the Ark session is on: the bunker fights with its own weapon,
// without the battle skills, the ancient weapons, the skins or the stage boxes, on the Ark ground; the
// copying unit draws its element and the sub-skills are named by their cards. The result is the Ark
// stage's, and the way back may lead to the Ark lobby.
class ArkRunMode final : public Contracts::SessionRunMode<Contracts::IArkSessionState>
{
public:
    ArkRunMode();

    // How long the way back waits for the reopened Ark lobby's season entry before the screen fades in.
    static constexpr double LobbyEntryWaitSeconds = 3.0;

    static Contracts::RunRules ArkRules();

    void ResetSession(Contracts::IRunSession& session) override;
    void Start(Contracts::IRunSession& session) override;
    void End(Contracts::IRunSession& session) override;

protected:
    Engine::Task<std::optional<Contracts::GameOverData>>
    SettleSessionRunAsync(std::shared_ptr<Contracts::IArkSessionState> ark, Contracts::RunSettlementServices services,
                          bool isCleared) override;
    bool TakeReturnToLobby(Contracts::IArkSessionState& ark) override;
    Engine::Task<bool> OpenLobbyAsync() override;
};

} // namespace Quellmark::Modes
