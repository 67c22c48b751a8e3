/*
 * Builds a chart and forwards its controls to a shared core. The constructor runs the setup on a
 * root factory and installs that factory only once it has an initial state.
 */
#include "framework/statechart/Statechart.h"

#include "engine/core/Error.h"
#include "framework/statechart/Internal/ChartCore.h"
#include "framework/statechart/Internal/StateFactory.h"

namespace Tavrik::StatechartMachine {

Statechart::Statechart(const StateSetup& setup)
    : _core(std::make_shared<Internal::ChartCore>())
{
    auto factory = std::make_unique<Internal::StateFactory>(0, Internal::StateFactoryData{_core});
    if (setup)
        setup(*factory);
    if (!factory->InitialState())
        throw Engine::MissingMemberError("State chart doesn't have initial state");
    _core->Install(std::move(factory));
}

Statechart::~Statechart() = default;

void Statechart::Trigger(const IStatechartEvent& event)
{
    // An event that arrives while the chart is not running is dropped, not kept for the next Run.
    if (_core->IsRunning())
        _core->MoveNext(&event);
}

void Statechart::Run()
{
    // Running is set first, so events triggered by actions during this move are accepted.
    _core->SetRunning(true);
    _core->MoveNext(nullptr);
}

void Statechart::Pause()
{
    _core->SetRunning(false);
}

void Statechart::Reset()
{
    _core->Reset();
}

bool Statechart::LogsEnabled() const
{
    return _core->LogsEnabled;
}

void Statechart::SetLogsEnabled(bool enabled)
{
    _core->LogsEnabled = enabled;
}

} // namespace Tavrik::StatechartMachine
