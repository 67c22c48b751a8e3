#pragma once

#include "framework/statechart/IState.h"
#include "framework/statechart/Internal/ChartCore.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tavrik::StatechartMachine::Internal {

class FinalState;
class InitialState;
class StateInternal;

// Makes and owns the states of one level: the chart's root, or one region of a nest or split state
// (one layer deeper than the factory of that state).
class StateFactory final : public IStateFactory
{
public:
    StateFactory(std::uint32_t regionLayer, StateFactoryData data);
    ~StateFactory() override;
    StateFactory(const StateFactory&) = delete;
    StateFactory& operator=(const StateFactory&) = delete;

    std::shared_ptr<IInitialState> Initial(std::string name) override;
    std::shared_ptr<IFinalState> Final(std::string name) override;
    std::shared_ptr<ISimpleState> State(std::string name) override;
    std::shared_ptr<ITransitionState> Transition(std::string name) override;
    std::shared_ptr<INestState> Nest(std::string name) override;
    std::shared_ptr<IChoiceState> Choice(std::string name) override;
    std::shared_ptr<IWaitState> Wait(std::string name) override;
    std::shared_ptr<ITaskWaitState> TaskWait(std::string name) override;
    std::shared_ptr<ISplitState> Split(std::string name) override;
    std::shared_ptr<ILeaveState> Leave(std::string name) override;

    std::uint32_t RegionLayer() const { return _regionLayer; }
    const std::shared_ptr<Internal::InitialState>& InitialState() const { return _initialState; }
    const std::shared_ptr<Internal::FinalState>& FinalState() const { return _finalState; }
    // Every state of this level and of the regions declared under it, in the order they were added.
    const std::vector<std::shared_ptr<StateInternal>>& States() const { return _states; }
    const StateFactoryData& Data() const { return _data; }
    void Add(const std::vector<std::shared_ptr<StateInternal>>& states);

private:
    template <typename S>
    std::shared_ptr<S> Make(std::string name);

    std::uint32_t _regionLayer;
    StateFactoryData _data;
    std::shared_ptr<Internal::InitialState> _initialState;
    std::shared_ptr<Internal::FinalState> _finalState;
    std::vector<std::shared_ptr<StateInternal>> _states;
};

} // namespace Tavrik::StatechartMachine::Internal
