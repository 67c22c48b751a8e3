#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

#include <exception>
#include <functional>
#include <memory>

namespace Engine {

namespace Detail {

// One wait on the loop: resumed by the loop or by its token, whichever comes first.
struct WaitNode
{
    Resumer Frame;
    bool Done = false;
    bool Cancelled = false;
    std::exception_ptr Failure;

    bool IsPending() const { return !Done && Frame.IsPending(); }
    void Fire();
    void Cancel();
};

class LoopWait
{
public:
    explicit LoopWait(CancellationToken token)
        : _token(std::move(token))
    {}
    bool await_ready() const { return IsCancelledAlready(); }
    void await_resume();

protected:
    bool IsCancelledAlready() const { return _token.IsCancellationRequested(); }
    std::shared_ptr<WaitNode> Begin(Resumer resumer);

private:
    CancellationToken _token;
    std::shared_ptr<WaitNode> _node;
    CancellationRegistration _registration;
};

class TimedWait : public LoopWait
{
public:
    TimedWait(double seconds, bool realTime, CancellationToken token)
        : LoopWait(std::move(token))
        , _seconds(seconds)
        , _realTime(realTime)
    {}
    void await_suspend(Resumer resumer);

private:
    double _seconds;
    bool _realTime;
};

} // namespace Detail

// Resumes in the next frame's update phase.
class NextFrame final : public Detail::LoopWait
{
public:
    explicit NextFrame(CancellationToken token = {})
        : LoopWait(std::move(token))
    {}
    void await_suspend(Detail::Resumer resumer);
};

// Resumes after this frame's late update, before deferred destruction and drawing.
class EndOfFrame final : public Detail::LoopWait
{
public:
    explicit EndOfFrame(CancellationToken token = {})
        : LoopWait(std::move(token))
    {}
    void await_suspend(Detail::Resumer resumer);
};

// Goes on at once when the condition holds; otherwise checks it in each later frame's update phase.
// A condition that throws ends the wait with its failure.
class WaitUntil final : public Detail::LoopWait
{
public:
    explicit WaitUntil(std::function<bool()> condition, CancellationToken token = {})
        : LoopWait(std::move(token))
        , _condition(std::move(condition))
    {}
    bool await_ready() const { return IsCancelledAlready() || _condition(); }
    void await_suspend(Detail::Resumer resumer);

private:
    std::function<bool()> _condition;
};

// Waits `seconds` of scaled game time, which stands still while the time scale is 0, and always at least
// until the next frame.
class Delay final : public Detail::TimedWait
{
public:
    explicit Delay(double seconds, CancellationToken token = {})
        : TimedWait(seconds, false, std::move(token))
    {}
};

// Waits `seconds` of real time, whatever the time scale, and always at least until the next frame.
class RealDelay final : public Detail::TimedWait
{
public:
    explicit RealDelay(double seconds, CancellationToken token = {})
        : TimedWait(seconds, true, std::move(token))
    {}
};

} // namespace Engine
