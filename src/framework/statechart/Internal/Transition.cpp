/*
 * Collects a transition's actions, conditions and target at declaration, and runs them when a
 * state takes or tests it. Null arguments are refused up front, so the loops call without
 * checking.
 */
#include "framework/statechart/Internal/Transition.h"

#include "engine/core/Error.h"
#include "framework/statechart/Internal/StateInternal.h"

namespace Tavrik::StatechartMachine::Internal {

ITransition& Transition::OnTransition(Engine::Callback<void()> action)
{
    if (!action)
        throw Engine::ArgumentError("The transition cannot have a null OnTransition action");
    _onTransition.push_back(std::move(action));
    return *this;
}

void Transition::Target(const std::shared_ptr<IState>& state)
{
    if (!state)
        throw Engine::ArgumentError("The transition cannot have a null target state");
    // IState is a virtual base of StateInternal, so only dynamic_cast can go down to it; it also
    // rejects foreign implementations.
    auto* target = dynamic_cast<StateInternal*>(state.get());
    if (!target)
        throw Engine::InvalidOperationError("Unable to cast the target to a state made by a state factory");
    // Takes no ownership: the factory's list keeps the target alive. A later call replaces the
    // target.
    _targetState = target;
}

ITransition& Transition::Condition(Engine::Callback<bool()> condition)
{
    if (!condition)
        throw Engine::ArgumentError("The transition cannot have a null condition");
    _condition.push_back(std::move(condition));
    return *this;
}

bool Transition::CheckCondition() const
{
    // Conditions combine as a logical and, stopping at the first false; an empty list gives true.
    for (std::size_t i = 0; i < _condition.size(); ++i)
    {
        auto condition = _condition[i];
        if (!condition())
            return false;
    }
    return true;
}

void Transition::TriggerTransition() const
{
    for (std::size_t i = 0; i < _onTransition.size(); ++i)
    {
        // Copied so that an action adding to this list cannot invalidate the one running.
        auto action = _onTransition[i];
        action();
    }
}

} // namespace Tavrik::StatechartMachine::Internal
