#pragma once

#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <vector>

namespace Quellmark {

class SnowballRollingFacade;
struct ConeArea;
struct SnowballSpawnData;

// The rolling snowballs of the snowball unit: they grow as they roll and burst on contact or at their
// full distance.
class ISnowballProjectileService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISnowballProjectileService> Declared{
        "Quellmark.Battle", "ISnowballProjectileService"};

    virtual ~ISnowballProjectileService() = default;

    virtual std::int32_t ActiveCount() const = 0;
    virtual const std::vector<Engine::Handle<SnowballRollingFacade>>& Active() const = 0;
    // Nothing without an address or a pool for it.
    virtual void Spawn(const SnowballSpawnData& data) = 0;
    virtual void Update(float deltaTime) = 0;
    virtual void DespawnAll() = 0;
    // Removes the balls inside the cone without a burst; how many.
    virtual int PurgeInCone(const ConeArea& area) = 0;
};

} // namespace Quellmark
