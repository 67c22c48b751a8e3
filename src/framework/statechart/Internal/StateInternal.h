#pragma once

#include "framework/statechart/IState.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tavrik::StatechartMachine::Internal {

class ChartCore;
class StateFactory;
class Transition;

enum class StateKind
{
    Initial,
    Simple,
    Transition,
    Choice,
    Final,
    Nest,
    Split,
    Wait,
    TaskWait,
    Leave,
};

// The base of every state kind: its identity and the move that every kind shares. A kind chooses the
// transition for an event; the base takes it: exit, the transition's actions, then the target's enter,
// each step catching and logging what its actions throw so that the move goes on.
class StateInternal : public std::enable_shared_from_this<StateInternal>, public virtual IState
{
public:
    ~StateInternal() override;
    StateInternal(const StateInternal&) = delete;
    StateInternal& operator=(const StateInternal&) = delete;

    std::uint32_t Id() const { return _id; }
    const std::string& Name() const { return _name; }
    std::uint32_t RegionLayer() const { return _regionLayer; }
    StateKind Kind() const { return _kind; }
    // The class name that the log lines show, such as "SimpleState".
    std::string_view KindName() const;

    bool LogsEnabled() const override { return _logsEnabled; }
    void SetLogsEnabled(bool enabled) override { _logsEnabled = enabled; }
    bool IsStateLogsEnabled() const;

    // The common move: the next state, or none when this state stays current.
    StateInternal* Trigger(const IStatechartEvent* event);

    virtual void Enter() {}
    virtual void Exit() {}

protected:
    StateInternal(std::string name, const StateFactory& factory, StateKind kind);

    virtual Transition* OnTrigger(const IStatechartEvent* event) = 0;

    std::shared_ptr<ChartCore> Chart() const { return _chart.lock(); }

    void AddEnterAction(Engine::Callback<void()> action);
    void AddExitAction(Engine::Callback<void()> action);
    void RunEnterActions() const { RunActions(_onEnter); }
    void RunExitActions() const { RunActions(_onExit); }
    static void RunActions(const std::vector<Engine::Callback<void()>>& actions);

    // Writes an error line, then the exception in flight.
    static void LogFailure(const std::string& line);
    static std::string_view EventName(const IStatechartEvent* event);

private:
    void TriggerExit();
    void TriggerTransition(const Transition& transition, std::string_view eventName);
    void TriggerEnter(StateInternal& target);

    std::uint32_t _id;
    std::string _name;
    std::uint32_t _regionLayer;
    StateKind _kind;
    std::weak_ptr<ChartCore> _chart;
    bool _logsEnabled = false;
    std::vector<Engine::Callback<void()>> _onEnter;
    std::vector<Engine::Callback<void()>> _onExit;
};

} // namespace Tavrik::StatechartMachine::Internal
