#pragma once

#include "framework/statechart/IState.h"

#include <vector>

namespace Tavrik::StatechartMachine::Internal {

class StateInternal;

// A transition of any state kind: its actions, its conditions (choice states only) and its target,
// none when it only runs its actions. The target is owned by its factory, which lives as long as the
// chart; a transition does not own it.
class Transition final : public ITransitionCondition
{
public:
    ITransition& OnTransition(Engine::Callback<void()> action) override;
    void Target(const std::shared_ptr<IState>& state) override;
    ITransition& Condition(Engine::Callback<bool()> condition) override;

    StateInternal* TargetState() const { return _targetState; }
    bool HasCondition() const { return !_condition.empty(); }
    // True when every condition holds; stops at the first that does not. A failing condition reaches the
    // caller.
    bool CheckCondition() const;
    // Runs the actions in order; a failure skips the rest and reaches the caller.
    void TriggerTransition() const;

private:
    std::vector<Engine::Callback<void()>> _onTransition;
    std::vector<Engine::Callback<bool()>> _condition;
    StateInternal* _targetState = nullptr;
};

} // namespace Tavrik::StatechartMachine::Internal
