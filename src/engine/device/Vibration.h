#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// The device's vibrator.
class IVibration
{
public:
    virtual ~IVibration() = default;

    // The device's default buzz.
    virtual void Vibrate() = 0;
    // One pulse; amplitude 1 to 255 where the device can vary it. Zero or less milliseconds is none.
    virtual void Vibrate(std::int32_t milliseconds, std::int32_t amplitude) = 0;
};

// A desktop has no vibrator.
class DesktopVibration final : public IVibration
{
public:
    void Vibrate() override {}
    void Vibrate(std::int32_t, std::int32_t) override {}
};

// Records each pulse; the default buzz is recorded as milliseconds and amplitude zero.
class RecordingVibration final : public IVibration
{
public:
    struct Pulse
    {
        std::int32_t Milliseconds = 0;
        std::int32_t Amplitude = 0;
        bool operator==(const Pulse&) const = default;
    };

    void Vibrate() override { _pulses.push_back({}); }
    void Vibrate(std::int32_t milliseconds, std::int32_t amplitude) override
    {
        _pulses.push_back({milliseconds, amplitude});
    }

    const std::vector<Pulse>& Pulses() const { return _pulses; }

private:
    std::vector<Pulse> _pulses;
};

} // namespace Engine
