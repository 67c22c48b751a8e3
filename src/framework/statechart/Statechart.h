#pragma once

#include "framework/statechart/IStatechart.h"

#include <memory>

namespace Tavrik::StatechartMachine {

namespace Internal {
class ChartCore;
}

// A chart declared once, in its constructor: `setup` receives the root state factory and creates the
// states, their actions and their transitions. A trigger raised inside an action is handled at once,
// nested in the move in progress; the chart and its states stay alive until every move that runs in
// them has returned, even when the chart itself is dropped meanwhile.
class Statechart final : public IStatechart
{
public:
    // Fails when the setup declares no initial state, or with the error of a faulty declaration.
    explicit Statechart(const StateSetup& setup);
    ~Statechart() override;
    Statechart(const Statechart&) = delete;
    Statechart& operator=(const Statechart&) = delete;

    void Trigger(const IStatechartEvent& event) override;
    void Run() override;
    void Pause() override;
    void Reset() override;

    bool LogsEnabled() const override;
    void SetLogsEnabled(bool enabled) override;

private:
    std::shared_ptr<Internal::ChartCore> _core;
};

} // namespace Tavrik::StatechartMachine
