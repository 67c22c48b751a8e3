#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark {

struct ConeArea;
struct IcicleSpawnData;

// The icicles a bursting snowball throws out: straight, piercing flights that hit each enemy once.
class IIcicleProjectileService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IIcicleProjectileService> Declared{"Quellmark.Battle",
                                                                                          "IIcicleProjectileService"};

    virtual ~IIcicleProjectileService() = default;

    virtual std::int32_t ActiveCount() const = 0;
    // Nothing without life or damage, or without the icicle's pool.
    virtual void Spawn(const IcicleSpawnData& data) = 0;
    virtual void Update(float deltaTime) = 0;
    virtual void DespawnAll() = 0;
    // Removes the icicles inside the cone; how many.
    virtual int PurgeInCone(const ConeArea& area) = 0;
};

} // namespace Quellmark
