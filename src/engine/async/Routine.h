#pragma once

#include "engine/async/Task.h"

namespace Engine {

// A task that can be stopped from outside, like a looping blink or a countdown. Stopping destroys the
// routine's frame where it waits (at once, or at its next wait when it stops itself) and ends its task
// as cancelled; tasks that it was awaiting go on by themselves.
//
//     _blink = Routine(BlinkAsync());
//     ...
//     _blink.Stop();
class Routine final
{
public:
    Routine() = default;
    explicit Routine(Task<> task)
        : _task(std::move(task))
    {}

    bool IsRunning() const { return _task.IsValid() && !_task.IsCompleted(); }
    void Stop();
    const Engine::Task<>& Task() const { return _task; }

private:
    Engine::Task<> _task;
};

} // namespace Engine
