/*
 * Carries out one move for every kind of state. Trigger asks the kind's OnTrigger for a
 * transition, runs the steps of the move and hands the new state back to the caller, which has to
 * store it; nothing here records which state is current. Actions are collected while the chart is
 * declared and replayed by RunActions in the order they were added.
 */
#include "framework/statechart/Internal/StateInternal.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "framework/statechart/Internal/ChartCore.h"
#include "framework/statechart/Internal/Counters.h"
#include "framework/statechart/Internal/StateFactory.h"
#include "framework/statechart/Internal/Transition.h"

namespace Tavrik::StatechartMachine::Internal {

namespace {

constexpr std::string_view CheckLog = "-->> Check the exception log after this one for more details <<-- ";

} // namespace

// Takes a fresh Id and copies the layer, so the factory itself is not kept. The chart is held
// weakly: a state does not keep it alive.
StateInternal::StateInternal(std::string name, const StateFactory& factory, StateKind kind)
    : _id(Counters::NextStateId())
    , _name(std::move(name))
    , _regionLayer(factory.RegionLayer())
    , _kind(kind)
    , _chart(factory.Data().Chart)
{}

StateInternal::~StateInternal() = default;

std::string_view StateInternal::KindName() const
{
    switch (_kind)
    {
    case StateKind::Initial: return "InitialState";
    case StateKind::Simple: return "SimpleState";
    case StateKind::Transition: return "TransitionState";
    case StateKind::Choice: return "ChoiceState";
    case StateKind::Final: return "FinalState";
    case StateKind::Nest: return "NestState";
    case StateKind::Split: return "SplitState";
    case StateKind::Wait: return "WaitState";
    case StateKind::TaskWait: return "TaskWaitState";
    case StateKind::Leave: return "LeaveState";
    }
    // Reached only by a value outside the enum; a new kind needs its own case above.
    return "State";
}

bool StateInternal::IsStateLogsEnabled() const
{
    if (_logsEnabled)
        return true;
    // The state's own flag is enough; otherwise the chart decides, and a chart that is already
    // gone counts as logs off.
    auto chart = Chart();
    return chart && chart->LogsEnabled;
}

StateInternal* StateInternal::Trigger(const IStatechartEvent* event)
{
    // Keeps this state alive through the callbacks below, even if one of them drops its other
    // owners. This needs a shared_ptr owner, which StateFactory::Make provides.
    auto pin = shared_from_this();
    Transition* transition = OnTrigger(event);
    if (!transition)
    {
        if (IsStateLogsEnabled())
            Engine::Log::Info("({}) - '{}' : ## STOP ## '{}'", KindName(), EventName(event), _name);
        return nullptr;
    }
    StateInternal* target = transition->TargetState();
    // A transition back to the same state runs no exit, transition or enter actions. It returns
    // this state, not null, so a caller such as SplitState goes on with a further offer.
    if (target && target->Id() == _id)
    {
        if (IsStateLogsEnabled())
            Engine::Log::Info("({}) - '{}' : '{}' -> '{}' because => {}", KindName(), EventName(event), _name, _name,
                              KindName());
        return this;
    }
    // Without a target only the transition's actions run: the state is neither left nor entered
    // again, and null tells the caller that it stays current.
    if (!target)
    {
        TriggerTransition(*transition, EventName(event));
        return nullptr;
    }
    // The caller stores the target only after Trigger returns, so during these three steps a
    // region's CurrenState still names the state being left.
    TriggerExit();
    TriggerTransition(*transition, EventName(event));
    TriggerEnter(*target);
    return target;
}

void StateInternal::TriggerExit()
{
    if (IsStateLogsEnabled())
        Engine::Log::Info("({}) - Exiting '{}'", KindName(), _name);
    // A throw ends this step but not the move: if the second of three exit actions throws, the
    // third is skipped, yet the transition's actions and the target's enter still follow.
    try
    {
        Exit();
    }
    catch (...)
    {
        LogFailure("Exception in the state '" + _name + "', OnExit() actions.\n" + std::string(CheckLog));
    }
}

void StateInternal::TriggerTransition(const Transition& transition, std::string_view eventName)
{
    const StateInternal* target = transition.TargetState();
    if (IsStateLogsEnabled())
    {
        if (target)
            Engine::Log::Info("({}) - '{}' : '{}' -> '{}'", KindName(), eventName, _name, target->Name());
        else
            Engine::Log::Info("({}) - '{}' : '{}' -> 'only invokes OnTransition()'", KindName(), eventName, _name);
    }
    try
    {
        transition.TriggerTransition();
    }
    catch (...)
    {
        const std::string targetName = target ? target->Name() : std::string("only invokes OnTransition()");
        LogFailure("Exception in the transition '" + _name + "' -> '" + targetName + "'" + std::string(CheckLog));
    }
}

void StateInternal::TriggerEnter(StateInternal& target)
{
    // The moving state writes the line, in the target's words.
    if (IsStateLogsEnabled())
        Engine::Log::Info("({}) - Entering '{}'", target.KindName(), target.Name());
    try
    {
        target.Enter();
    }
    catch (...)
    {
        LogFailure("Exception in the state '" + target.Name() + "', OnEnter() actions.\n" + std::string(CheckLog));
    }
}

void StateInternal::AddEnterAction(Engine::Callback<void()> action)
{
    // Null is refused at declaration, so RunActions can call each entry unchecked.
    if (!action)
        throw Engine::ArgumentError("The state " + _name + " cannot have a null OnEnter action");
    _onEnter.push_back(std::move(action));
}

void StateInternal::AddExitAction(Engine::Callback<void()> action)
{
    if (!action)
        throw Engine::ArgumentError("The state " + _name + " cannot have a null OnExit action");
    _onExit.push_back(std::move(action));
}

void StateInternal::RunActions(const std::vector<Engine::Callback<void()>>& actions)
{
    for (std::size_t i = 0; i < actions.size(); ++i)
    {
        // An action may add another to the same list and make the vector reallocate. The copy
        // keeps the running callable valid, and the index with a fresh size check lets the added
        // one run in this pass.
        auto action = actions[i];
        action();
    }
}

// Call only from inside a catch block, as the second line describes the exception being handled.
void StateInternal::LogFailure(const std::string& line)
{
    Engine::Log::Error("{}", line);
    Engine::Log::Error("{}", Engine::DescribeCurrentFailure());
}

std::string_view StateInternal::EventName(const IStatechartEvent* event)
{
    return event ? std::string_view(event->Name()) : std::string_view();
}

} // namespace Tavrik::StatechartMachine::Internal
