#pragma once

#include "framework/services/MainInstaller.h"
#include "game/contracts/modes/RunMode.h"

#include <memory>

namespace Quellmark::Contracts {

// The base of a side mode whose runs are its own while its session state is bound and on (the Ark and
// Horde modes): it finds the session, claims the run from it, shows the mode's result when the session
// holds the ended run and the stage's otherwise, and on the way back takes the session's request for
// the mode's lobby and opens it. The session is looked up at each ask, since the modes are made before
// the composition binds it. A mode says how its session hands over its result and its lobby request,
// opens its lobby, and overrides whatever else its run does differently.
//
//     class ArkRunMode final : public Contracts::SessionRunMode<Contracts::IArkSessionState>
template <typename TSession>
class SessionRunMode : public RunMode
{
public:
    // Whether the mode's session is bound and on.
    static bool IsSessionActive()
    {
        auto session = Session();
        return session && session->IsActive();
    }

    bool ClaimsRun() const override { return IsSessionActive(); }

    void ShowResult(IRunResults& results, bool isCleared) override
    {
        if (auto session = Session(); session && ShowOwnResult(*session, results, isCleared))
            return;
        results.ShowStageResult(isCleared);
    }

    Engine::Task<> ReturnToLobbyAsync() override
    {
        auto session = Session();
        if (session && TakeReturnToLobby(*session))
            co_await OpenLobbyAsync();
    }

protected:
    using RunMode::RunMode;

    // The bound session; empty while none is bound.
    static std::shared_ptr<TSession> Session()
    {
        auto bound = Tavrik::Services::MainInstaller::TryResolve<TSession>();
        return bound ? *bound : nullptr;
    }

    // Shows the mode's own result when the session holds the run that ended; false leaves it to the stage's.
    virtual bool ShowOwnResult(TSession& session, IRunResults& results, bool isCleared) = 0;
    // Takes the session's request for the mode's lobby: whether the run that ended asked to go back to it.
    virtual bool TakeReturnToLobby(TSession& session) = 0;
    // Opens the mode's lobby over the main lobby; a mode whose lobby is not built yet opens none.
    virtual Engine::Task<> OpenLobbyAsync() { co_return; }
};

} // namespace Quellmark::Contracts
