/*
 * Answers each question about the present from one stored moment, so time moves only when a test
 * calls Advance or sets Now. Conversions between UTC and Unix time use the moment they are given.
 */
#pragma once

#include "engine/core/DateTime.h"
#include "framework/services/ITimeService.h"

namespace Testing {

// A game clock that stands where the test puts it.
class FixedClock final : public Tavrik::Services::ITimeService
{
public:
    explicit FixedClock(Engine::DateTime now)
        : Now(now)
    {}

    Engine::DateTime Now;

    void Advance(Engine::TimeSpan span) { Now = Now + span; }

    Engine::DateTime DateTimeUtcNow() const override { return Now; }
    // Engine time stays at 0 even after Advance, so code that measures with it sees no time pass.
    float EngineTimeNow() const override { return 0.0f; }
    float EngineScaleTimeNow() const override { return 0.0f; }
    std::int64_t UnixTimeNow() const override { return Now.ToUnixMilliseconds(); }
    std::int64_t UnixTimeFromDateTimeUtc(Engine::DateTime time) const override { return time.ToUnixMilliseconds(); }
    // The engine time passed in is ignored: whatever it is, it maps to Now.
    std::int64_t UnixTimeFromEngineTime(float) const override { return UnixTimeNow(); }
    Engine::DateTime DateTimeUtcFromUnixTime(std::int64_t time) const override
    {
        return Engine::DateTime::FromUnixMilliseconds(time);
    }
    Engine::DateTime DateTimeUtcFromEngineTime(float) const override { return Now; }
    float EngineTimeFromDateTimeUtc(Engine::DateTime) const override { return 0.0f; }
    float EngineTimeFromUnixTime(std::int64_t) const override { return 0.0f; }
};

} // namespace Testing
