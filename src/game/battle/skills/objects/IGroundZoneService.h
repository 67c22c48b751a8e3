#pragma once

#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <vector>

namespace Quellmark {

class GroundZoneFacade;
struct GroundZoneSpawnData;

// The damaging zones laid on the ground: each lasts its time, hurts what stands in it on every tick,
// and may pull enemies in or creep after the nearest one.
class IGroundZoneService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IGroundZoneService> Declared{"Quellmark.Battle",
                                                                                    "IGroundZoneService"};

    virtual ~IGroundZoneService() = default;

    virtual const std::vector<Engine::Handle<GroundZoneFacade>>& ActiveZones() const = 0;
    // Fails with the pool's error when the zone's template has no pool.
    virtual Engine::Handle<GroundZoneFacade> CreateZone(const GroundZoneSpawnData& data) = 0;
    virtual void Update(float deltaTime) = 0;
    // Does nothing for a zone that has already ended.
    virtual void DespawnZone(const Engine::Handle<GroundZoneFacade>& zone) = 0;
    virtual void DespawnAll() = 0;
};

} // namespace Quellmark
