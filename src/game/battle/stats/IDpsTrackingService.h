#pragma once

#include "framework/services/TypeKey.h"
#include "game/battle/stats/DpsSourceSnapshot.h"

#include <cstdint>
#include <vector>

namespace Quellmark {

// The service face of the battle's damage statistics: started when a run begins and stopped when it
// ends; while it runs, a skill counts as present while it is held and a unit while it is on the board.
// The statistics stay readable after the stop, until the next start.
class IDpsTrackingService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IDpsTrackingService> Declared{"Quellmark",
                                                                                     "IDpsTrackingService"};

    virtual ~IDpsTrackingService() = default;

    virtual std::int64_t Version() const = 0;
    virtual bool IsTracking() const = 0;
    virtual double ElapsedSeconds() const = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    // Refill a caller's list, so that a reader polling every frame allocates nothing.
    virtual void SnapshotSkills(std::vector<DpsSourceSnapshot>& buffer) const = 0;
    virtual void SnapshotUnits(std::vector<DpsSourceSnapshot>& buffer) const = 0;
};

} // namespace Quellmark
