#pragma once

#include "framework/services/MainInstaller.h"
#include "game/contracts/flow/GameOverData.h"
#include "game/contracts/modes/RunMode.h"

#include <memory>

namespace Quellmark::Contracts {

// The base of a side mode whose runs are its own while its session state is bound and on (the Ark and
// Horde modes): it finds the session, claims the run from it, settles the ended run that the session
// holds and leaves any other to the stage settlement, and on the way back takes the session's request
// for the mode's lobby and opens it. The session is looked up at each ask, since the modes are made
// before the composition binds it. A mode says how it settles the run its session ended, how its session
// hands over its lobby request, opens its lobby, and overrides whatever else its run does differently.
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

    Engine::Task<std::optional<GameOverData>> SettleOwnRunAsync(RunSettlementServices services, bool isCleared) override
    {
        if (auto session = Session())
            return SettleSessionRunAsync(std::move(session), std::move(services), isCleared);
        return LeaveToStageSettlement();
    }

    Engine::Task<bool> ReturnToLobbyAsync() override
    {
        auto session = Session();
        if (session && TakeReturnToLobby(*session))
            co_return co_await OpenLobbyAsync();
        co_return false;
    }

protected:
    using RunMode::RunMode;

    // The bound session; empty while none is bound.
    static std::shared_ptr<TSession> Session()
    {
        auto bound = Tavrik::Services::MainInstaller::TryResolve<TSession>();
        return bound ? *bound : nullptr;
    }

    // Settles the run that the session ended, taken at once; none when the session holds no ended run,
    // which leaves it to the stage settlement.
    virtual Engine::Task<std::optional<GameOverData>>
    SettleSessionRunAsync(std::shared_ptr<TSession> session, RunSettlementServices services, bool isCleared) = 0;
    // Takes the session's request for the mode's lobby: whether the run that ended asked to go back to it.
    virtual bool TakeReturnToLobby(TSession& session) = 0;
    // Opens the mode's lobby over the main lobby and tells whether it opened; a mode whose lobby is not
    // built yet opens none. A failure is the mode's to log: the way back goes on to the lobby.
    virtual Engine::Task<bool> OpenLobbyAsync() { co_return false; }
};

} // namespace Quellmark::Contracts
