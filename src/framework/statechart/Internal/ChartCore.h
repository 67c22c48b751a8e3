#pragma once

#include <cstdint>
#include <memory>

namespace Tavrik::StatechartMachine {
class IStatechartEvent;
}

namespace Tavrik::StatechartMachine::Internal {

class StateFactory;
class StateInternal;

// The state of a chart that its states and waits share. Every move holds it, and with it every state of
// the chart, until the move returns; states and waits reach it weakly, so a wait that completes after
// the chart is gone moves nothing.
class ChartCore final : public std::enable_shared_from_this<ChartCore>
{
public:
    ChartCore();
    ~ChartCore();
    ChartCore(const ChartCore&) = delete;
    ChartCore& operator=(const ChartCore&) = delete;

    void Install(std::unique_ptr<StateFactory> factory);

    // Offers `event` (or none) to the current state; while a state hands on to the next, offers that
    // one no event.
    void MoveNext(const IStatechartEvent* event);

    bool IsRunning() const { return _isRunning; }
    void SetRunning(bool running) { _isRunning = running; }
    void Reset();
    // Counts the resets, so that a wait begun before one can tell that it no longer belongs to the chart.
    std::uint64_t ResetCount() const { return _resetCount; }

    bool LogsEnabled = false;

private:
    bool _isRunning = false;
    StateInternal* _currentState = nullptr;
    std::unique_ptr<StateFactory> _stateFactory;
    std::uint64_t _resetCount = 0;
};

// What a chart's root factory and every region factory under it share.
struct StateFactoryData final
{
    std::weak_ptr<ChartCore> Chart;
};

} // namespace Tavrik::StatechartMachine::Internal
