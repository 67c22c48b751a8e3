#pragma once

#include "framework/services/ITimeService.h"

namespace Engine {
class Loop;
}

namespace Tavrik::Services {

// The clock. It starts from the device's local time and follows the server's from the first
// SetInitialTime on: now is the anchor plus the engine's real time elapsed since it was set, plus the
// time added by hand, which survives re-anchoring. Seconds are added to date-times to the nearest
// millisecond; engine times are 32-bit floats, so the elapsed time is resolved in steps that grow as the
// app runs (about 1 ms after two hours).
class TimeService final : public ITimeManipulator
{
public:
    static constexpr TypeDeclaration<TimeService> Declared{"Tavrik.Services", "TimeService"};

    static Engine::DateTime UnixInitialTime() { return Engine::DateTime::UnixEpoch(); }

    // Reads the real-time and game clocks of `loop`.
    explicit TimeService(Engine::Loop& loop);

    float ExtraTime() const { return _extraTime; }
    Engine::DateTime InitialTime() const { return _initialTime; }

    void AddTime(float timeInSeconds) override;
    void SetInitialTime(Engine::DateTime initialTime) override;

    Engine::DateTime DateTimeUtcNow() const override;
    float EngineTimeNow() const override;
    float EngineScaleTimeNow() const override;
    std::int64_t UnixTimeNow() const override;
    std::int64_t UnixTimeFromDateTimeUtc(Engine::DateTime time) const override;
    std::int64_t UnixTimeFromEngineTime(float time) const override;
    Engine::DateTime DateTimeUtcFromUnixTime(std::int64_t time) const override;
    Engine::DateTime DateTimeUtcFromEngineTime(float time) const override;
    float EngineTimeFromDateTimeUtc(Engine::DateTime time) const override;
    float EngineTimeFromUnixTime(std::int64_t time) const override;

private:
    float RealTime() const;

    Engine::Loop& _loop;
    float _initialEngineTime;
    float _extraTime = 0.0f;
    Engine::DateTime _initialTime;
};

} // namespace Tavrik::Services
