#pragma once

#include <chrono>

namespace Engine {

// Where the frame loop reads the time, in seconds from an arbitrary start. The real clock follows the
// machine; the virtual one moves only when told, so that tests and the playtest driver run faster than
// real time and the same way each time.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
    // Returns once Now() has reached `time`.
    virtual void WaitUntil(double time) = 0;
};

class RealClock final : public Clock
{
public:
    RealClock();
    double Now() const override;
    void WaitUntil(double time) override;

private:
    std::chrono::steady_clock::time_point _start;
};

class VirtualClock final : public Clock
{
public:
    explicit VirtualClock(double start = 0.0)
        : _now(start)
    {}
    double Now() const override { return _now; }
    void WaitUntil(double time) override;
    void Advance(double seconds);

private:
    double _now;
};

} // namespace Engine
