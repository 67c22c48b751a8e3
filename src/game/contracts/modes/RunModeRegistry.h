#pragma once

#include "game/contracts/modes/IRunMode.h"

#include <memory>
#include <vector>

namespace Quellmark::Contracts {

// The modes in the order they are asked to claim a run. The last one registered must claim every run:
// it is the mode of a run that no other claims.
class RunModeRegistry final : public IRunModes
{
public:
    void Register(std::shared_ptr<IRunMode> mode);

    IRunMode& BeginRun() override;
    void EndRun() override;
    IRunMode& Current() const override;
    bool IsRunKept() const override { return _kept != nullptr; }
    void EndSessions(IRunSession& session) override;
    void ResetCarriedOver(IRunSession& session) override;
    void StopCombat(IRunSession& session) override;
    std::shared_ptr<IResultScreenSteps> ResultScreenSteps(const GameOverData& result) const override;
    Engine::Task<> FinishPendingAsync() override;

    // The registered mode of that kind, or none.
    IRunMode* Find(RunModeKind kind) const;

private:
    IRunMode& Claiming() const;

    std::vector<std::shared_ptr<IRunMode>> _modes;
    IRunMode* _kept = nullptr;
};

// The rules of the run in progress (between runs, of the mode that would claim one), or a stage run's
// while no modes are bound.
const RunRules& CurrentRunRules();

} // namespace Quellmark::Contracts
