#pragma once

#include "game/contracts/modes/RunMode.h"

namespace Quellmark::Modes {

// A run of an Ark stage, claimed while the Ark session is on: the bunker fights with its own weapon,
// without the battle skills, the ancient weapons, the skins or the stage boxes, on the Ark ground; the
// copying unit draws its element and the sub-skills are named by their cards. The result is the Ark
// stage's, and the way back may lead to the Ark lobby.
class ArkRunMode final : public Contracts::RunMode
{
public:
    ArkRunMode();

    static Contracts::RunRules ArkRules();
    // Whether an Ark session is bound and on.
    static bool IsArkSessionActive();

    bool ClaimsRun() const override;
    void ResetSession(Contracts::IRunSession& session) override;
    void Start(Contracts::IRunSession& session) override;
    void End(Contracts::IRunSession& session) override;
    void ShowResult(Contracts::IRunResults& results, bool isCleared) override;
    Engine::Task<> ReturnToLobbyAsync() override;

private:
    static Engine::Task<> TryReturnToArkLobbyAsync();
};

} // namespace Quellmark::Modes
