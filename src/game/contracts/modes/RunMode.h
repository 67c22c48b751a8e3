#pragma once

#include "game/contracts/modes/IRunMode.h"

namespace Quellmark::Contracts {

// The base of every mode: a stage run unless a hook says otherwise. A mode names its kind, its rules
// and its wave runner once, and overrides only the steps its run takes differently.
class RunMode : public IRunMode
{
public:
    RunModeKind Kind() const final { return _kind; }
    const RunRules& Rules() const final { return _rules; }
    WaveRunnerKind WaveRunner() const final { return _waveRunner; }

    void ResetSession(IRunSession& session) override { session.ResetGameSession(false); }
    void ResetCarriedOver(IRunSession&) override {}
    void Start(IRunSession& session) override { session.StartNormalMode(false); }
    void End(IRunSession&) override {}
    void StopCombat(IRunSession&) override {}
    std::optional<float> HudBottomPanelOffsetY() const override { return std::nullopt; }
    Engine::Task<std::optional<GameOverData>> SettleOwnRunAsync(RunSettlementServices services,
                                                                bool isCleared) override;
    std::shared_ptr<IResultScreenSteps> ResultScreenSteps(const GameOverData&) const override { return nullptr; }
    Engine::Task<bool> ReturnToLobbyAsync() override { co_return false; }
    Engine::Task<> FinishPendingAsync() override { co_return; }

protected:
    // The answer of a mode that leaves its run to the stage settlement.
    static Engine::Task<std::optional<GameOverData>> LeaveToStageSettlement();

    RunMode(RunModeKind kind, RunRules rules, WaveRunnerKind waveRunner)
        : _kind(kind)
        , _rules(rules)
        , _waveRunner(waveRunner)
    {}

private:
    RunModeKind _kind;
    RunRules _rules;
    WaveRunnerKind _waveRunner;
};

} // namespace Quellmark::Contracts
