/*
 * Keeps the modes in registration order and picks the one that plays a run. BeginRun stores the
 * pick and Current returns it until EndRun clears it; with none stored, Current asks the modes
 * afresh, so its answer can change between calls.
 */
#include "game/contracts/modes/RunModeRegistry.h"

#include "engine/async/Combinators.h"
#include "engine/core/Error.h"
#include "framework/services/MainInstaller.h"

namespace Quellmark::Contracts {

void RunModeRegistry::Register(std::shared_ptr<IRunMode> mode)
{
    if (!mode)
        throw Engine::ArgumentNullError("mode");
    _modes.push_back(std::move(mode));
}

IRunMode& RunModeRegistry::Claiming() const
{
    if (_modes.empty())
        throw Engine::InvalidOperationError("No run mode is registered.");
    for (const auto& mode : _modes)
        if (mode->ClaimsRun())
            return *mode;
    // Reached when no mode claims: with Ark, Horde and Normal registered in that order and both
    // sessions off, Normal plays.
    return *_modes.back();
}

IRunMode& RunModeRegistry::BeginRun()
{
    // The raw pointer stays valid because _modes shares ownership and no method here removes a
    // mode.
    _kept = &Claiming();
    return *_kept;
}

void RunModeRegistry::EndRun()
{
    _kept = nullptr;
}

void RunModeRegistry::EndSessions(IRunSession& session)
{
    for (const auto& mode : _modes)
        mode->End(session);
}

void RunModeRegistry::ResetCarriedOver(IRunSession& session)
{
    for (const auto& mode : _modes)
        mode->ResetCarriedOver(session);
}

void RunModeRegistry::StopCombat(IRunSession& session)
{
    for (const auto& mode : _modes)
        mode->StopCombat(session);
}

std::shared_ptr<IResultScreenSteps> RunModeRegistry::ResultScreenSteps(const GameOverData& result) const
{
    for (const auto& mode : _modes)
        if (auto steps = mode->ResultScreenSteps(result))
            return steps;
    return nullptr;
}

// Started together, so that one mode's slow answer holds back no other's.
Engine::Task<> RunModeRegistry::FinishPendingAsync()
{
    std::vector<Engine::Task<>> pending;
    pending.reserve(_modes.size());
    for (const auto& mode : _modes)
        pending.push_back(mode->FinishPendingAsync());
    // The vector lives in the coroutine's frame, so the tasks outlast the suspension.
    co_await Engine::WhenAll(pending);
}

IRunMode& RunModeRegistry::Current() const
{
    return _kept ? *_kept : Claiming();
}

IRunMode* RunModeRegistry::Find(RunModeKind kind) const
{
    for (const auto& mode : _modes)
        if (mode->Kind() == kind)
            return mode.get();
    return nullptr;
}

const RunRules& CurrentRunRules()
{
    // Static, so that the returned reference outlives the call.
    static const RunRules stageRun;
    auto modes = Tavrik::Services::MainInstaller::TryResolve<IRunModes>();
    // Only an absent or null binding falls back; a bound registry without modes throws from
    // Current.
    return modes && *modes ? (*modes)->Current().Rules() : stageRun;
}

} // namespace Quellmark::Contracts
