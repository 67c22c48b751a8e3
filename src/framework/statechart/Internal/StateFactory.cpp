/*
 * Creates the states of one level and lists them in order of creation. The public makers go
 * through Make, which constructs the state against this factory and records it; Initial and Final
 * also remember theirs, since a level has at most one of each. Add takes in the states of declared
 * regions, so the root factory's list comes to cover the nested levels too.
 */
#include "framework/statechart/Internal/StateFactory.h"

#include "engine/core/Error.h"
#include "framework/statechart/Internal/SplitState.h"
#include "framework/statechart/Internal/States.h"
#include "framework/statechart/Internal/WaitStates.h"

namespace Tavrik::StatechartMachine::Internal {

StateFactory::StateFactory(std::uint32_t regionLayer, StateFactoryData data)
    : _regionLayer(regionLayer)
    , _data(std::move(data))
{}

StateFactory::~StateFactory() = default;

template <typename S>
std::shared_ptr<S> StateFactory::Make(std::string name)
{
    // The base constructor reads the layer and the chart from the factory, while split and nest
    // states keep a pointer to it, so the factory must still exist when their regions are
    // declared.
    auto state = std::make_shared<S>(std::move(name), *this);
    _states.push_back(state);
    return state;
}

std::shared_ptr<IInitialState> StateFactory::Initial(std::string name)
{
    // Checked before Make, so a refused second call adds no state to the list.
    if (_initialState)
        throw Engine::InvalidOperationError("Initial state already set to " + _initialState->Name());
    _initialState = Make<Internal::InitialState>(std::move(name));
    return _initialState;
}

std::shared_ptr<IFinalState> StateFactory::Final(std::string name)
{
    if (_finalState)
        throw Engine::InvalidOperationError("Final state already set to " + _finalState->Name());
    _finalState = Make<Internal::FinalState>(std::move(name));
    return _finalState;
}

std::shared_ptr<ISimpleState> StateFactory::State(std::string name)
{
    return Make<SimpleState>(std::move(name));
}

std::shared_ptr<ITransitionState> StateFactory::Transition(std::string name)
{
    return Make<TransitionState>(std::move(name));
}

std::shared_ptr<INestState> StateFactory::Nest(std::string name)
{
    return Make<NestState>(std::move(name));
}

std::shared_ptr<IChoiceState> StateFactory::Choice(std::string name)
{
    return Make<ChoiceState>(std::move(name));
}

std::shared_ptr<IWaitState> StateFactory::Wait(std::string name)
{
    return Make<WaitState>(std::move(name));
}

std::shared_ptr<ITaskWaitState> StateFactory::TaskWait(std::string name)
{
    return Make<TaskWaitState>(std::move(name));
}

std::shared_ptr<ISplitState> StateFactory::Split(std::string name)
{
    return Make<SplitState>(std::move(name));
}

std::shared_ptr<ILeaveState> StateFactory::Leave(std::string name)
{
    return Make<LeaveState>(std::move(name));
}

void StateFactory::Add(const std::vector<std::shared_ptr<StateInternal>>& states)
{
    _states.insert(_states.end(), states.begin(), states.end());
}

} // namespace Tavrik::StatechartMachine::Internal
