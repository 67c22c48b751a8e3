/*
 * Supplies the parts of the simpler state kinds that need more than a line: the single-transition
 * rule and the selection made by a choice. The constructors only pass each kind's tag to the base,
 * and SplitState relies on the tag to cast, so tag and class must match.
 */
#include "framework/statechart/Internal/States.h"

#include "engine/core/Error.h"

namespace Tavrik::StatechartMachine::Internal {

// A second declaration throws and leaves the first transition in place.
Internal::Transition& SingleTransition::Declare(const std::string& stateName)
{
    if (_transition)
        throw Engine::InvalidOperationError("State " + stateName + " already has a transition defined");
    _transition = std::make_unique<Internal::Transition>();
    return *_transition;
}

InitialState::InitialState(std::string name, const StateFactory& factory)
    : StateInternal(std::move(name), factory, StateKind::Initial)
{}

SimpleState::SimpleState(std::string name, const StateFactory& factory)
    : StateInternal(std::move(name), factory, StateKind::Simple)
{}

TransitionState::TransitionState(std::string name, const StateFactory& factory)
    : StateInternal(std::move(name), factory, StateKind::Transition)
{}

ChoiceState::ChoiceState(std::string name, const StateFactory& factory)
    : StateInternal(std::move(name), factory, StateKind::Choice)
{}

ITransitionCondition& ChoiceState::Transition()
{
    // Each transition has its own heap object, so references returned earlier survive the growth
    // of the vector.
    _transitions.push_back(std::make_unique<Internal::Transition>());
    return *_transitions.back();
}

Internal::Transition* ChoiceState::OnTrigger(const IStatechartEvent*)
{
    Internal::Transition* fallback = nullptr;
    for (std::size_t i = 0; i < _transitions.size(); ++i)
    {
        // Transitions are tried in declaration order. For A with a false condition, plain B, C
        // with a true one and plain D, the result is C; were C false too, it would be D, which
        // replaced B as fallback. Conditions after the first match are not evaluated.
        Internal::Transition* transition = _transitions[i].get();
        if (!transition->HasCondition())
            fallback = transition;
        else if (transition->CheckCondition())
            return transition;
    }
    return fallback;
}

FinalState::FinalState(std::string name, const StateFactory& factory)
    : StateInternal(std::move(name), factory, StateKind::Final)
{}

LeaveState::LeaveState(std::string name, const StateFactory& factory)
    : StateInternal(std::move(name), factory, StateKind::Leave)
{}

} // namespace Tavrik::StatechartMachine::Internal
