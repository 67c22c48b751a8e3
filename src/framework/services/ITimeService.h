#pragma once

#include "engine/core/DateTime.h"
#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Tavrik::Services {

// The game's clock, anchored on a time given from outside (the game server's) rather than on the
// device clock, and conversions between UTC date-times, unix milliseconds and the engine's clock in
// seconds since start-up.
class ITimeService
{
public:
    static constexpr TypeDeclaration<ITimeService> Declared{"Tavrik.Services", "ITimeService"};

    virtual ~ITimeService() = default;

    virtual Engine::DateTime DateTimeUtcNow() const = 0;
    // The engine's real time plus the time added by hand.
    virtual float EngineTimeNow() const = 0;
    // The engine's scaled game time plus the time added by hand.
    virtual float EngineScaleTimeNow() const = 0;
    virtual std::int64_t UnixTimeNow() const = 0;
    virtual std::int64_t UnixTimeFromDateTimeUtc(Engine::DateTime time) const = 0;
    virtual std::int64_t UnixTimeFromEngineTime(float time) const = 0;
    virtual Engine::DateTime DateTimeUtcFromUnixTime(std::int64_t time) const = 0;
    virtual Engine::DateTime DateTimeUtcFromEngineTime(float time) const = 0;
    virtual float EngineTimeFromDateTimeUtc(Engine::DateTime time) const = 0;
    virtual float EngineTimeFromUnixTime(std::int64_t time) const = 0;
};

// What the server client uses to move the clock: a new anchor, or time added by hand.
class ITimeManipulator : public ITimeService
{
public:
    static constexpr TypeDeclaration<ITimeManipulator> Declared{"Tavrik.Services", "ITimeManipulator"};

    virtual void AddTime(float timeInSeconds) = 0;
    virtual void SetInitialTime(Engine::DateTime initialTime) = 0;
};

} // namespace Tavrik::Services
