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
    static constexpr double ArkLobbyEntryWaitSeconds = 3.0;

    static Contracts::RunRules ArkRules();

    // The bunker at the Ark's health, no minerals or gas, wave 1.
    void ResetSession(Contracts::IRunSession& session) override;
    // The Ark HUD, the battle's cards, the modules, the deck's units on the field, the bunker's gun and aim.
    void Start(Contracts::IRunSession& session) override;
    void End(Contracts::IRunSession& session) override;
    // The bunker's gun and aim, the modules' effects, the temporary cards and the cards' effects.
    void StopCombat(Contracts::IRunSession& session) override;
    std::optional<float> HudBottomPanelOffsetY() const override;
    // The stage line, the next stage with its countdown, or the owed reward pick, of an Ark result.
    std::shared_ptr<Contracts::IResultScreenSteps>
    ResultScreenSteps(const Contracts::GameOverData& result) const override;

protected:
    Engine::Task<std::optional<Contracts::GameOverData>>
    SettleSessionRunAsync(std::shared_ptr<Contracts::IArkSessionState> ark, Contracts::RunSettlementServices services,
                          bool isCleared) override;
    bool TakeReturnToLobby(Contracts::IArkSessionState& ark) override;
    // The way back's step that reopens the Ark lobby.
    Engine::Task<bool> OpenLobbyAsync() override { return TryReturnToArkLobbyAsync(); }

private:
    static Engine::Task<bool> TryReturnToArkLobbyAsync();
};

} // namespace Quellmark::Modes
